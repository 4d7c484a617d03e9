/*
 * Tests how a sheet puts a style's font and colours on a canvas and draws a run of text, and how
 * its events replace these steps. ApplyStyle chooses the font, ApplyStyleColor the colours, and
 * DrawStyleText then draws with what the canvas holds, so the drawing tests call them in that
 * order. Tests that check only fonts, colours or events use a canvas without an image.
 */
#include "richtext/model/draw/paint_fixture.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {
namespace {

class StyleSheetText : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        Reset(120, 40);
    }

    // A canvas with the fixed metrics: glyphs are solid boxes, so the pixels of text are predictable.
    template <class Paint> void PaintFixed(Paint paint)
    {
        // Painter and canvas live only for this call, so painting has ended before a test reads
        // pixels from the image.
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        paint(canvas);
    }

    TDVStyle sheet;
};

TEST_F(StyleSheetText, ApplyStylePutsTheStylesFontOnTheCanvasUnlessTheEventTakesOver)
{
    bv::platform::Canvas canvas;
    sheet.ApplyStyle(canvas, 1, dvbdUnspecified, false);
    EXPECT_EQ(canvas.Font().Name, "Arial");
    // The canvas font keeps its style as bit flags, tested with &, unlike the set used by the text
    // styles.
    EXPECT_TRUE(canvas.Font().Style & bv::platform::fsBold);

    int seen = -1;
    sheet.OnApplyStyle = [&](TDVStyle &, bv::platform::Canvas &, int styleNo, bool &doDefault) {
        seen = styleNo;
        doDefault = false;
    };
    sheet.ApplyStyle(canvas, 3, dvbdUnspecified, false);
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(canvas.Font().Style & bv::platform::fsItalic); // style 3 is italic: not applied
}

TEST_F(StyleSheetText, ApplyStyleColorUsesTheSheetsSelectionColours)
{
    bv::platform::Canvas canvas;
    sheet.SelColor = bv::clRed;
    sheet.SelTextColor = bv::clYellow;
    sheet.InactiveSelColor = bv::clGray;
    // clNone means no colour is given, so inactive selected text keeps the colour of its style
    // while the background still changes.
    sheet.InactiveSelTextColor = bv::clNone;
    // Selected and focused together give the active selection colours. Selected alone, in the call
    // after the next two checks, gives the inactive ones.
    sheet.ApplyStyleColor(canvas, 1, TDVTextDrawStates{tdsSelected, tdsFocused}, false, dvcmColor);
    EXPECT_EQ(canvas.Brush().Color, bv::clRed);
    EXPECT_EQ(canvas.Font().Color, bv::clYellow);
    sheet.ApplyStyleColor(canvas, 1, TDVTextDrawStates{tdsSelected}, false, dvcmColor);
    EXPECT_EQ(canvas.Brush().Color, bv::clGray);
    EXPECT_EQ(canvas.Font().Color, 0xFF0000); // no inactive text colour: the style's own (blue)

    sheet.OnApplyStyleColor = [](TDVStyle &, bv::platform::Canvas &canvas, int, TDVTextDrawStates, bool &doDefault) {
        canvas.Font().Color = bv::clLime;
        doDefault = false;
    };
    sheet.ApplyStyleColor(canvas, 0, {}, false, dvcmColor);
    EXPECT_EQ(canvas.Font().Color, bv::clLime);
    // The brush still holds the gray of the previous call: with doDefault cleared, the sheet
    // changes no colour itself and leaves the rest to the handler.
    EXPECT_EQ(canvas.Brush().Color, bv::clGray);
}

TEST_F(StyleSheetText, DrawStyleTextDrawsTheRunOrLeavesItToTheEvent)
{
    PaintFixed([&](bv::platform::Canvas &canvas) {
        // Font and colours have to be on the canvas before the run is drawn; DrawStyleText is
        // given the style number but the test relies on both calls for the look.
        sheet.ApplyStyle(canvas, 0, dvbdUnspecified, false);
        sheet.ApplyStyleColor(canvas, 0, {}, false, dvcmColor);
        sheet.DrawStyleText("ab", canvas, 4, 2, 0, nullptr, 0, 10, 5, 30, 20, {}, false, false, dvcmColor,
                            dvbdUnspecified);
    });
    EXPECT_TRUE(IsInk(12, 12)); // inside the first glyph's box
    // The run starts at x 10, so a point at x 5 must stay blank.
    EXPECT_FALSE(IsInk(5, 12));

    Reset(120, 40);
    int seenItem = 0;
    int seenOffset = 0;
    sheet.OnDrawStyleText = [&](TDVStyle &s, const QByteArray &text, bv::platform::Canvas &, int, int, int, int, int,
                                int, TDVTextDrawStates, bool &doDefault) {
        EXPECT_EQ(text, "ab");
        // Item and offset are not parameters of the event. The handler reads them from the sheet,
        // which has to store them before the call.
        seenItem = s.EventItemNo;
        seenOffset = s.EventItemOffset;
        doDefault = false;
    };
    PaintFixed([&](bv::platform::Canvas &canvas) {
        sheet.DrawStyleText("ab", canvas, 4, 2, 0, nullptr, 0, 10, 5, 30, 20, {}, false, false, dvcmColor,
                            dvbdUnspecified);
    });
    EXPECT_EQ(seenItem, 4);
    EXPECT_EQ(seenOffset, 2);
    EXPECT_FALSE(IsInk(12, 12));
}

TEST_F(StyleSheetText, TextBackIsOnlyTheEvent)
{
    bv::platform::Canvas canvas;
    sheet.DrawTextBack(canvas, 3, 0, nullptr, 0, 0, 10, 10, {}); // no handler: nothing, no failure
    // Without a handler the call returns before it records the item, so EventItemNo keeps its
    // initial 0 although item 3 was passed.
    EXPECT_EQ(sheet.EventItemNo, 0);
    int seenStyle = -1;
    sheet.OnDrawTextBack = [&](TDVStyle &, bv::platform::Canvas &, int styleNo, int, int, int, int, TDVTextDrawStates,
                               bool &) { seenStyle = styleNo; };
    // With a handler assigned, the style number arrives as a parameter and the item number through
    // the sheet, as the two checks below show.
    sheet.DrawTextBack(canvas, 3, 2, nullptr, 0, 0, 10, 10, {});
    EXPECT_EQ(seenStyle, 2);
    EXPECT_EQ(sheet.EventItemNo, 3);
}

} // namespace
} // namespace dv
