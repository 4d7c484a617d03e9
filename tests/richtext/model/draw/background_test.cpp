/*
 * Paints backgrounds onto a small image and reads single pixels back to find where the picture
 * landed. The pictures are blue with one red corner pixel, so red marks the start of a copy and
 * yellow is usually the fill colour around it. Tests first call Reset for a fresh image, then draw
 * inside PaintWith, then look at pixels with At or IsInk. Screen drawing goes through Draw and
 * printing through DrawScaled. The remaining tests paint nothing and check state queries, style
 * mapping and the life of the palette copy.
 */
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/paint_fixture.h"

#include <vector>

namespace dv {
namespace {

using bv::platform::TRect;

// Written without alpha, the form in which At returns a pixel.
constexpr QRgb BlueRgb = 0x0000FF;
constexpr QRgb RedRgb = 0xFF0000;
constexpr QRgb YellowRgb = 0xFFFF00;

// A blue bitmap with a red top-left pixel, so that each copy shows where it starts.
std::unique_ptr<TBitmap> BlueRedCornerBitmap(int width, int height)
{
    return paint_test::MarkedBitmap(width, height, qRgb(0, 0, 255), qRgb(255, 0, 0));
}

class BackgroundTest : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        InitializeDrawingHelpers();
    }

    // Starts from a background without a picture and hands the bitmap over, with no palette work.
    // The picture is therefore a TBitmap, which the static_casts on GetImage() in the tests rely
    // on.
    TDVBackground WithPicture(TBackgroundStyle style, int width, int height)
    {
        TDVBackground background(false);
        background.Style = style;
        background.SetImage(BlueRedCornerBitmap(width, height), dvpaDoNothing, nullptr);
        return background;
    }
};

TEST_F(BackgroundTest, TilesStartWhereTheAreaBeginsNotWhereTheRectangleDoes)
{
    // The part from (250, 130) of an area at (0, 0): the first tile lies at (-50, -30) relative to it.
    Reset(200, 150);
    const TDVBackground background = WithPicture(bsTiled, 100, 100);
    PaintWith([&](bv::platform::Canvas &canvas) {
        // The rectangle is in the area's coordinates, but unclipped drawing puts its top-left at
        // canvas (0, 0). With tiles every 100 pixels, the columns start at -50, 50 and 150 and the
        // rows at -30 and 70.
        background.Draw(canvas, TRect{250, 130, 450, 280}, 0, 0, 0, 0, 1000, 1000, bv::clYellow, false);
    });
    EXPECT_EQ(At(50, 70), RedRgb);
    EXPECT_EQ(At(150, 70), RedRgb);
    EXPECT_EQ(At(49, 70), BlueRgb);
    EXPECT_EQ(At(0, 0), BlueRgb); // opaque tiles cover the area: no colour under them
}

TEST_F(BackgroundTest, ScrolledTilesMoveWithTheText)
{
    Reset(100, 100);
    const TDVBackground background = WithPicture(bsTiledAndScrolled, 40, 40);
    PaintWith([&](bv::platform::Canvas &canvas) {
        background.Draw(canvas, TRect{0, 0, 100, 100}, 10, 25, 0, 0, 100, 100, bv::clNone, false);
    });
    EXPECT_EQ(At(30, 15), RedRgb); // tile (1, 1) at 40 - 10, 40 - 25
    // Tile (2, 2): 80 - 10 and 80 - 25.
    EXPECT_EQ(At(70, 55), RedRgb);
    EXPECT_EQ(At(31, 15), BlueRgb);
}

TEST_F(BackgroundTest, CentredPictureLargerThanTheAreaIsCutOnEverySide)
{
    Reset(50, 50);
    TDVBackground background = WithPicture(bsCentered, 100, 100);
    // Marks a pixel inside the background's own picture. The offset of a centred picture is (50 -
    // 100) / 2 = -25, so this pixel should appear at the corner of the area.
    static_cast<TBitmap *>(background.GetImage())->Pixels().setPixel(25, 25, qRgb(255, 255, 0));
    PaintWith([&](bv::platform::Canvas &canvas) {
        background.Draw(canvas, TRect{0, 0, 50, 50}, 0, 0, 0, 0, 50, 50, bv::clRed, false);
    });
    EXPECT_EQ(At(0, 0), YellowRgb); // picture pixel (25, 25) at the area's corner: placed at (-25, -25)
    EXPECT_EQ(At(49, 49), BlueRgb);
}

TEST_F(BackgroundTest, ColourShowsAroundCornerPicturesAndNotUnderStretchedOnes)
{
    struct Case
    {
        TBackgroundStyle style;
        int markX, markY; // where the picture's red corner lands in a 60 x 40 area
    };
    // With a 10 x 10 picture in 60 x 40, the right edge gives 60 - 10 = 50, the bottom 40 - 10 =
    // 30, and the centre 25 and 15.
    const Case cases[] = {
        {bsTopLeft, 0, 0}, {bsTopRight, 50, 0}, {bsBottomLeft, 0, 30}, {bsBottomRight, 50, 30}, {bsCentered, 25, 15}};
    for (const Case &c : cases) {
        Reset(60, 40);
        const TDVBackground background = WithPicture(c.style, 10, 10);
        PaintWith([&](bv::platform::Canvas &canvas) {
            background.Draw(canvas, TRect{0, 0, 60, 40}, 0, 0, 0, 0, 60, 40, bv::clYellow, false);
        });
        EXPECT_EQ(At(c.markX, c.markY), RedRgb) << int(c.style);
        EXPECT_EQ(At(c.markX + 1, c.markY + 1), BlueRgb) << int(c.style);
        // Picks a corner of the area that the picture doesn't touch: the far side when the mark is
        // at 0, otherwise side 0. For bsTopRight that is (0, 39).
        EXPECT_EQ(At(c.markX == 0 ? 59 : 0, c.markY == 0 ? 39 : 0), YellowRgb) << int(c.style);
    }

    Reset(60, 40);
    // 6 x 4 stretched to 60 x 40 is ten times in both directions, so the red pixel covers 0 to 9
    // and blue starts at 10.
    const TDVBackground stretched = WithPicture(bsStretched, 6, 4);
    PaintWith([&](bv::platform::Canvas &canvas) {
        stretched.Draw(canvas, TRect{0, 0, 60, 40}, 0, 0, 0, 0, 60, 40, bv::clYellow, false);
    });
    EXPECT_EQ(At(9, 9), RedRgb); // the corner pixel stretched ten times
    EXPECT_EQ(At(10, 10), BlueRgb);
    EXPECT_EQ(At(59, 39), BlueRgb);
}

TEST_F(BackgroundTest, ClippedDrawingMovesTheOriginAndStaysInsideTheRectangle)
{
    Reset(100, 100);
    const TDVBackground background = WithPicture(bsTopLeft, 10, 10);
    PaintWith([&](bv::platform::Canvas &canvas) {
        // With clipping on, the result appears at the rectangle's own place on the canvas, (20,
        // 30), and not at (0, 0) as in the unclipped calls.
        background.Draw(canvas, TRect{20, 30, 60, 70}, 0, 0, 20, 30, 40, 40, bv::clYellow, true);
        EXPECT_FALSE(canvas.ClipRect().has_value()); // the canvas's clipping comes back
        canvas.Brush().Color = bv::clBlack;
        // If the origin were still moved, this black square would land at (20, 30) and hide the
        // red pixel there, while (0, 0) would stay white.
        canvas.FillRect(TRect{0, 0, 2, 2}); // and its origin
    });
    EXPECT_EQ(At(20, 30), RedRgb);
    EXPECT_EQ(At(59, 69), YellowRgb);
    EXPECT_FALSE(IsInk(60, 50));
    EXPECT_FALSE(IsInk(19, 50));
    EXPECT_FALSE(IsInk(40, 70));
    EXPECT_EQ(At(0, 0), 0u);
}

TEST_F(BackgroundTest, WithoutPictureOnlyTheColourIsPainted)
{
    Reset(30, 30);
    const TDVBackground background(true); // the view's empty bitmap
    PaintWith([&](bv::platform::Canvas &canvas) {
        background.Draw(canvas, TRect{0, 0, 30, 30}, 0, 0, 0, 0, 30, 30, bv::clBtnFace, false);
    });
    EXPECT_EQ(At(15, 15), 0xD4D0C8u);
}

TEST_F(BackgroundTest, StateQueriesByStyleAndPicture)
{
    TDVBackground none(false);
    // A background is empty when it has neither a style nor a picture. Setting a style alone ends
    // that, though there is still nothing visible; the loop below shows the same for a picture
    // with bsNoBitmap.
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.NeedsFullRedraw());
    none.Style = bsTiled;
    EXPECT_FALSE(none.IsEmpty());
    EXPECT_FALSE(none.HasVisibleImage());

    TDVBackground emptyPicture(true);
    emptyPicture.Style = bsStretched;
    EXPECT_FALSE(emptyPicture.NeedsFullRedraw());
    EXPECT_FALSE(emptyPicture.IsSemitransparent());

    // Walks the enum by number, so the checks depend on its order: bsCentered and the styles after
    // it can leave parts of the area uncovered. Full redraw is expected for visible pictures that
    // stay in place while the text scrolls, which leaves out bsTiledAndScrolled.
    for (int s = bsNoBitmap; s <= bsBottomRight; ++s) {
        const auto style = static_cast<TBackgroundStyle>(s);
        const TDVBackground b = WithPicture(style, 4, 4);
        EXPECT_EQ(b.NeedsFullRedraw(), style != bsNoBitmap && style != bsTiledAndScrolled) << s;
        EXPECT_EQ(b.HasVisibleImage(), style != bsNoBitmap) << s;
        EXPECT_EQ(b.IsSemitransparent(), style >= bsCentered) << s;
        EXPECT_FALSE(b.IsEmpty()) << s;
    }
    TDVBackground transparent = WithPicture(bsTiled, 4, 4);
    // Tiles normally cover the whole area; a transparent picture lets it show through all the
    // same.
    static_cast<TBitmap *>(transparent.GetImage())->SetTransparent(true);
    EXPECT_TRUE(transparent.IsSemitransparent());
}

TEST_F(BackgroundTest, ItemBackgroundStylesMapBothWays)
{
    TDVBackground b(false);
    // The item styles are fewer, so this direction loses detail: scrolled tiles become plain tiles
    // and corner pictures become centred. Going back from dvbsCentered gives bsCentered, not the
    // corner it came from.
    const std::pair<TBackgroundStyle, TDVItemBackgroundStyle> toItem[] = {
        {bsNoBitmap, dvbsColor},         {bsStretched, dvbsStretched}, {bsTiled, dvbsTiled},
        {bsTiledAndScrolled, dvbsTiled}, {bsCentered, dvbsCentered},   {bsTopLeft, dvbsCentered},
        {bsBottomRight, dvbsCentered}};
    for (const auto &[style, item] : toItem) {
        b.Style = style;
        EXPECT_EQ(b.GetItemBackgroundStyle(), item) << int(style);
    }
    const std::pair<TDVItemBackgroundStyle, TBackgroundStyle> fromItem[] = {
        {dvbsColor, bsNoBitmap}, {dvbsStretched, bsStretched}, {dvbsTiled, bsTiled}, {dvbsCentered, bsCentered}};
    for (const auto &[item, style] : fromItem) {
        b.SetItemBackgroundStyle(item);
        EXPECT_EQ(b.Style, style) << int(item);
    }
}

TEST_F(BackgroundTest, PaletteCopiesFollowTheAction)
{
    const TDVLogPalette palette{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    TDVBackground b(false);
    // The argument is a temporary that dies at the end of the statement, so this overload has to
    // copy the picture. The overload that takes a unique_ptr, used for the JPEG below, takes it
    // over instead.
    b.SetImage(*BlueRedCornerBitmap(4, 4), dvpaCreateCopies, &palette);
    ASSERT_NE(b.PaletteCopy(), nullptr);
    // When a palette copy exists it is what gets painted, while GetImage() still returns the
    // original.
    EXPECT_EQ(b.PaintedImage(), b.PaletteCopy());
    EXPECT_TRUE(static_cast<const TBitmap *>(b.PaletteCopy())->IgnorePalette());
    EXPECT_EQ(b.PaletteCopy()->Image().format(), QImage::Format_Indexed8);

    const TGraphic *copy = b.PaletteCopy();
    b.SetImage(*b.GetImage(), dvpaCreateCopies, &palette); // its own picture: nothing changes
    EXPECT_EQ(b.PaletteCopy(), copy);

    // The palette copy as the new picture: copied before the old copy is freed.
    b.SetImage(*b.PaletteCopy(), dvpaDoNothing, nullptr);
    EXPECT_EQ(b.PaletteCopy(), nullptr);
    EXPECT_EQ(b.GetImage()->Image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(b.GetImage()->Width(), 4);

    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->SetImage(BlueRedCornerBitmap(4, 4)->Image());
    // dvpaCreateCopiesEx makes the copy a TBitmap whatever the picture's class, while
    // dvpaCreateCopies keeps the class, here TJPEGImage.
    b.SetImage(std::move(jpeg), dvpaCreateCopiesEx, &palette);
    ASSERT_NE(b.PaletteCopy(), nullptr);
    EXPECT_EQ(b.PaletteCopy()->ClassName(), "TBitmap");
    b.UpdatePalette(dvpaCreateCopies, &palette);
    EXPECT_EQ(b.PaletteCopy()->ClassName(), "TJPEGImage");

    // This action converts the picture itself to the palette, so the separate copy is dropped.
    b.UpdatePalette(dvpaAssignPalette, &palette);
    EXPECT_EQ(b.PaletteCopy(), nullptr);
    EXPECT_EQ(b.GetImage()->Image().format(), QImage::Format_Indexed8);

    b.FreeImage();
    EXPECT_EQ(b.GetImage(), nullptr);
    b.UpdatePalette(dvpaCreateCopies, &palette); // no picture: nothing
    EXPECT_EQ(b.PaletteCopy(), nullptr);
}

// What a printable document paints under a transparent picture: a fixed colour, and a record of the places.
class RecordingDocument : public TDVPrintBackgroundSource
{
public:
    // Stands in for the document that supplies what lies under a tile. It notes the requested
    // place and fills the bitmap green, so any green on the page came through this call. It also
    // expects the item-relative flag to be passed on.
    void FillBitmapWithBackground(int x, int y, bool itemRelative, bool, const TDVDeviceResolution &,
                                  TBitmap &bitmap) override
    {
        places.push_back({x, y});
        EXPECT_TRUE(itemRelative);
        bitmap.Pixels().fill(qRgb(0, 255, 0));
    }
    std::vector<std::pair<int, int>> places;
};

TEST_F(BackgroundTest, PrintedTilesAreScaledToTheDevice)
{
    Reset(60, 40);
    const TDVBackground background = WithPicture(bsTiled, 10, 10);
    TDVDeviceResolution res;
    res.DevicePpiX = res.DevicePpiY = 192;
    PaintWith([&](bv::platform::Canvas &canvas) {
        // At 192 dpi a 10-pixel tile takes 20 device pixels, so from 5 the tiles start at 5, 25
        // and 45 across and at 5 and 25 down.
        background.DrawScaled(canvas, TRect{5, 5, 55, 35}, TRect{0, 0, 50, 30}, res, bv::clNone, false, nullptr,
                              nullptr, false);
    });
    for (const auto &[x, y] : {std::pair{5, 5}, {6, 6}, {25, 5}, {45, 25}})
        EXPECT_EQ(At(x, y), RedRgb) << x << "," << y; // each picture pixel is 2 x 2 on the page
    EXPECT_EQ(At(7, 7), BlueRgb);
    EXPECT_FALSE(IsInk(55, 20)); // clipped to the destination
    EXPECT_FALSE(IsInk(20, 35));
}

TEST_F(BackgroundTest, PrintedCornerPictureUsesTheFullRectangleAndTheColour)
{
    Reset(60, 40);
    const TDVBackground background = WithPicture(bsBottomRight, 5, 5);
    TDVDeviceResolution res;
    PaintWith([&](bv::platform::Canvas &canvas) {
        // The corner belongs to the second rectangle: 50 - 5 = 45 and 30 - 5 = 25. Measured on the
        // destination it would have been (55, 35).
        background.DrawScaled(canvas, TRect{0, 0, 60, 40}, TRect{0, 0, 50, 30}, res, bv::clYellow, true, nullptr,
                              nullptr, false);
    });
    EXPECT_EQ(At(45, 25), RedRgb);
    EXPECT_EQ(At(49, 29), BlueRgb);
    EXPECT_EQ(At(10, 10), YellowRgb);
}

TEST_F(BackgroundTest, TransparentPrintedPictureGetsWhatLiesUnderItFromTheDocument)
{
    Reset(60, 40);
    TDVBackground background = WithPicture(bsTiled, 10, 10);
    static_cast<TBitmap *>(background.GetImage())->SetTransparent(true); // blue, the bottom-left colour, is left out
    TDVDeviceResolution res;
    RecordingDocument document;
    PaintWith([&](bv::platform::Canvas &canvas) {
        background.DrawScaled(canvas, TRect{10, 0, 40, 20}, TRect{0, 0, 40, 20}, res, bv::clNone, false, nullptr,
                              &document, true);
    });
    EXPECT_EQ(At(10, 0), RedRgb);
    EXPECT_EQ(At(11, 1), 0x00FF00u); // the document's green shows through
    // Columns 0 .. 30 div 10 and rows 0 .. 20 div 10, both inclusive, each asked for in screen pixels
    // shifted by the destination's place in the area.
    ASSERT_EQ(document.places.size(), 12u);
    // Requests come row by row, four to a row, so index 4 is the first tile of the second row. The
    // 10 in x is the destination's left edge.
    EXPECT_EQ(document.places[0], (std::pair{10, 0}));
    EXPECT_EQ(document.places[1], (std::pair{20, 0}));
    EXPECT_EQ(document.places[4], (std::pair{10, 10}));
}

} // namespace
} // namespace dv
