/*
 * Paints small documents onto a test canvas and reads back single pixels to check selection,
 * paragraph frames, marks, spelling underlines, hover colours and item backgrounds. Typically
 * items are added and their draw items placed by hand, document or style state is changed, then
 * PaintDoc draws and At or IsInk probe the result. Characters are cells of one Advance, 6 pixels,
 * with ink at column 2 and a gap at column 5, and the probe positions rely on that. Tests that
 * paint again call Reset first, so that pixels of the earlier paint do not count. Recording items
 * keep the calls they receive, which gives state and position without pixels.
 */
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/format/paint_document.h"
#include "richtext/view/format/paint_test_document.h"

#include <string>

namespace dv::paint_test {
namespace {

// Two text items of one line, "abcd" and "efgh", side by side: characters k = 0 .. 7 at x = 6k.
class TextSelectionPaint : public FormattedPaintTest
{
protected:
    void SetUp() override
    {
        FormattedPaintTest::SetUp();
        doc.AddText("abcd");
        doc.AddText("efgh", 0, true);
        // Place takes the item, left, top, width, height and whether the draw item starts a line,
        // then the first character of its text, counted from 1, and the length.
        doc.Place(0, 0, 0, 4 * Advance, 16, true, 1, 4);
        doc.Place(1, 4 * Advance, 0, 4 * Advance, 16, false, 1, 4);
    }

    // '1' for each character painted selected: its background is the selection colour, its glyph in the
    // selected text colour.
    std::string SelectedCharacters(QRgb selectionColor) const
    {
        std::string result;
        for (int k = 0; k < 8; ++k) {
            // Column 5 of a cell lies in the gap between glyphs and shows the background; column 2
            // lies in the glyph. The two have to agree, and a gap that is neither white nor the
            // expected selection colour fails instead of passing as '0'.
            const bool back = At(k * Advance + 5, 8) == selectionColor;
            const bool glyph = At(k * Advance + 2, 8) == White;
            EXPECT_EQ(back, glyph) << "character " << k;
            EXPECT_TRUE(back || At(k * Advance + 5, 8) == White) << "character " << k;
            result += back ? '1' : '0';
        }
        return result;
    }
};

TEST_F(TextSelectionPaint, PaintsExactlyTheSelectedCharactersOfEachDrawItem)
{
    struct Case
    {
        const char *name;
        int start, startOffs, end, endOffs;
        bool whole, focused;
        const char *selected;
    };
    // An offset is a position between characters, 1 before the first and 5 after the fourth.
    // Offsets 2 to 4 in draw item 0 thus select k = 1 and 2, giving "01100000", while a start at 5
    // takes nothing from "abcd".
    const Case cases[] = {
        {"no selection", -1, 0, -1, 0, false, true, "00000000"},
        {"inside one draw item", 0, 2, 0, 4, false, true, "01100000"},
        {"ending at offset 1 of the next draw item", 0, 1, 1, 1, false, true, "11110000"},
        {"across two draw items", 0, 3, 1, 3, false, true, "00111100"},
        {"anchor after the moving end", 1, 3, 0, 3, false, true, "00111100"},
        {"starting at the end of a draw item", 0, 5, 1, 5, false, true, "00001111"},
        {"collapsed (a caret)", 0, 2, 0, 2, false, true, "00000000"},
        {"document selected as a whole", -1, 0, -1, 0, true, true, "11111111"},
        {"inactive colours without the focus", 0, 1, 1, 5, false, false, "11111111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Reset(160, 100);
        doc.SelStartDrawItem = c.start;
        doc.SelStartOffs = c.startOffs;
        doc.SelEndDrawItem = c.end;
        doc.SelEndOffs = c.endOffs;
        doc.State = c.whole ? dvstCompletelySelected : 0;
        doc.Focused = c.focused;
        PaintDoc();
        EXPECT_EQ(SelectedCharacters(c.focused ? Red : Blue), c.selected);
    }
}

TEST_F(TextSelectionPaint, DrawItemsLandAtTheirPlaceLessScrollAndRectangleOrigin)
{
    // A canvas position is the document position less the scroll offset and the rectangle's
    // origin: x 6 - 4 - 2 = 0 and y 8 - 3 - 5 = 0.
    doc.HOffs = 4;
    doc.VOffs = 3;
    // Client rectangle from (2, 5): document (6, 8) is the canvas origin.
    PaintDoc({2, 5, 162, 105});
    EXPECT_TRUE(IsInk(0, 0));  // document (6, 8): row 8 of "b"
    EXPECT_FALSE(IsInk(5, 0)); // the gap after "b"
    EXPECT_TRUE(IsInk(0, 4));  // row 12, the last glyph row
    EXPECT_FALSE(IsInk(0, 5)); // row 13
}

TEST_F(TextSelectionPaint, JustificationInsetComesBeforeTheTextAndSelectedPiecesCoverIt)
{
    // The inset widens the draw item at its front, from 24 to 34 pixels, and the next one moves by
    // the same 10 so that the two still touch.
    doc.DrawItem(0).JustifyExtra = 10;
    doc.DrawItem(0).Width += 10;
    doc.DrawItem(1).Left += 10;
    doc.Focused = true;
    PaintDoc();
    EXPECT_FALSE(IsInk(2, 8));
    EXPECT_TRUE(IsInk(12, 8)); // "a" from x 10

    // Only "b" selected: it starts after the inset and the first character.
    Reset(160, 100);
    // The cell of "b" runs from 10 + 6 = 16 to 22: x 15 is still outside, 18 is glyph and 21 is
    // gap.
    doc.SelStartDrawItem = doc.SelEndDrawItem = 0;
    doc.SelStartOffs = 2;
    doc.SelEndOffs = 3;
    PaintDoc();
    EXPECT_EQ(At(15, 8), White);
    EXPECT_EQ(At(18, 8), White); // glyph of "b" in the selected text colour
    EXPECT_EQ(At(21, 8), Red);

    // "a" selected: the piece starts at the draw item and its gap is painted selected too.
    Reset(160, 100);
    // The coloured piece now runs from 0 to 16, inset included, so x 2 turns red, while 21, in the
    // cell of "b", stays white.
    doc.SelStartOffs = 1;
    doc.SelEndOffs = 2;
    PaintDoc();
    EXPECT_EQ(At(2, 8), Red);
    EXPECT_EQ(At(15, 8), Red);
    EXPECT_EQ(At(21, 8), White);
}

TEST_F(TextSelectionPaint, StyleTextEventSeesWhereEachPieceStartsAndEnds)
{
    // "abcd" split over two draw items of one item.
    doc.DrawItem(0).Length = 2;
    doc.DrawItem(1).ItemNo = 0;
    doc.DrawItem(1).Offs = 3;
    doc.DrawItem(1).Length = 2;
    doc.DrawItem(1).Left = 2 * Advance;
    // Draw item 1 now belongs to item 0, and -1 records that item 1 has none.
    doc.GetItem(1)->DrawItemNo = -1;
    struct Seen
    {
        QByteArray text;
        int offset;
        TDVTextDrawStates state;
    };
    std::vector<Seen> seen;
    sheet.OnDrawStyleText = [&](TDVStyle &sender, const QByteArray &text, bv::platform::Canvas &, int, int, int, int,
                                int, int, TDVTextDrawStates state, bool &) {
        // The offset is a field of the sender, so it is copied during the call together with the
        // text and the state.
        seen.push_back({text, sender.EventItemOffset, state});
    };
    doc.Focused = true;
    doc.SelStartDrawItem = doc.SelEndDrawItem = 0;
    doc.SelStartOffs = 2;
    doc.SelEndOffs = 3;
    PaintDoc();
    // Draw item 0 is painted whole first and its selected part "b" again on top, which makes three
    // events with "cd". The piece "b" begins at offset 2 and so lacks the draw item start; it
    // reaches the draw item's end, yet only "cd" ends the item.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "ab");
    EXPECT_EQ(seen[0].offset, 1);
    EXPECT_EQ(seen[0].state, (TDVTextDrawStates{tdsFocused, tdsDrawItemStart, tdsItemStart, tdsDrawItemEnd}));
    EXPECT_EQ(seen[1].text, "b");
    EXPECT_EQ(seen[1].offset, 2);
    EXPECT_EQ(seen[1].state, (TDVTextDrawStates{tdsFocused, tdsSelected, tdsDrawItemEnd}));
    EXPECT_EQ(seen[2].text, "cd");
    EXPECT_EQ(seen[2].offset, 3);
    EXPECT_EQ(seen[2].state, (TDVTextDrawStates{tdsFocused, tdsDrawItemStart, tdsDrawItemEnd, tdsItemEnd}));
}

TEST_F(FormattedPaintTest, SelectedCharactersOfRightToLeftTextAreDrawnWhereTheyAppear)
{
    TFontInfo &style = *sheet.TextStyles().GetItem(0);
    style.Unicode = true;
    sheet.ParaStyles().GetItem(0)->BiDiMode = dvbdRightToLeft;
    const QString hebrew = QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3");
    // The item gets raw UTF-16 bytes, two for each of the four characters, while the length given
    // to Place counts characters.
    doc.AddText(QByteArray(reinterpret_cast<const char *>(hebrew.utf16()), hebrew.size() * 2));
    ASSERT_TRUE(IsUnicodeItem(doc.GetItem(0)->ItemOptions));
    doc.Place(0, 0, 0, 4 * Advance, 16, true, 1, 4);
    doc.Focused = true;
    doc.SelStartDrawItem = doc.SelEndDrawItem = 0;
    // Offsets follow logical order: 1 to 2 is the first Hebrew letter, which appears in the fourth
    // cell, x 18 to 24.
    doc.SelStartOffs = 1;
    doc.SelEndOffs = 2;
    PaintDoc();
    // The first character stands rightmost.
    EXPECT_EQ(At(3 * Advance + 5, 8), Red);
    EXPECT_EQ(At(3 * Advance + 2, 8), White);
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(At(k * Advance + 5, 8), Red) << k;
}

// "ab", a recording item and "cd" on one line.
class ItemStatePaint : public FormattedPaintTest
{
protected:
    void SetUp() override
    {
        FormattedPaintTest::SetUp();
        doc.AddText("ab");
        auto item = std::make_unique<RecordingItem>(&doc);
        // The item is moved into the document on the next line, so the plain pointer has to be
        // fetched before that.
        recorder = item.get();
        doc.AddNonText(std::move(item), true);
        doc.AddText("cd", 0, true);
        doc.Place(0, 0, 10, 12, 16, true, 1, 2);
        doc.Place(1, 12, 14, 10, 8, false);
        doc.Place(2, 22, 10, 12, 16, false, 1, 2);
    }
    // Paints afresh with the current settings and returns the state bits the recording item
    // received. Earlier calls are dropped first, so exactly one is expected; -1 stands for an item
    // that was not painted.
    int PaintedState()
    {
        recorder->Calls.clear();
        Reset(160, 100);
        PaintDoc();
        EXPECT_EQ(recorder->Calls.size(), 1u);
        return recorder->Calls.empty() ? -1 : recorder->Calls.back().State;
    }
    RecordingItem *recorder = nullptr;
};

TEST_F(ItemStatePaint, NonTextItemIsSelectedOnlyWhenTheSelectionCoversIt)
{
    struct Case
    {
        const char *name;
        int start, startOffs, end, endOffs;
        bool whole, selected;
    };
    // The recording item has two positions, 0 before it and 1 after it. A selection ending at 0 or
    // starting at 1 touches the item without covering it, and 0 to 1 is the item alone.
    const Case cases[] = {
        {"selection ends before it", 0, 1, 1, 0, false, false},
        {"selection starts after it", 1, 1, 2, 2, false, false},
        {"selection runs over it", 0, 2, 2, 2, false, true},
        {"selection is exactly the item", 1, 0, 1, 1, false, true},
        {"document selected as a whole", -1, 0, -1, 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc.SelStartDrawItem = c.start;
        doc.SelStartOffs = c.startOffs;
        doc.SelEndDrawItem = c.end;
        doc.SelEndOffs = c.endOffs;
        doc.State = c.whole ? dvstCompletelySelected : 0;
        EXPECT_EQ((PaintedState() & dvisSelected) != 0, c.selected);
    }
}

TEST_F(ItemStatePaint, ItemDrawStateCarriesCurrentFocusResolutionReadingOrderAndSpecialCharacters)
{
    // With the flags cleared the state starts from 0, so comparing the whole value with a single
    // bit below also shows that no other bit comes along.
    doc.Flags = 0;
    EXPECT_EQ(PaintedState(), 0);
    struct Case
    {
        const char *name;
        std::function<void()> set;
        int state;
    };
    const Case cases[] = {
        {"current item", [&] { doc.SetCurrentItem(recorder); }, dvisCurrent},
        {"focused control", [&] { doc.Focused = true; }, dvisFocused},
        {"style sheet resolution", [&] { doc.Flags = dvflStyleResolution; }, dvisUseOwnPixelsPerInch},
        {"right-to-left paragraph", [&] { sheet.ParaStyles().GetItem(0)->BiDiMode = dvbdRightToLeft; },
         dvisRightToLeft},
        {"special characters shown", [&] { doc.Options = dvoShowSpecialCharacters; }, dvisShowSpecialCharacters},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(PaintedState(), c.state);
        // All the switches are put back, whichever one the case set, because the cases share one
        // document and a leftover would add its bit to the next state.
        doc.SetCurrentItem(nullptr);
        doc.Focused = false;
        doc.Flags = 0;
        sheet.ParaStyles().GetItem(0)->BiDiMode = dvbdUnspecified;
        doc.Options = 0;
    }
}

TEST_F(ItemStatePaint, ItemsArePaintedAtTheirPlaceInCanvasCoordinates)
{
    doc.HOffs = 5;
    doc.VOffs = 7;
    recorder->Calls.clear();
    PaintDoc({10, 2, 150, 90});
    ASSERT_EQ(recorder->Calls.size(), 1u);
    // Left 12 less scroll 5 and rectangle origin 10 gives -3; top 14 less 7 and 2 gives 5. The
    // item starts left of the canvas and is painted all the same, since its right end is inside.
    EXPECT_EQ(recorder->Calls[0].X, 12 - 15);
    EXPECT_EQ(recorder->Calls[0].Y, 14 - 9);
}

TEST_F(ItemStatePaint, LineSelectionColoursTheFullLineHeightWithParagraphSpacing)
{
    TParaInfo &para = *sheet.ParaStyles().GetItem(0);
    para.SpaceBefore = 4;
    para.SpaceAfter = 6;
    doc.AddText("ef");
    doc.Place(3, 0, 40, 12, 16, true, 1, 2);
    doc.Focused = true;
    // The selection ends before the first character of "ef", so the first line is selected in full
    // and nothing of the second paragraph is.
    doc.SelStartDrawItem = 0;
    doc.SelStartOffs = 1;
    doc.SelEndDrawItem = 3;
    doc.SelEndOffs = 1;

    sheet.SelectionStyle = dvssItems;
    PaintDoc();
    // Row 7 lies above the line's draw items, within the paragraph's space before, which item
    // selection leaves uncoloured.
    EXPECT_EQ(At(15, 7), White);
    EXPECT_EQ(At(5, 7), White);

    // The line's rows are 10 .. 25; the paragraph adds 4 above and 6 below.
    sheet.SelectionStyle = dvssLines;
    Reset(160, 100);
    PaintDoc();
    // One column from each draw item: text, the recording item, text. The coloured rows are 10 - 4
    // = 6 to 25 + 6 = 31 for all three, although the recording item itself covers just rows 14 to
    // 21.
    for (int x : {5, 15, 25}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(x, 5), White);
        EXPECT_EQ(At(x, 6), Red);
        EXPECT_EQ(At(x, 31), Red);
        EXPECT_EQ(At(x, 32), White);
    }
    EXPECT_EQ(At(40, 20), White); // right of the selected pieces
}

// A paragraph of two lines in a paragraph style of its own, with a background colour.
class ParagraphFramePaint : public FormattedPaintTest
{
protected:
    void SetUp() override
    {
        FormattedPaintTest::SetUp();
        para = sheet.ParaStyles().Add();
        para->Background.Color = bv::clYellow;
        // Left margin 5 and indent 20 put following lines at 25, and the first-line indent of -10
        // puts the first one at 15, matching the places below.
        para->LeftIndent = 20;
        para->FirstIndent = -10;
        para->RightIndent = 10;
        doc.LeftMargin = 5;
        doc.RightMargin = 5;
        paraNo = sheet.ParaStyles().Count() - 1;
        doc.AddText("ab", 0, false, paraNo);
        doc.AddText("cd", 0, false, paraNo);
        // A line break in place of a paragraph start keeps both items in one paragraph, so they
        // share one frame.
        doc.GetItem(1)->SetLineBreakBefore(true);
        doc.Place(0, 15, 10, 12, 16, true, 1, 2);
        doc.Place(1, 25, 26, 12, 16, true, 1, 2);
    }
    static constexpr QRgb Yellow = 0xFFFF00;
    TParaInfo *para = nullptr;
    int paraNo = 0;
};

TEST_F(ParagraphFramePaint, BackgroundCoversTheParagraphFromTheFirstLinesIndentToTheRightIndent)
{
    struct Case
    {
        const char *name;
        int maxTextWidth;
        TDVOptions options;
        int wideItemRight; // 0: no item reaches further
        int right;
    };
    // Canvas width 160 and client width 150 differ so that the result tells which one was used.
    // The right edges come to 145 for the canvas, 95 for a maximal width of 100, and 135 when the
    // client width overrides that maximum. A draw item ending at 152 pushes the edge out to its
    // own end.
    const Case cases[] = {
        {"area width", 0, 0, 0, 160 - 5 - 10},
        {"maximal text width", 100, 0, 0, 5 + 100 - 10},
        {"client text width", 100, dvoClientTextWidth, 0, 150 - 5 - 10},
        {"a draw item reaching further", 0, 0, 152, 152},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Reset(160, 100);
        doc.MaxTextWidth = c.maxTextWidth;
        doc.Options = c.options;
        doc.ClientWidth = 150;
        // The second line starts at 25, so a width of 152 - 25 = 127 makes it end at 152; the
        // other cases use the placed width, 12.
        doc.DrawItem(1).Width = c.wideItemRight > 0 ? c.wideItemRight - 25 : 12;
        PaintDoc();
        // Row 24 lies between the glyphs of the two lines.
        EXPECT_EQ(At(14, 24), White);
        EXPECT_EQ(At(15, 24), Yellow); // left margin + left indent + negative first-line indent
        EXPECT_EQ(At(c.right - 1, 24), Yellow);
        EXPECT_EQ(At(c.right, 24), White);
        // Two lines of 16 rows from y 10 fill rows 10 to 41, and the colour has to stop exactly
        // there.
        EXPECT_EQ(At(60, 9), White);
        EXPECT_EQ(At(60, 10), Yellow);
        EXPECT_EQ(At(60, 41), Yellow);
        EXPECT_EQ(At(60, 42), White);
    }
}

TEST_F(ParagraphFramePaint, BorderAloneIsDrawnAndNothingWithoutBorderOrBackground)
{
    para->Background.Color = bv::clNone;
    PaintDoc();
    EXPECT_FALSE(IsInk(60, 10));
    EXPECT_FALSE(IsInk(14, 20));

    para->Border.Style = dvbSingle;
    para->Border.Color = bv::clRed;
    Reset(160, 100);
    PaintDoc();
    // The columns around the frame's left edge, 15, are all searched, so the check does not depend
    // on how the pen's width is laid about that edge.
    bool leftEdge = false;
    for (int x = 13; x <= 16; ++x)
        leftEdge = leftEdge || At(x, 30) == Red;
    EXPECT_TRUE(leftEdge);
    EXPECT_FALSE(IsInk(60, 20));
}

TEST_F(ParagraphFramePaint, ParagraphEventGetsTheRectangleAndTheParagraphsLastItem)
{
    bv::platform::TRect seenRect;
    int seenPara = -1;
    sheet.OnDrawParaBack = [&](TDVStyle &sender, bv::platform::Canvas &, int paraNo, const bv::platform::TRect &rect,
                               bool &doDefault) {
        seenPara = paraNo;
        seenRect = rect;
        EXPECT_EQ(sender.EventItemNo, 1);
        EXPECT_EQ(sender.EventDocument, &doc);
        // Refusing the default keeps the yellow from being painted, which the last check of the
        // test relies on.
        doDefault = false;
    };
    doc.VOffs = 4;
    PaintDoc();
    EXPECT_EQ(seenPara, paraNo);
    // In the document the frame runs from (15, 10) to (145, 42); scrolling by 4 moves both
    // vertical bounds up.
    EXPECT_EQ(seenRect, (bv::platform::TRect{15, 6, 145, 38}));
    EXPECT_FALSE(IsInk(60, 20));
}

// Two paragraphs: "ab" at the top, "cd" from y 30.
class MarkPaint : public FormattedPaintTest
{
protected:
    void SetUp() override
    {
        FormattedPaintTest::SetUp();
        sheet.PageBreakColor = bv::clRed;
        sheet.SoftPageBreakColor = bv::clBlue;
        sheet.CheckpointColor = bv::clRed;
        sheet.CheckpointEvColor = bv::clBlue;
        doc.AddText("ab");
        doc.AddText("cd");
        doc.Place(0, 0, 0, 12, 16, true, 1, 2);
        doc.Place(1, 0, 30, 12, 16, true, 1, 2);
    }
    // Whether some pixel of row y from x 20 to 100 has the colour.
    bool RowHas(int y, QRgb color) const
    {
        // The text ends at x 12, so starting at 20 keeps it out of the search. One matching pixel
        // is enough, which also accepts a broken line.
        for (int x = 20; x < 100; ++x)
            if (At(x, y) == color)
                return true;
        return false;
    }
};

TEST_F(MarkPaint, PageBreaksAreDrawnAboveTheirLineWhenShown)
{
    // The second line starts at y 30, and its page break is looked for in the row just above, 29.
    doc.GetItem(1)->SetPageBreakBefore(true);
    PaintDoc();
    EXPECT_FALSE(RowHas(29, Red));

    doc.Options = dvoShowPageBreaks;
    Reset(160, 100);
    PaintDoc();
    EXPECT_TRUE(RowHas(29, Red));

    // A soft break on the same line, and one on draw item 0 that is not drawn.
    doc.GetItem(1)->SetPageBreakBefore(false);
    // The hard break is off by now, so no red may remain in row 29, and the blue there comes from
    // the soft break.
    doc.SoftPageBreaks =
        std::make_unique<std::vector<TDVSoftPageBreakInfo>>(std::vector<TDVSoftPageBreakInfo>{{0, 1, -1}, {1, 1, -1}});
    Reset(160, 100);
    PaintDoc();
    EXPECT_FALSE(RowHas(29, Red));
    EXPECT_TRUE(RowHas(29, Blue));
    EXPECT_FALSE(RowHas(0, Blue));
    EXPECT_FALSE(RowHas(1, Blue));

    // Marks scroll with the text: 29 - 10 = 19.
    doc.VOffs = 10;
    Reset(160, 100);
    PaintDoc();
    EXPECT_TRUE(RowHas(19, Blue));
}

TEST_F(MarkPaint, CheckpointsOfItemsAndAtTheEndAreDrawnWhenShown)
{
    // A new checkpoint waits until it is attached to an item. The one named "end" is added after
    // the attachment and left waiting, so it is drawn at the document's end, y 60. The flag picks
    // the colour: false gives red, true gives blue.
    doc.AddCheckpoint("second", false, {});
    doc.AttachPendingCheckpoint(*doc.GetItem(1));
    doc.AddCheckpoint("end", true, {});
    doc.DocumentHeight = 60;
    PaintDoc();
    EXPECT_FALSE(RowHas(30, Red));
    EXPECT_FALSE(RowHas(60, Blue));

    doc.Options = dvoShowCheckpoints;
    Reset(160, 100);
    PaintDoc();
    EXPECT_TRUE(RowHas(30, Red));
    EXPECT_TRUE(RowHas(60, Blue));
    EXPECT_FALSE(RowHas(0, Red));
}

// "ab", then after a line break a recording item, then a new paragraph "cd".
class BreakMarkPaint : public FormattedPaintTest
{
protected:
    void SetUp() override
    {
        FormattedPaintTest::SetUp();
        // This setting is not part of the document, so a change would outlive the test; TearDown
        // puts the saved value back.
        savedDisplay = SpecialCharacterDisplay;
        doc.AddText("ab");
        auto item = std::make_unique<RecordingItem>(&doc);
        recorder = item.get();
        doc.AddNonText(std::move(item));
        doc.GetItem(1)->SetLineBreakBefore(true);
        doc.AddText("cd");
        doc.Place(0, 0, 0, 12, 16, true, 1, 2);
        doc.Place(1, 0, 20, 10, 16, true);
        doc.Place(2, 0, 40, 12, 16, true, 1, 2);
        // The overlay runs after the last mark is drawn, so copying the canvas font there shows
        // which font that mark used.
        doc.Overlay = [this](bv::platform::Canvas &canvas, int, int, int, int) { fontAtEnd = canvas.Font(); };
    }
    void TearDown() override { SpecialCharacterDisplay = savedDisplay; }

    uint8_t savedDisplay = 0;
    RecordingItem *recorder = nullptr;
    bv::platform::TFont fontAtEnd;
};

TEST_F(BreakMarkPaint, MarksFollowLineAndParagraphEndsWhenSpecialCharactersAreShown)
{
    PaintDoc();
    EXPECT_FALSE(IsInk(14, 8));

    doc.Options = dvoShowSpecialCharacters;
    Reset(160, 100);
    PaintDoc();
    EXPECT_TRUE(IsInk(14, 8));  // the line-break mark right of "ab", its bottom at the draw item's
    EXPECT_TRUE(IsInk(12, 12)); // (cell rows 0 .. 15, glyph rows 3 .. 12)
    EXPECT_FALSE(IsInk(12, 13));
    EXPECT_TRUE(IsInk(12, 32)); // the pilcrow right of the recording item, which ends the paragraph
    EXPECT_TRUE(IsInk(14, 48)); // the pilcrow at the document end

    // Clearing the bit suppresses the marks although the document's option stays on. The cast is
    // there because ~ yields an int.
    SpecialCharacterDisplay = static_cast<uint8_t>(SpecialCharacterDisplay & ~scdBreakMarks);
    Reset(160, 100);
    PaintDoc();
    EXPECT_FALSE(IsInk(14, 8));
}

TEST_F(BreakMarkPaint, LineBreakMarkUsesSymbolAndParagraphMarkLeavesSymbolFonts)
{
    doc.Options = dvoShowSpecialCharacters;
    // In a symbol font the pilcrow's code shows another glyph, so the paragraph mark falls back to
    // Arial with the default charset. A text font such as Courier New is kept, as the second half
    // checks.
    sheet.TextStyles().GetItem(0)->FontName = QStringLiteral("Wingdings");
    PaintDoc();
    ASSERT_EQ(recorder->Calls.size(), 1u);
    // The item records the font it finds on the canvas, so this also fixes the order: the mark is
    // drawn first, then the item.
    EXPECT_EQ(recorder->Calls[0].FontName, "Symbol"); // the mark before the item's line break
    EXPECT_EQ(fontAtEnd.Name, "Arial");
    EXPECT_EQ(fontAtEnd.Charset, bv::platform::DEFAULT_CHARSET);

    sheet.TextStyles().GetItem(0)->FontName = QStringLiteral("Courier New");
    Reset(160, 100);
    PaintDoc();
    EXPECT_EQ(fontAtEnd.Name, "Courier New");
}

TEST_F(FormattedPaintTest, MisspelledWordsAreUnderlinedInEveryDrawItemTheyReach)
{
    sheet.LiveSpellingColor = bv::clBlue;
    doc.AddText("abcdef");
    doc.Place(0, 0, 0, 18, 16, true, 1, 3);
    doc.Place(0, 0, 20, 18, 16, true, 4, 3);
    // The misspelling covers offsets 3 and 4, "c" and "d", and the text is split between them. It
    // shows at x 12 to 18 on the first line and 0 to 6 on the second.
    doc.GetItem(0)->AddMisspelling(3, 2);
    PaintDoc();
    // Each column must hold a blue pixel somewhere in four rows, so a line that changes height
    // from column to column passes but an interrupted one does not.
    const auto underlined = [&](int fromX, int toX, int top) {
        for (int x = fromX; x < toX; ++x) {
            bool found = false;
            for (int y = top + 13; y <= top + 16; ++y)
                found = found || At(x, y) == Blue;
            if (!found)
                return false;
        }
        return true;
    };
    // The ranges passed below keep a column's distance from the word, which leaves room for the
    // ends of the underline.
    const auto clean = [&](int fromX, int toX, int top) {
        for (int x = fromX; x < toX; ++x)
            for (int y = top + 13; y <= top + 16; ++y)
                if (At(x, y) == Blue)
                    return false;
        return true;
    };
    EXPECT_TRUE(underlined(12, 18, 0)); // "c"
    EXPECT_TRUE(clean(0, 11, 0));
    EXPECT_TRUE(underlined(0, 6, 20)); // "d"
    EXPECT_TRUE(clean(7, 30, 20));
}

TEST_F(FormattedPaintTest, OnlyLinesNearThePaintedRectangleArePainted)
{
    std::vector<RecordingItem *> items;
    for (int line = 0; line < 20; ++line) {
        auto item = std::make_unique<RecordingItem>(&doc);
        items.push_back(item.get());
        doc.AddNonText(std::move(item));
        // One draw item is placed for each item, so line, item and draw item numbers are the same,
        // and line n covers rows 20n to 20n + 19.
        doc.Place(line, 0, line * 20, 10, 20, true);
    }
    int first = -1;
    int last = -1;
    doc.Overlay = [&](bv::platform::Canvas &, int, int, int firstDNo, int lastDNo) {
        first = firstDNo;
        last = lastDNo;
    };
    PaintDoc({0, 100, 160, 140});
    for (int line : {5, 6})
        EXPECT_EQ(items[line]->Calls.size(), 1u) << line;
    for (int line : {0, 1, 10, 19})
        EXPECT_TRUE(items[line]->Calls.empty()) << line;
    EXPECT_LE(first, 5);
    EXPECT_GE(last, 6);
    EXPECT_LT(last, 10);
}

TEST_F(FormattedPaintTest, HotHyperlinkIsDrawnInTheHoverColourAndTheTextBackEventSeesIt)
{
    constexpr int JumpStyle = 4;
    sheet.HoverColor = bv::clBlue;
    doc.AddText("ab", JumpStyle);
    doc.GetItem(0)->JumpId = 3;
    doc.Place(0, 0, 0, 12, 16, true, 1, 2);
    std::vector<TDVTextDrawStates> backs;
    sheet.OnDrawTextBack = [&](TDVStyle &, bv::platform::Canvas &, int, int, int, int, int, TDVTextDrawStates state,
                               bool &) { backs.push_back(state); };
    struct Case
    {
        const char *name;
        int hotJumpId;
        bool tracking;
        QRgb glyph;
    };
    // Hover drawing needs both the matching jump id and the tracking flag. With either missing,
    // the glyph keeps its green and the background event gets no tdsHot.
    const Case cases[] = {
        {"under the mouse", 3, true, Blue},
        {"another link under the mouse", 4, true, 0x008000},
        {"no hover tracking", 3, false, 0x008000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Reset(160, 100);
        backs.clear();
        doc.Interaction().HotJumpId = c.hotJumpId;
        doc.State = c.tracking ? dvstDrawHover : 0;
        PaintDoc();
        EXPECT_EQ(At(2, 8), c.glyph);
        ASSERT_EQ(backs.size(), 1u);
        EXPECT_EQ(backs[0].Contains(tdsHot), c.glyph == Blue);
    }
}

TEST_F(FormattedPaintTest, ItemBackgroundIsTheParagraphColourOrTheDocumentsPictureBehindTheItem)
{
    doc.AddNonText(std::make_unique<RecordingItem>(&doc));
    doc.Place(0, 10, 4, 8, 8, true);
    doc.Color = bv::clLime;
    // The scroll offsets must not enter the result: subtracting them would put the item at x 9,
    // tile column 1, and the first pixel would be red instead of blue.
    doc.HOffs = 1;
    doc.VOffs = 2;
    std::unique_ptr<TBitmap> bitmap;
    bv::platform::TRect rect;
    bv::TColor color = bv::clNone;
    // Starts as true so that the first call has to write false.
    bool useBitmap = true;

    sheet.ParaStyles().GetItem(0)->Background.Color = bv::clYellow;
    doc.GetItemBackground(0, rect, true, color, bitmap, useBitmap);
    EXPECT_EQ(color, bv::clYellow);
    EXPECT_FALSE(useBitmap);

    // Without a paragraph colour the document's own colour is used, and no picture is made as long
    // as there is no background image.
    sheet.ParaStyles().GetItem(0)->Background.Color = bv::clNone;
    doc.GetItemBackground(0, rect, true, color, bitmap, useBitmap);
    EXPECT_EQ(color, bv::clLime);
    EXPECT_FALSE(useBitmap);
    EXPECT_EQ(bitmap, nullptr);

    // A picture tiled in document coordinates: columns 0 and 1 red, 2 and 3 blue.
    auto tile = std::make_unique<TBitmap>();
    tile->SetSize(4, 4);
    tile->Pixels().fill(QColor(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            tile->Pixels().setPixel(x, y, qRgb(255, 0, 0));
    doc.Background = std::make_unique<TDVBackground>(false);
    doc.Background->Style = bsTiledAndScrolled;
    doc.Background->SetImage(std::move(tile), dvpaDoNothing, nullptr);
    doc.GetItemBackground(0, rect, true, color, bitmap, useBitmap);
    EXPECT_TRUE(useBitmap);
    EXPECT_EQ(rect, (bv::platform::TRect{10, 4, 18, 12}));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Pixels().size(), QSize(8, 8));
    // The top byte of a pixel value holds alpha; the mask leaves the bare colour for the
    // comparison.
    EXPECT_EQ(bitmap->Pixels().pixel(0, 0) & 0xFFFFFF, Blue); // document x 10: tile column 2
    EXPECT_EQ(bitmap->Pixels().pixel(2, 0) & 0xFFFFFF, Red);  // document x 12: tile column 0
}

TEST_F(FormattedPaintTest, SelectedJustifiedLineIsColouredWithoutGapsBetweenItsWords)
{
    sheet.ParaStyles().GetItem(0)->Alignment = dvaJustify;
    doc.AddText("aa bb cc dd ee ff gg hh ii jj kk ll mm nn");
    // The formatter places the draw items here, because the gaps under test come from its
    // justification. The assertions below make sure that it really produced a spread line of
    // several pieces.
    doc.FormatAll();
    int first = 0;
    int last = 0;
    doc.GetLineBounds(0, first, last);
    ASSERT_GT(last, first);
    ASSERT_LT(last, doc.DrawItemCount() - 1); // the line is not the paragraph's last: it is justified
    ASSERT_GT(doc.DrawItem(last).JustifyExtra, 0);
    const int top = doc.DrawItem(0).Top;
    const int right = doc.DrawItem(last).Left + doc.DrawItem(last).Width;
    doc.Focused = true;
    ASSERT_TRUE(doc.SelectAll());
    PaintDoc();
    // Row 1 of the line lies above the glyph rows, which start at 3, so each column shows pure
    // background. The end of the last draw item is excluded, and one column of another colour
    // before it would be an unfilled gap.
    for (int x = doc.DrawItem(0).Left; x < right; ++x)
        ASSERT_EQ(At(x, top + 1), Red) << x;
}

TEST_F(FormattedPaintTest, EmptyDocumentPaintsOnlyItsEndCheckpointAndOverlay)
{
    bool overlay = false;
    doc.Overlay = [&](bv::platform::Canvas &, int, int, int, int) { overlay = true; };
    sheet.CheckpointEvColor = bv::clBlue;
    doc.Options = dvoShowCheckpoints;
    // With no item to attach to, the checkpoint stays waiting and is drawn at the document height,
    // 30, although there is no draw item to paint.
    doc.AddCheckpoint("end", true, {});
    doc.DocumentHeight = 30;
    PaintDoc();
    EXPECT_TRUE(overlay);
    bool line = false;
    for (int x = 0; x < 100; ++x)
        line = line || At(x, 30) == Blue;
    EXPECT_TRUE(line);
}

} // namespace
} // namespace dv::paint_test
