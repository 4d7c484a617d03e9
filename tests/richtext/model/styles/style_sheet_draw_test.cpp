/*
 * Paints page breaks, checkpoints and paragraph backgrounds into a small image and reads single
 * pixels back. Each drawing method is tried with its default look and with an event handler that
 * clears doDefault to take over. Expected pixels are written as red, green, blue.
 */
#include "richtext/model/draw/paint_fixture.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {
namespace {

using bv::platform::TRect;

class StyleSheetDrawing : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; Reset then gives the image the size that the
        // coordinates in these tests rely on.
        PaintTest::SetUp();
        Reset(120, 60);
    }
    TDVStyle sheet;
};

TEST_F(StyleSheetDrawing, PageBreakLineEndsInATriangleInTheColourOfItsKind)
{
    PaintWith([&](bv::platform::Canvas &canvas) {
        sheet.DrawPageBreak(canvas, 10, 0, 0, nullptr, 100);
        // The brush is left clear after the triangle has been filled, so later drawing on the same
        // canvas does not inherit the window colour as a background.
        EXPECT_EQ(canvas.Brush().Style, bv::platform::TBrushStyle::bsClear);
    });
    EXPECT_EQ(At(0, 10), 0xD4D0C8u); // soft break: the button face
    EXPECT_EQ(At(91, 10), 0xD4D0C8u);
    EXPECT_EQ(At(92, 17), 0xD4D0C8u); // the triangle's edge from (92, 10) down to (92, 18)
    EXPECT_EQ(At(94, 16), 0xFFFFFFu); // filled with the window colour
    EXPECT_FALSE(IsInk(50, 11));
    EXPECT_FALSE(IsInk(101, 18));

    Reset(120, 60);
    PaintWith([&](bv::platform::Canvas &canvas) { sheet.DrawPageBreak(canvas, 30, 20, 1, nullptr, 100); });
    EXPECT_EQ(At(0, 30), 0x808080u); // a break the document holds: the button shadow
    // The horizontal offset of 20 shifts the drawing to the left: the last pixel of the line
    // before the triangle moves from 91 to 71.
    EXPECT_EQ(At(71, 30), 0x808080u);
}

TEST_F(StyleSheetDrawing, PageBreakHandlerMayTakeOver)
{
    int seenType = -1;
    sheet.OnDrawPageBreak = [&](TDVStyle &, bv::platform::Canvas &, int, int, int type, QObject *, bool &doDefault) {
        seenType = type;
        // With doDefault cleared, neither line nor triangle may be drawn. The handler itself
        // paints nothing, so the pixel checked on the line must stay blank.
        doDefault = false;
    };
    PaintWith([&](bv::platform::Canvas &canvas) { sheet.DrawPageBreak(canvas, 10, 0, 1, nullptr, 100); });
    EXPECT_EQ(seenType, 1);
    EXPECT_FALSE(IsInk(5, 10));
}

TEST_F(StyleSheetDrawing, CheckpointDrawsCircleAndDottedLineOrOnlyTheLine)
{
    PaintWith([&](bv::platform::Canvas &canvas) {
        // The first call has an item number and draws in the checkpoint colour. The second passes
        // -1 as the item and true for the flag that selects the event colour, so its line comes
        // out in 0x00FF00.
        sheet.DrawCheckpoint(canvas, 50, 20, 0, 120, nullptr, 3, 0, false, nullptr);
        sheet.DrawCheckpoint(canvas, 50, 40, 0, 120, nullptr, -1, 0, true, nullptr);
    });
    int lineInk = 0;
    for (int x = 0; x < 120; ++x)
        lineInk += At(x, 20) == 0x008000u ? 1 : 0;
    EXPECT_GT(lineInk, 20);
    EXPECT_LT(lineInk, 120);          // dotted, not solid
    EXPECT_EQ(At(48, 18), 0x008000u); // the circle's outline above the line
    int evInk = 0;
    for (int x = 0; x < 120; ++x)
        evInk += At(x, 40) == 0x00FF00u ? 1 : 0;
    EXPECT_GT(evInk, 20);
    // Only rows a little above and below the line at 40 are examined, where a circle around x 50
    // would leave its outline.
    for (int x = 46; x <= 54; ++x) // no circle for item -1
        for (int y : {37, 38, 42, 43})
            EXPECT_FALSE(IsInk(x, y)) << x << "," << y;
}

TEST_F(StyleSheetDrawing, CheckpointEventSeesTheDocumentAndItem)
{
    int seenItem = 0;
    sheet.OnDrawCheckpoint = [&](TDVStyle &s, bv::platform::Canvas &, int, int, int itemNo, int, bool, QObject *,
                                 bool &doDefault) {
        seenItem = itemNo;
        // The sheet's EventItemNo has to be set before the handler runs, so that code which sees
        // only the sheet can still find the item.
        EXPECT_EQ(s.EventItemNo, itemNo);
        doDefault = false;
    };
    PaintWith([&](bv::platform::Canvas &canvas) {
        sheet.DrawCheckpoint(canvas, 50, 20, 0, 120, nullptr, 7, 0, false, nullptr);
    });
    EXPECT_EQ(seenItem, 7);
    EXPECT_FALSE(IsInk(60, 20));
}

TEST_F(StyleSheetDrawing, ParagraphBackgroundOfTheStyleOrThePlaceholder)
{
    sheet.ParaStyles()[1]->Background.Color = bv::clRed;
    PaintWith([&](bv::platform::Canvas &canvas) {
        sheet.DrawParaBack(canvas, 1, TRect{10, 10, 30, 30}, false, dvcmColor);
        sheet.DrawParaBack(canvas, 0, TRect{40, 10, 60, 30}, false, dvcmColor);  // no colour
        // Index 99 is past the last paragraph style. The lookup then yields a placeholder style
        // without a background colour, so nothing is painted and nothing fails.
        sheet.DrawParaBack(canvas, 99, TRect{70, 10, 90, 30}, false, dvcmColor); // the placeholder's none
    });
    EXPECT_EQ(At(20, 20), 0xFF0000u);
    EXPECT_FALSE(IsInk(50, 20));
    EXPECT_FALSE(IsInk(80, 20));

    // Style 1 is still red at this point. A blue pixel therefore proves both that the handler
    // painted and that the default did not paint over it afterwards.
    sheet.OnDrawParaBack = [](TDVStyle &, bv::platform::Canvas &canvas, int, const TRect &rect, bool &doDefault) {
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.Brush().Color = bv::clBlue;
        canvas.FillRect(rect);
        doDefault = false;
    };
    PaintWith([&](bv::platform::Canvas &canvas) {
        sheet.DrawParaBack(canvas, 1, TRect{10, 40, 30, 55}, false, dvcmColor);
    });
    EXPECT_EQ(At(20, 45), 0x0000FFu);
}

} // namespace
} // namespace dv
