#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/text/item_text.h"
#include "test_formatted_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::DrawBox;
using testing::DrawBoxes;
using testing::TestFormattedDocument;

// The lines of these documents are 60 pixels wide (10 characters of 6 pixels) from x 5; a line of the 9-point
// style is 15 pixels high with its baseline 12 below its top; the first line starts at y 5.
class LineLayoutTest : public ::testing::Test
{
protected:
    LineLayoutTest() { Doc.ClientWidth = 70; }

    TestFormattedDocument Doc;
};

// A box of a fixed size on the text line (a picture, say).
class TestBox : public TDVRectItemInfo
{
public:
    TestBox(TCustomDVData *document, int width, int height) : TDVRectItemInfo(document), W(width), H(height)
    {
        StyleNo = dvsPicture;
        Spacing = 0;
    }
    int W;
    int H;
    int GetWidth() const override { return W; }
    int GetHeight() const override { return H; }
};

int AddBox(TestFormattedDocument &doc, int width, int height, int paraNo = -1)
{
    auto box = std::make_unique<TestBox>(&doc, width, height);
    box->ParaNo = paraNo;
    doc.AddItem(QByteArray(), std::move(box));
    return doc.GetItemCount() - 1;
}

TEST_F(LineLayoutTest, TextWrapsAtSpacesAndTheSpaceAtTheBreakBelongsToNoLine)
{
    Doc.AddText("aaaa bbbb cccc dd");
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 9, 5, 5, 54, 15, true}, {0, 11, 7, 5, 20, 42, 15, true}}));
    EXPECT_EQ(Doc.DocumentHeight, 32 + 3 + 5); // baseline, descent, bottom margin
    EXPECT_EQ(Doc.GetItem(0)->DrawItemNo, 0);
    // The position after the consumed space is the start of the second line.
    int dNo = -1;
    int dOffs = -1;
    Doc.Item2DrawItem(0, 11, dNo, dOffs);
    EXPECT_EQ(dNo, 1);
    EXPECT_EQ(dOffs, 1);
}

TEST_F(LineLayoutTest, LongWordsAreCutAndAWordThatDoesNotFitMovesOn)
{
    Doc.AddText("abcdefghijklmnop");
    Doc.AddText("xx ", 0);
    Doc.AddText("yyyyyyyyy", -1);
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 10, 5, 5, 60, 15, true},
                                                    {0, 11, 6, 5, 20, 36, 15, true},
                                                    {1, 1, 3, 5, 35, 18, 15, true},
                                                    {2, 1, 9, 5, 50, 54, 15, true}}));
    // With no room for a character, one still goes on every line.
    Doc.MaxTextWidth = 4;
    Doc.FormatAll();
    EXPECT_EQ(Doc.DrawItemCount(), 16 + 3 + 9);
    EXPECT_EQ(Doc.DrawItem(1).Length, 1);
}

TEST_F(LineLayoutTest, WithoutSpaceTrimmingTheSpaceStaysOnTheFirstLine)
{
    Doc.Flags &= static_cast<uint16_t>(~dvflTrim);
    Doc.AddText("aaaa bbbb cccc");
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 10, 5, 5, 60, 15, true}, {0, 11, 4, 5, 20, 24, 15, true}}));

    // A space that ends a later draw item of the line is taken off it when the line wraps.
    TestFormattedDocument doc;
    doc.ClientWidth = 70;
    doc.Flags = Doc.Flags;
    doc.AddText("ab ");
    doc.AddText("cd ", -1);
    doc.AddText("eeeeeeeeee", -1);
    doc.FormatAll();
    EXPECT_EQ(DrawBoxes(doc),
              (std::vector<DrawBox>{
                  {0, 1, 3, 5, 5, 18, 15, true}, {1, 1, 2, 23, 5, 12, 15, false}, {2, 1, 10, 5, 20, 60, 15, true}}));
}

TEST_F(LineLayoutTest, EmptyTextTakesNoWidthButALineHeight)
{
    Doc.AddText("ab");
    Doc.AddText("", -1);
    Doc.AddText("", 0);
    Doc.AddText("cd", 0);
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 2, 5, 5, 12, 15, true},
                                                    {1, 1, 0, 17, 5, 0, 15, false},
                                                    {2, 1, 0, 5, 20, 0, 15, true},
                                                    {3, 1, 2, 5, 35, 12, 15, true}}));
}

TEST_F(LineLayoutTest, AlignmentOfLines)
{
    struct Case
    {
        TDVAlignment Alignment;
        std::vector<int> Lefts;
    };
    // "aaaa bbbb" (54 pixels) and "cc" (12) in lines of 60.
    const Case cases[] = {
        {dvaLeft, {5, 5}},
        {dvaRight, {11, 53}},
        {dvaCenter, {8, 29}},
    };
    for (const Case &c : cases) {
        TestFormattedDocument doc;
        doc.ClientWidth = 70;
        doc.Style.ParaStyles().GetItem(0)->Alignment = c.Alignment;
        doc.AddText("aaaa bbbb cc");
        doc.FormatAll();
        ASSERT_EQ(doc.DrawItemCount(), 2);
        EXPECT_EQ(doc.DrawItem(0).Left, c.Lefts[0]) << int(c.Alignment);
        EXPECT_EQ(doc.DrawItem(1).Left, c.Lefts[1]) << int(c.Alignment);
    }
}

TEST_F(LineLayoutTest, JustifiedLinesSpreadTheirWordsExceptTheLastLine)
{
    Doc.Style.ParaStyles().GetItem(0)->Alignment = dvaJustify;
    Doc.AddText("aa bb cc dddd");
    Doc.AddText("ee ff", 0);
    Doc.FormatAll();
    // The first line's words end at 53: the 12 free pixels go to the two gaps, 6 each; the space left alone at
    // the break is dropped. The last lines of both paragraphs stay as they are.
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 2, 5, 5, 12, 15, true},
                                                    {0, 3, 3, 17, 5, 24, 15, false},
                                                    {0, 6, 3, 41, 5, 24, 15, false},
                                                    {0, 10, 4, 5, 20, 24, 15, true},
                                                    {1, 1, 2, 5, 35, 12, 15, true},
                                                    {1, 3, 3, 17, 35, 18, 15, false}}));
    EXPECT_EQ(Doc.DrawItem(1).JustifyExtra, 6);
    EXPECT_EQ(Doc.DrawItem(2).JustifyExtra, 6);
    EXPECT_EQ(Doc.DrawItem(4).JustifyExtra, 0);
    EXPECT_EQ(Doc.GetItem(0)->DrawItemNo, 0);
    EXPECT_EQ(Doc.GetItem(1)->DrawItemNo, 4);
}

TEST_F(LineLayoutTest, AJustifiedLineEndingInALineBreakIsNotSpread)
{
    Doc.Style.ParaStyles().GetItem(0)->Alignment = dvaJustify;
    Doc.AddText("aa bb");
    Doc.AddLineBreakText("cc");
    Doc.FormatAll();
    ASSERT_EQ(Doc.DrawItemCount(), 3);
    EXPECT_EQ(Doc.DrawItem(1).Left, 17);
    EXPECT_EQ(Doc.DrawItem(1).Width, 18);
    EXPECT_EQ(Doc.DrawItem(2).Top, 20);
}

TEST_F(LineLayoutTest, LineSpacing)
{
    struct Case
    {
        TDVLineSpacingType Type;
        int Spacing;
        int SecondTop;
        int Extra;
    };
    const Case cases[] = {
        {dvlsPercent, 100, 20, 0}, {dvlsPercent, 150, 27, 7}, {dvlsPercent, 200, 35, 15},
        {dvlsPercent, 60, 14, -6}, {dvlsPercent, 40, 20, 0},  {dvlsSpaceBetween, 4, 24, 4},
    };
    for (const Case &c : cases) {
        TestFormattedDocument doc;
        doc.ClientWidth = 70;
        doc.Style.ParaStyles().GetItem(0)->LineSpacingType = c.Type;
        doc.Style.ParaStyles().GetItem(0)->LineSpacing = c.Spacing;
        doc.AddText("aaaa bbbb cc");
        doc.FormatAll();
        ASSERT_EQ(doc.DrawItemCount(), 2);
        EXPECT_EQ(doc.DrawItem(1).Top, c.SecondTop) << c.Spacing;
        EXPECT_EQ(doc.DrawItem(0).ExtraSpaceBelow, c.Extra) << c.Spacing;
        EXPECT_EQ(doc.DrawItem(1).ExtraSpaceBelow, c.Extra) << c.Spacing;
        // The last line's spacing counts in the document's height.
        EXPECT_EQ(doc.DocumentHeight, c.SecondTop + 15 + c.Extra + 5) << c.Spacing;
    }
}

TEST_F(LineLayoutTest, ParagraphSpacingAndIndents)
{
    TParaInfo &spaced = Doc.AddParaStyle();
    spaced.SpaceBefore = 4;
    spaced.SpaceAfter = 6;
    TParaInfo &indented = Doc.AddParaStyle();
    indented.LeftIndent = 10;
    indented.FirstIndent = 12;
    indented.RightIndent = 6;
    ASSERT_EQ(&spaced, Doc.Style.ParaStyles().GetItem(2));
    Doc.AddText("a", 2);
    Doc.AddText("b", 2);
    Doc.AddText("aaaa bbbb cccc", 3);
    Doc.FormatAll();
    // The first paragraph's space before; between the paragraphs the space after the first and before the
    // second; then the indented paragraph: its first line starts at 5 + 10 + 12 and is 60 - 28 = 32 wide, the
    // following lines start at 15 and are 44 wide.
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 1, 5, 9, 6, 15, true},
                                                    {1, 1, 1, 5, 34, 6, 15, true},
                                                    {2, 1, 4, 27, 55, 24, 15, true},
                                                    {2, 6, 4, 15, 70, 24, 15, true},
                                                    {2, 11, 4, 15, 85, 24, 15, true}}));
    EXPECT_EQ(Doc.DocumentHeight, 85 + 15 + 5);
}

TEST_F(LineLayoutTest, ATallerItemLowersTheLineItJoins)
{
    const int big = Doc.AddTextStyle(18); // em 24: ascent 24, descent 6
    Doc.AddText("ab");
    Doc.AddText("CD", -1, big);
    Doc.AddText("ef", 0);
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc),
              (std::vector<DrawBox>{
                  {0, 1, 2, 5, 17, 12, 15, true}, {1, 1, 2, 17, 5, 24, 30, false}, {2, 1, 2, 5, 35, 12, 15, true}}));
}

TEST_F(LineLayoutTest, RaisedTextAndExternalLeading)
{
    // A style raised by half its height (15 pixels: 8) lifts the line's ascent to 20.
    const int raised = Doc.AddTextStyle(9);
    Doc.Style.TextStyles().GetItem(raised)->VShift = 50;
    Doc.AddText("ab");
    Doc.AddText("x", -1, raised);
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc), (std::vector<DrawBox>{{0, 1, 2, 5, 13, 12, 15, true}, {1, 1, 1, 17, 5, 6, 15, false}}));

    // With the font's external leading (1 pixel) above each line, lines are 16 pixels apart.
    TestFormattedDocument doc;
    doc.ClientWidth = 70;
    doc.Flags |= dvflUseExternalLeading;
    doc.AddText("aaaa bbbb cc");
    doc.FormatAll();
    ASSERT_EQ(doc.DrawItemCount(), 2);
    EXPECT_EQ(doc.DrawItem(0).Top, 5);
    EXPECT_EQ(doc.DrawItem(1).Top, 21);
}

TEST_F(LineLayoutTest, TabsToDefaultAndSetStops)
{
    struct Case
    {
        TDVTabAlign Align;
        int Stop; // 0: the default stops every 48 pixels
        int TabLeft;
        int TabWidth;
        int TextLeft;
    };
    // "ab", a tab, "cd" in a line of 190 pixels from x 5: the tab starts at 17.
    const Case cases[] = {
        {dvtaLeft, 0, 17, 36, 53}, // next multiple of 48 from the margin
        {dvtaLeft, 100, 17, 88, 105},
        {dvtaRight, 100, 17, 76, 93},  // "cd" ends at the stop
        {dvtaCenter, 100, 17, 82, 99}, // "cd" is centred on it
        // A stop beyond the right edge: the tab does not fit and starts the next line, where "cd" ends at the
        // right edge.
        {dvtaRight, 400, 5, 178, 183},
    };
    for (const Case &c : cases) {
        TestFormattedDocument doc;
        if (c.Stop > 0) {
            TDVTabInfo *stop = doc.Style.ParaStyles().GetItem(0)->Tabs.Add();
            stop->SetPosition(c.Stop);
            stop->SetAlign(c.Align);
        }
        doc.AddText("ab");
        auto tab = std::make_unique<TDVTabItemInfo>(&doc);
        tab->ParaNo = -1;
        doc.AddItem(QByteArray(), std::move(tab));
        doc.AddText("cd", -1);
        doc.FormatAll();
        ASSERT_EQ(doc.DrawItemCount(), 3);
        EXPECT_EQ(doc.DrawItem(1).Left, c.TabLeft) << c.Stop;
        EXPECT_EQ(doc.DrawItem(1).Width, c.TabWidth) << c.Stop;
        EXPECT_EQ(doc.DrawItem(1).Height, 15) << c.Stop;
        EXPECT_EQ(doc.DrawItem(2).Left, c.TextLeft) << c.Stop;
    }
}

TEST_F(LineLayoutTest, InlineItemsWrapOrStayAfterAListMarker)
{
    // A box wider than what is left of the line moves to a new line; one that fits stays.
    AddBox(Doc, 30, 20, 0);
    AddBox(Doc, 20, 10);
    AddBox(Doc, 20, 10);
    Doc.FormatAll();
    EXPECT_EQ(DrawBoxes(Doc),
              (std::vector<DrawBox>{
                  {0, 0, 0, 5, 5, 30, 20, true}, {1, 0, 0, 35, 15, 20, 10, false}, {2, 0, 0, 5, 25, 20, 10, true}}));
}

TEST_F(LineLayoutTest, AnItemRightAfterAListMarkerStaysOnTheMarkersLine)
{
    TDVListLevel *level = Doc.Style.ListStyles().Add()->Levels.Add();
    level->SetListType(dvlstBullet);
    level->SetLeftIndent(24);
    level->SetFirstIndent(0);
    Doc.AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Doc, 0, 0, 1, false));
    AddBox(Doc, 100, 20);
    AddBox(Doc, 10, 10);
    Doc.FormatAll();
    ASSERT_EQ(Doc.DrawItemCount(), 3);
    EXPECT_FALSE(Doc.DrawItem(1).FromNewLine);
    EXPECT_EQ(Doc.DrawItem(1).Left, 29);
    // The next box does not fit behind it and wraps to the level indent.
    EXPECT_TRUE(Doc.DrawItem(2).FromNewLine);
    EXPECT_EQ(Doc.DrawItem(2).Left, 29);
}

TEST_F(LineLayoutTest, ASoftHyphenAtABreakShowsAsAHyphen)
{
    Doc.Style.TextStyles().GetItem(0)->Unicode = true;
    Doc.AddText(WideStringToRawUnicode(QStringLiteral("abcdef\u00ADghijkl")));
    Doc.FormatAll();
    // The line breaks after the soft hyphen, which takes no room inside the text but widens the line's end
    // by a hyphen.
    EXPECT_EQ(DrawBoxes(Doc),
              (std::vector<DrawBox>{{0, 1, 7, 5, 5, 36 + 6, 15, true}, {0, 8, 6, 5, 20, 36, 15, true}}));
}

TEST_F(LineLayoutTest, ARuleTakesItsOwnLine)
{
    Doc.ClientWidth = 200;
    TParaInfo &spaced = Doc.AddParaStyle();
    spaced.SpaceBefore = 4;
    Doc.Style.ParaStyles().GetItem(0)->SpaceBefore = 3;
    Doc.AddText("ab");
    auto rule = std::make_unique<TDVBreakItemInfo>(&Doc);
    rule->ParaNo = 2;
    Doc.AddItem(QByteArray(), std::move(rule));
    Doc.AddText("cd", 0);
    Doc.FormatAll();
    // Below the first line (top 8, baseline 20, descent 3): the rule's own space before and paragraph style
    // 0's; 2 x 5 + 1 pixels high, as wide as the wrapping width.
    EXPECT_EQ(DrawBoxes(Doc),
              (std::vector<DrawBox>{
                  {0, 1, 2, 5, 8, 12, 15, true}, {1, 0, 0, 5, 30, 190, 11, true}, {2, 1, 2, 5, 44, 12, 15, true}}));
}

TEST_F(LineLayoutTest, ListParagraphLinesStartAtTheLevelIndent)
{
    TDVListInfo *list = Doc.Style.ListStyles().Add();
    TDVListLevel *level = list->Levels.Add();
    level->SetListType(dvlstBullet);
    level->SetLeftIndent(24);
    level->SetFirstIndent(0);
    level->SetMarkerIndent(0);
    Doc.AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Doc, 0, 0, 1, false));
    Doc.AddText("aaaa bbbb cccc", -1);
    Doc.FormatAll();
    ASSERT_EQ(Doc.DrawItemCount(), 4) << ::testing::PrintToString(DrawBoxes(Doc));
    // The marker reaches from the marker indent to the text; the text's lines all start at 5 + 24.
    EXPECT_EQ(Doc.DrawItem(0).Left, 5);
    EXPECT_EQ(Doc.DrawItem(0).Width, 24);
    EXPECT_EQ(Doc.DrawItem(1).Left, 29);
    EXPECT_TRUE(Doc.DrawItem(2).FromNewLine);
    EXPECT_EQ(Doc.DrawItem(2).Left, 29);
    EXPECT_EQ(Doc.DrawItem(3).Left, 29);
    // The document is as wide as the level indent, the marker's gap and the text's minimal width need:
    // 24 + 24 + 20, so the text's lines are 44 wide and take one word each.
    EXPECT_EQ(Doc.DocumentWidth, 68);
    EXPECT_EQ(Doc.DrawItem(1).Length, 4);
    EXPECT_EQ(Doc.DrawItem(3).Length, 4);
}

TEST_F(LineLayoutTest, RightToLeftParagraphsShowTheirRunsInVisualOrder)
{
    Doc.ClientWidth = 200;
    Doc.Style.ParaStyles().GetItem(0)->BiDiMode = dvbdRightToLeft;
    Doc.Style.TextStyles().GetItem(0)->Unicode = true;
    Doc.AddText(WideStringToRawUnicode(QStringLiteral("\u05D0\u05D1 ")));
    Doc.AddText(WideStringToRawUnicode(QStringLiteral("ab ")), -1);
    Doc.AddText(WideStringToRawUnicode(QStringLiteral("\u05D2\u05D3")), -1);
    Doc.FormatAll();
    ASSERT_EQ(Doc.DrawItemCount(), 3);
    // Logical order: Hebrew, Latin, Hebrew; shown from the left: the last Hebrew run, the Latin one, the first.
    EXPECT_LT(Doc.DrawItem(2).Left, Doc.DrawItem(1).Left);
    EXPECT_LT(Doc.DrawItem(1).Left, Doc.DrawItem(0).Left);
    EXPECT_EQ(Doc.DrawItem(2).Left, 5);
}

TEST_F(LineLayoutTest, TheFirstLineOfARightToLeftParagraphIsIndentedOnTheRight)
{
    TParaInfo &para = *Doc.Style.ParaStyles().GetItem(0);
    para.BiDiMode = dvbdRightToLeft;
    para.Alignment = dvaRight;
    para.FirstIndent = 12;
    Doc.AddText("aaaa bbbb");
    Doc.FormatAll();
    ASSERT_EQ(Doc.DrawItemCount(), 2);
    // The right edge is at 65: the first line ends the first-line indent before it, the second at it.
    EXPECT_EQ(Doc.DrawItem(0).Left + Doc.DrawItem(0).Width, 65 - 12);
    EXPECT_EQ(Doc.DrawItem(1).Left + Doc.DrawItem(1).Width, 65);
}

} // namespace
} // namespace dv
