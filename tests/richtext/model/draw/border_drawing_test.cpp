/*
 * Draws borders and a background rectangle onto a 160 x 100 image and checks single pixels on and
 * beside the expected lines. The gaps matter as much as the lines, since a wrong width or offset
 * shows up there first. Draw works in screen pixels, while DrawScaled takes a device resolution
 * and a colour mode. The fixture resets the image before each test, so a test can go straight to
 * PaintWith.
 */
#include "richtext/model/draw/background_rect.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/paint_fixture.h"

namespace dv {
namespace {

using bv::platform::TRect;

class BorderDrawingTest : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        Reset(160, 100);
    }
};

TEST_F(BorderDrawingTest, DoubleBorderDrawsInnerLineOnTheRectangleAndOuterLineTwoPixelsOut)
{
    TDVBorder border;
    border.Style = dvbDouble;
    border.Color = bv::clRed;
    PaintWith([&](bv::platform::Canvas &canvas) { border.Draw(TRect{10, 10, 100, 50}, canvas); });

    // Lines lie on the rectangle's right and bottom coordinates themselves, x = 100 and y = 50,
    // not one pixel before them. The outer line is two further out on all sides: 8 and 102 across,
    // 8 and 52 down.
    for (const auto &[x, y] : {std::pair{10, 10},
                               {100, 10},
                               {100, 50},
                               {10, 50},
                               {55, 10},
                               {100, 30},
                               {8, 8},
                               {102, 8},
                               {102, 52},
                               {8, 52},
                               {55, 52},
                               {8, 30}})
        EXPECT_EQ(At(x, y), 0xFF0000u) << x << "," << y; // QRgb of clRed
    // Points in the one-pixel gap between the lines, just inside the inner line and just outside
    // the outer one.
    for (const auto &[x, y] : {std::pair{9, 9}, {11, 11}, {55, 9}, {55, 11}, {101, 30}, {7, 7}, {103, 53}})
        EXPECT_FALSE(IsInk(x, y)) << x << "," << y;
}

TEST_F(BorderDrawingTest, ThickInsideDrawsTheInnerLineTwiceAsWideAndMovesOnlyLeftAndTopOut)
{
    TDVBorder border;
    border.Style = dvbThickInside;
    border.Color = bv::clBlack;
    // One visible side keeps the measurements apart, as no vertical line can ink the columns near
    // its ends. A two-pixel line at 20 covers 19 and 20, so the top needs one extra pixel outwards
    // to keep a blank row at 18.
    border.VisibleBorders.SetValues(false, true, false, false); // top only
    PaintWith([&](bv::platform::Canvas &canvas) { border.Draw(TRect{20, 20, 100, 60}, canvas); });

    EXPECT_TRUE(IsInk(50, 19)); // inner line two pixels wide: 19 and 20
    EXPECT_TRUE(IsInk(50, 20));
    EXPECT_FALSE(IsInk(50, 18));
    EXPECT_TRUE(IsInk(50, 17)); // outer line one pixel wide at 20 - 2 - 1
    EXPECT_FALSE(IsInk(50, 16));
    EXPECT_TRUE(IsInk(17, 17)); // starts at the left moved out by 3
    EXPECT_FALSE(IsInk(16, 17));
    EXPECT_TRUE(IsInk(102, 17)); // the right end moved out by 2 only
    EXPECT_FALSE(IsInk(103, 17));
}

TEST_F(BorderDrawingTest, OnlyVisibleSidesAreDrawnAndOffsetsMoveThemOut)
{
    TDVBorder border;
    border.Style = dvbSingle;
    border.Width = 1;
    border.VisibleBorders.SetValues(true, false, false, false);
    // Moves the left line from 30 to 25. The top and bottom offsets stay 0, so the line still runs
    // from 20 to 60, both ends included.
    border.BorderOffsets.Left = 5;
    PaintWith([&](bv::platform::Canvas &canvas) { border.Draw(TRect{30, 20, 100, 60}, canvas); });

    EXPECT_TRUE(IsInk(25, 20));
    EXPECT_TRUE(IsInk(25, 60));
    EXPECT_FALSE(IsInk(26, 40));
    EXPECT_FALSE(IsInk(30, 40));
    EXPECT_FALSE(IsInk(60, 20));
    EXPECT_FALSE(IsInk(100, 40));
}

TEST_F(BorderDrawingTest, NoStyleDrawsNothing)
{
    TDVBorder border;
    border.Width = 5;
    PaintWith([&](bv::platform::Canvas &canvas) { border.Draw(TRect{10, 10, 100, 50}, canvas); });
    // Compares the whole image with a white one of the same size and format, so a stray pixel
    // anywhere fails the test. The width of 5 shows that a width without a style has no effect.
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    EXPECT_EQ(image, white);
}

TEST_F(BorderDrawingTest, ScaledBorderScalesOffsetsAndWidthsAndFollowsTheColourMode)
{
    TDVBorder border;
    border.Style = dvbDouble;
    border.Color = bv::clRed;
    border.BorderOffsets.SetAll(2);
    TDVDeviceResolution res;
    res.DevicePpiX = res.DevicePpiY = 192; // two device pixels per screen pixel
    PaintWith([&](bv::platform::Canvas &canvas) {
        // At two device pixels per screen pixel the offset 2 becomes 4, so the inner line lies at
        // 20 - 4 = 16 and covers 15 and 16. The outer one lies at 16 - 4 = 12 and covers 11 and
        // 12, with 13 and 14 blank. The red border must come out black in this colour mode.
        border.DrawScaled(TRect{20, 20, 120, 80}, canvas, res, dvcmBlackAndWhite);
    });
    // Inner line on (16, 16, 124, 84), two pixels wide; the outer one moved out by 2 + 2 pixels.
    EXPECT_EQ(At(60, 16), 0u);
    EXPECT_EQ(At(60, 15), 0u);
    EXPECT_FALSE(IsInk(60, 17));
    EXPECT_FALSE(IsInk(60, 13));
    EXPECT_EQ(At(60, 12), 0u);
    EXPECT_EQ(At(60, 11), 0u);
    EXPECT_FALSE(IsInk(60, 10));
}

TEST_F(BorderDrawingTest, BackgroundFillsTheRectangleByColourMode)
{
    TDVBackgroundRect back;
    back.Color = bv::clRed;
    PaintWith([&](bv::platform::Canvas &canvas) {
        // In both black modes a coloured background is left out, so the red must not appear. The
        // two calls also differ in the third argument, which makes no difference here.
        back.Draw(TRect{10, 10, 20, 20}, canvas, false, dvcmBlackAndWhite);
        back.Draw(TRect{30, 10, 40, 20}, canvas, true, dvcmBlackOnWhite);
    });
    EXPECT_FALSE(IsInk(15, 15));
    EXPECT_FALSE(IsInk(35, 15));

    PaintWith([&](bv::platform::Canvas &canvas) {
        back.Draw(TRect{10, 10, 20, 20}, canvas, false, dvcmColor);
        // The state in which Draw leaves the canvas: a solid pen and a clear brush. Code that
        // draws next on the same canvas starts from these.
        EXPECT_EQ(canvas.Pen().Style, bv::platform::TPenStyle::psSolid);
        EXPECT_EQ(canvas.Brush().Style, bv::platform::TBrushStyle::bsClear);
    });
    EXPECT_EQ(At(10, 10), 0xFF0000u);
    // The rectangle's right and bottom are exclusive here: 19 is filled and 20 is not, unlike the
    // border lines above, which lie on those coordinates.
    EXPECT_EQ(At(19, 19), 0xFF0000u); // the one-larger box without a pen covers the rectangle exactly
    EXPECT_FALSE(IsInk(20, 15));
    EXPECT_FALSE(IsInk(15, 20));

    back.Color = bv::clBtnFace;
    PaintWith([&](bv::platform::Canvas &canvas) { back.Draw(TRect{50, 10, 60, 20}, canvas, true, dvcmGrayScale); });
    EXPECT_EQ(At(55, 15), 0xC0C0C0u); // the printer's button face, grey already

    // clNone means no fill, even in full colour mode.
    back.Color = bv::clNone;
    PaintWith([&](bv::platform::Canvas &canvas) { back.Draw(TRect{70, 10, 80, 20}, canvas, false, dvcmColor); });
    EXPECT_FALSE(IsInk(75, 15));
}

} // namespace
} // namespace dv
