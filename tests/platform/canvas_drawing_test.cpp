/*
 * Draws text, lines, rectangles and pictures through the canvas onto a small image and reads
 * single pixels back to pin down exact edges. The fixture owns the image, the painter and the
 * canvas, and its pixel reader restarts the painter between drawing steps. Fixed text metrics make
 * glyph positions computable by hand. A last group of calls runs on a canvas with no painter,
 * where measuring still works.
 */
#include "platform/canvas.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::platform;

namespace {

// A TColor keeps red in its lowest byte and blue in its third, the reverse of Qt's 0xRRGGBB order.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;

// A 60 x 40 white image with a canvas painting on it through the fixed metrics (em 12: advance 6,
// ascent 12, descent 3).
class CanvasDrawing : public ::testing::Test
{
protected:
    CanvasDrawing() : FImage(60, 40, QImage::Format_RGB32)
    {
        SetSysColorSource(SysColorSource::WindowsDefaults);
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
        FCanvas = std::make_unique<Canvas>(&FPainter, TextMetricsSource::Fixed);
        // A negative height sets the em size rather than the cell height: -12 gives em 12, while
        // the cell is 12 + 3 = 15 pixels high.
        FCanvas->Font().Height = -12;
        FCanvas->Font().Color = Red;
    }

    // Closes the painter to read the image, then opens it again. A restarted QPainter has default
    // state, so a clip or scale set on it before this call is gone afterwards; set those after the
    // last read and before the drawing they should affect.
    TColor At(int x, int y)
    {
        FPainter.end();
        const TColor c = FromQColor(FImage.pixelColor(x, y));
        FPainter.begin(&FImage);
        return c;
    }

    // Members are destroyed in reverse order, so the canvas goes before the painter it points to,
    // and the painter before the image it paints on. Keep this order.
    QImage FImage;
    QPainter FPainter;
    std::unique_ptr<Canvas> FCanvas;
};

} // namespace

TEST_F(CanvasDrawing, TextSitsAtTheTopOfItsCellOnTheBrushBackground)
{
    FCanvas->Brush().Color = Blue;
    FCanvas->TextOut(10, 5, u"ab");
    // glyph boxes: x 10..14 and 16..20, y 5 + 3 .. 5 + 11
    EXPECT_EQ(At(10, 8), Red);
    EXPECT_EQ(At(14, 16), Red);
    EXPECT_EQ(At(15, 10), Blue); // the gap between glyphs shows the opaque background
    EXPECT_EQ(At(10, 5), Blue);  // internal leading above the glyph
    EXPECT_EQ(At(21, 19), Blue); // cell: x 10..21, y 5..19
    EXPECT_EQ(At(22, 10), clWhite);
    EXPECT_EQ(At(10, 20), clWhite);
    EXPECT_EQ(At(10, 4), clWhite);
    // The pen moves on by the text width, 10 + 2 * 6 = 22, and stays at the top of the cell.
    EXPECT_EQ(FCanvas->PenPos(), (TPoint{22, 5}));
}

TEST_F(CanvasDrawing, ClearBrushDrawsTransparentTextUnlessTheModeIsSetAfterwards)
{
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    EXPECT_EQ(FCanvas->GetBkMode(), TRANSPARENT);
    FCanvas->TextOut(0, 0, u"a");
    // Column 5 is the gap after a glyph that fills columns 0 to 4, so it shows whether a
    // background was painted.
    EXPECT_EQ(At(5, 5), clWhite);
    EXPECT_EQ(At(0, 5), Red);

    // Both setters return the previous value. They override what the brush chose, so the next text
    // is opaque although the brush is still clear.
    EXPECT_EQ(FCanvas->SetBkMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(FCanvas->SetBkColor(Green), clWhite);
    FCanvas->TextOut(0, 20, u"a");
    EXPECT_EQ(At(5, 25), Green);

    FCanvas->Brush().Color = Blue; // a brush change brings the background back in step with the brush
    EXPECT_EQ(FCanvas->GetBkMode(), TRANSPARENT);
    EXPECT_EQ(FCanvas->GetBkColor(), Blue);
}

TEST_F(CanvasDrawing, ExtTextOutPlacesCharactersByAdvancesAndCharacterExtra)
{
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    // The character extra is added to each given advance, so "b" starts at 10 + 2 = 12. The glyph
    // itself stays five pixels wide, which leaves columns 5 to 11 empty.
    const int advances[] = {10, 3};
    FCanvas->SetTextCharacterExtra(2);
    FCanvas->ExtTextOut(0, 0, 0, nullptr, u"ab", advances);
    EXPECT_EQ(At(0, 5), Red);
    EXPECT_EQ(At(6, 5), clWhite);
    EXPECT_EQ(At(12, 5), Red); // 10 + 2
    EXPECT_EQ(At(11, 5), clWhite);

    FCanvas->ExtTextOut(0, 20, 0, nullptr, u"ab", nullptr);
    EXPECT_EQ(At(8, 25), Red); // 6 + 2
    EXPECT_EQ(At(7, 25), clWhite);
}

TEST_F(CanvasDrawing, ExtTextOutOpaqueAndClippedRectangle)
{
    FCanvas->Brush().Color = Blue;
    // ETO_OPAQUE fills the rectangle even in transparent mode. Right and bottom are exclusive, so
    // {2, 2, 9, 30} covers columns 2 to 8 and rows 2 to 29.
    FCanvas->SetBkMode(TRANSPARENT);
    const TRect rect{2, 2, 9, 30};
    FCanvas->ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, u"ab", nullptr);
    EXPECT_EQ(At(2, 2), Blue);
    EXPECT_EQ(At(8, 29), Blue);
    EXPECT_EQ(At(9, 29), clWhite);
    EXPECT_EQ(At(1, 5), clWhite); // the first glyph is clipped at the left
    EXPECT_EQ(At(2, 5), Red);
    EXPECT_EQ(At(5, 5), Blue);
    EXPECT_EQ(At(8, 5), Red); // the second glyph is cut at the rectangle's right edge
    EXPECT_EQ(At(9, 5), clWhite);
}

TEST_F(CanvasDrawing, LinesLeaveOutTheirEndPoint)
{
    FCanvas->Pen().Color = Red;
    FCanvas->MoveTo(5, 5);
    FCanvas->LineTo(15, 5);
    // This line covers rows 5 down to 2 of column 15, and so paints the corner the first line left
    // out.
    FCanvas->LineTo(15, 1);
    EXPECT_EQ(At(5, 5), Red);
    EXPECT_EQ(At(14, 5), Red);
    EXPECT_EQ(At(15, 5), Red); // start of the second line
    EXPECT_EQ(At(15, 2), Red);
    EXPECT_EQ(At(15, 1), clWhite);
    EXPECT_EQ(At(4, 5), clWhite);
    EXPECT_EQ(FCanvas->PenPos(), (TPoint{15, 1}));

    FCanvas->Pen().Style = TPenStyle::psClear;
    FCanvas->LineTo(30, 1);
    EXPECT_EQ(At(20, 1), clWhite);
}

// A page shown small (a tenth of its size here) draws a 5-pixel line half a pixel thick: wherever it falls,
// a line or a rectangle's edge keeps one row (or column) of pixels instead of falling between pixel centres.
TEST_F(CanvasDrawing, ALineShrunkBelowAPixelKeepsOnePixel)
{
    FCanvas->Pen().Color = Red;
    FCanvas->Pen().Width = 5;
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    for (const int offset : {0, 2, 3, 5, 7, 9}) {
        SCOPED_TRACE(offset);
        // The painter restarts for each offset because scale() multiplies: without it the second
        // round would draw at 0.01 instead of 0.1.
        FPainter.end();
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
        FPainter.scale(0.1, 0.1);
        const int at = 100 + offset;
        FCanvas->MoveTo(0, at);
        FCanvas->LineTo(300, at);
        FCanvas->MoveTo(at + 200, 0);
        FCanvas->LineTo(at + 200, 300);
        FCanvas->Rectangle(400, at + 150, 580, 390);
        FPainter.end();
        int rows = 0;
        int cols = 0;
        int edgeRows = 0;
        // Each count scans ten pixels across one shape. For offset 5 the horizontal line lies at
        // 105 / 10 = 10.5 (rows 5 to 14), the vertical one at 30.5 (columns 25 to 34) and the
        // rectangle's top edge at 25.5 (rows 25 to 34). Its bottom edge at 39 stays outside the
        // scan.
        for (int i = 5; i < 15; ++i) {
            rows += FromQColor(FImage.pixelColor(10, i)) == Red ? 1 : 0;
            cols += FromQColor(FImage.pixelColor(i + 20, 25)) == Red ? 1 : 0;
            edgeRows += FromQColor(FImage.pixelColor(50, i + 20)) == Red ? 1 : 0;
        }
        FPainter.begin(&FImage);
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(cols, 1);
        EXPECT_EQ(edgeRows, 1);
    }
}

TEST_F(CanvasDrawing, RectangleOutlinesInsideAndFillsWithTheBrush)
{
    FCanvas->Pen().Color = Red;
    FCanvas->Pen().Width = 2;
    FCanvas->Brush().Color = Blue;
    // The two-pixel outline takes columns 10, 11, 18 and 19 and rows 10, 11, 14 and 15, leaving
    // columns 12 to 17 and rows 12 to 13 for the brush.
    FCanvas->Rectangle(10, 10, 20, 16);
    EXPECT_EQ(At(10, 10), Red);
    EXPECT_EQ(At(19, 15), Red);
    EXPECT_EQ(At(18, 14), Red);
    EXPECT_EQ(At(12, 12), Blue);
    EXPECT_EQ(At(17, 13), Blue);
    EXPECT_EQ(At(20, 15), clWhite);
    EXPECT_EQ(At(19, 16), clWhite);

    // without a pen the filled area is one pixel narrower and shorter
    FCanvas->Pen().Style = TPenStyle::psClear;
    FCanvas->Rectangle(30, 10, 40, 16);
    EXPECT_EQ(At(30, 10), Blue);
    EXPECT_EQ(At(38, 14), Blue);
    EXPECT_EQ(At(39, 14), clWhite);
    EXPECT_EQ(At(38, 15), clWhite);
}

TEST_F(CanvasDrawing, FillRectUsesTheBrushAndTheClipRectangle)
{
    FCanvas->Brush().Color = Green;
    FCanvas->IntersectClipRect({0, 0, 30, 30});
    // Clips narrow each other and never widen: 0..30 and 10..50 leave 10..30.
    FCanvas->IntersectClipRect({10, 10, 50, 50});
    EXPECT_EQ(FCanvas->ClipRect(), (TRect{10, 10, 30, 30}));
    FCanvas->FillRect({0, 0, 60, 40});
    EXPECT_EQ(At(10, 10), Green);
    EXPECT_EQ(At(29, 29), Green);
    EXPECT_EQ(At(30, 29), clWhite);
    EXPECT_EQ(At(9, 20), clWhite);

    // No rectangle means no clip, so the later fill can reach the corner at 0, 0.
    FCanvas->SelectClipRect(std::nullopt);
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    FCanvas->FillRect({0, 0, 60, 40});
    EXPECT_EQ(At(0, 0), clWhite);
    FCanvas->Brush().Style = TBrushStyle::bsSolid;
    FCanvas->FillRect({0, 0, 60, 40});
    EXPECT_EQ(At(0, 0), Green);
}

TEST(CanvasWithoutPainter, MeasuresAndIgnoresDrawing)
{
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    EXPECT_FALSE(canvas.CanDraw());
    canvas.Brush().Color = Blue;
    canvas.FillRect({0, 0, 10, 10});
    canvas.Rectangle(0, 0, 10, 10);
    // Reports success although nothing can be drawn, and the text call below still moves the pen.
    EXPECT_TRUE(canvas.ExtTextOut(0, 0, ETO_OPAQUE, nullptr, u"a", nullptr));
    canvas.TextOut(3, 4, u"abc");
    EXPECT_EQ(canvas.PenPos(), (TPoint{3 + canvas.TextWidth(u"abc"), 4}));
}

TEST_F(CanvasDrawing, PicturesAtTheirSizeOrStretchedAndClipped)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    FCanvas->Draw(5, 5, picture);
    EXPECT_EQ(At(5, 5), Blue);
    EXPECT_EQ(At(6, 6), Blue);
    EXPECT_EQ(At(7, 6), clWhite);

    // The clip starts at column 20, so only the right half of the picture stretched over columns
    // 15 to 24 appears.
    FCanvas->IntersectClipRect({20, 0, 60, 40});
    FCanvas->StretchDraw({15, 10, 25, 20}, picture);
    EXPECT_EQ(At(20, 10), Blue);
    EXPECT_EQ(At(24, 19), Blue);
    EXPECT_EQ(At(25, 19), clWhite);
    EXPECT_EQ(At(19, 15), clWhite); // clipped
}
