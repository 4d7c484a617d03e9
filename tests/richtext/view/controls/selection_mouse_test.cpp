#include "../format/formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Paragraph 0: "alpha beta" (draw item 0, line 0). Paragraph 1: "delta epsilon" wrapped into "delta"
// (draw item 1, line 1) and "epsilon" (draw item 2, line 2). Every draw item starts at x 10; lines are 15
// pixels high from y 5.
class MouseDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cw = doc.CharWidth();
        doc.AddText("alpha beta");
        doc.AddText("delta epsilon");
        doc.Place(0, 1, 10, 10, 5, 10 * cw, 15, true);
        doc.Place(1, 1, 5, 10, 20, 5 * cw, 15, true);
        doc.Place(1, 7, 7, 10, 35, 7 * cw, 15, true);
    }
    // x of draw-item offset offs, and y of line.
    int X(int offs) const { return 10 + (offs - 1) * cw; }
    static int Y(int line) { return 10 + 15 * line; }
    std::vector<int> Fields() const
    {
        return {doc.SelStartDrawItem, doc.SelStartOffs, doc.SelEndDrawItem, doc.SelEndOffs};
    }
    FormattedTestDocument doc;
    int cw = 0;
};

TEST_F(MouseDocument, WordModeSnapsOnceTheFirstWordIsLeft)
{
    doc.StartMouseSelection(X(3), Y(0), false);
    EXPECT_EQ(Fields(), (std::vector<int>{0, 3, 0, 3}));
    ASSERT_NE(doc.Interaction().SelectingInfo, nullptr);
    EXPECT_NE(doc.State & dvstMakingSelection, 0u);

    struct Step
    {
        int Offs;
        bool Changed;
        std::vector<int> Fields;
    };
    const Step steps[] = {
        {4, true, {0, 3, 0, 4}},    // inside the first word: characters
        {9, true, {0, 1, 0, 11}},   // into "beta": both words whole
        {10, false, {0, 1, 0, 11}}, // further inside "beta" away from the anchor
        {8, true, {0, 1, 0, 8}},    // back towards the anchor inside "beta": characters again
        {2, true, {0, 3, 0, 2}},    // back into "alpha": from the exact press position
        {9, true, {0, 3, 0, 9}},    // "beta" was released to characters and stays so
    };
    for (const Step &s : steps) {
        EXPECT_EQ(doc.ExtendSelectionToPoint(X(s.Offs), Y(0)), s.Changed) << s.Offs;
        EXPECT_EQ(Fields(), s.Fields) << s.Offs;
    }
}

TEST_F(MouseDocument, ParagraphModeSnapsWhenCrossingAParagraph)
{
    doc.Style.SelectionMode = dvsmParagraph;
    doc.StartMouseSelection(X(2), Y(1), false);
    EXPECT_TRUE(doc.ExtendSelectionToPoint(X(4), Y(1)));
    EXPECT_EQ(Fields(), (std::vector<int>{1, 2, 1, 4}));
    EXPECT_TRUE(doc.ExtendSelectionToPoint(X(3), Y(0)));
    // The anchor goes to the end of its paragraph, the moving end to the start of its own.
    EXPECT_EQ(Fields(), (std::vector<int>{2, 8, 0, 1}));
    EXPECT_TRUE(doc.ExtendSelectionToPoint(X(3), Y(2)));
    EXPECT_EQ(Fields(), (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(MouseDocument, CharacterModeFollowsThePoint)
{
    doc.Style.SelectionMode = dvsmChar;
    doc.StartMouseSelection(X(3), Y(0), false);
    EXPECT_EQ(doc.Interaction().SelectingInfo, nullptr);
    EXPECT_TRUE(doc.ExtendSelectionToPoint(X(9), Y(0)));
    EXPECT_EQ(Fields(), (std::vector<int>{0, 3, 0, 9}));
    EXPECT_FALSE(doc.ExtendSelectionToPoint(X(9), Y(0)));
}

TEST_F(MouseDocument, ClickLeftOfTheMarginSelectsWholeLines)
{
    doc.StartMouseSelection(2, Y(1), false);
    EXPECT_NE(doc.State & dvstLineSelection, 0u);
    EXPECT_EQ(Fields(), (std::vector<int>{1, 1, 1, 6}));
    EXPECT_TRUE(doc.ExtendLineSelection(2, Y(2)));
    EXPECT_EQ(Fields(), (std::vector<int>{1, 1, 2, 8}));
    EXPECT_TRUE(doc.ExtendLineSelection(X(3), Y(0)));
    EXPECT_EQ(Fields(), (std::vector<int>{1, 6, 0, 1}));

    // Without a line-select cursor, or in right-to-left text, a click there is an ordinary one.
    doc.Style.LineSelectCursor = -1;
    doc.StartMouseSelection(2, Y(1), false);
    EXPECT_EQ(doc.State & dvstLineSelection, 0u);
    EXPECT_EQ(Fields(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(MouseDocument, ShiftClickExtendsFromAnExistingAnchorOnly)
{
    doc.StartMouseSelection(X(3), Y(1), true); // no anchor yet: a fresh start at the click
    EXPECT_EQ(Fields(), (std::vector<int>{1, 3, 1, 3}));
    doc.ExtendSelectionToPoint(X(5), Y(1));
    doc.State &= ~dvstMakingSelection;
    doc.StartMouseSelection(X(2), Y(2), true);
    EXPECT_EQ(Fields(), (std::vector<int>{1, 3, 2, 2}));
    // A click without movement leaves a collapsed selection, dropped once the mouse is up.
    doc.StartMouseSelection(X(2), Y(2), false);
    EXPECT_FALSE(doc.SelectionExists(true, false));
    EXPECT_EQ(doc.SelStartDrawItem, 2);
    doc.State &= ~dvstMakingSelection;
    const int events = doc.SelectEvents;
    EXPECT_FALSE(doc.SelectionExists(true, false));
    EXPECT_EQ(doc.SelStartDrawItem, -1);
    EXPECT_EQ(doc.SelectEvents, events + 1);
}

TEST_F(MouseDocument, ExpandingToParagraphsNeedsASelection)
{
    EXPECT_FALSE(doc.ExpandSelectionToParagraphs(false));
    doc.SelStartDrawItem = doc.SelEndDrawItem = 1;
    doc.SelStartOffs = doc.SelEndOffs = 2;
    EXPECT_FALSE(doc.ExpandSelectionToParagraphs(false));
    doc.SelEndOffs = 3;
    EXPECT_FALSE(doc.ExpandSelectionToParagraphs(true));
    EXPECT_TRUE(doc.ExpandSelectionToParagraphs(false));
    EXPECT_EQ(Fields(), (std::vector<int>{1, 1, 2, 8}));
}

TEST_F(MouseDocument, SettingSelectionsByItemPositions)
{
    doc.SetSelectionAndNotify(1, 9, 0, 4);
    EXPECT_EQ(Fields(), (std::vector<int>{2, 3, 0, 4}));
    EXPECT_EQ(doc.SelectEvents, 1);

    doc.ClientHeight = 20;
    doc.SelectRange(1, 8, 3, true);
    EXPECT_EQ(Fields(), (std::vector<int>{2, 5, 2, 2}));
    EXPECT_EQ(doc.Calls, (std::vector<std::string>{"ScrollTo 40"}));
    doc.SelectRange(0, 2, 3, false);
    EXPECT_EQ(Fields(), (std::vector<int>{0, 2, 0, 5}));

    doc.SelStartOffs = 30;
    doc.SelEndOffs = -4;
    doc.NormalizeSelectionOffsets();
    EXPECT_EQ(Fields(), (std::vector<int>{0, 11, 0, 1}));
}

TEST(SelectionSetting, EndsOnAListMarkerMoveToTheTextAfterIt)
{
    FormattedTestDocument doc;
    doc.AddSized(dvsListMarker, true);
    doc.AddText("xy", 0, false);
    doc.Place(0, 0, 1, 10, 5, 8, 12, true);
    doc.Place(1, 1, 2, 18, 5, 12, 12, false);
    doc.SetSelectionAndNotify(0, 0, 1, 2);
    EXPECT_EQ((std::vector<int>{doc.SelStartDrawItem, doc.SelStartOffs, doc.SelEndDrawItem, doc.SelEndOffs}),
              (std::vector<int>{1, 1, 1, 2}));
    doc.SetSelectionAndNotify(1, 3, 0, 1);
    EXPECT_EQ((std::vector<int>{doc.SelStartDrawItem, doc.SelStartOffs, doc.SelEndDrawItem, doc.SelEndOffs}),
              (std::vector<int>{1, 3, 1, 1}));
}

TEST_F(MouseDocument, SelectionOrVisibleStart)
{
    int itemNo = 0;
    int offs = 0;
    doc.VOffs = 18;
    doc.ClientHeight = 10;
    doc.GetSelectionOrVisibleStart(true, itemNo, offs);
    EXPECT_EQ(std::make_pair(itemNo, offs), std::make_pair(0, 1));
    doc.GetSelectionOrVisibleStart(false, itemNo, offs);
    EXPECT_EQ(std::make_pair(itemNo, offs), std::make_pair(1, 15));
    doc.SetSelectionAndNotify(0, 2, 1, 4);
    doc.GetSelectionOrVisibleStart(false, itemNo, offs);
    EXPECT_EQ(std::make_pair(itemNo, offs), std::make_pair(1, 4));

    FormattedTestDocument empty;
    empty.GetSelectionOrVisibleStart(true, itemNo, offs);
    EXPECT_EQ(std::make_pair(itemNo, offs), std::make_pair(0, 0));
}

} // namespace
} // namespace dv::testing
