/*
 * Checks which end of a selection the caret stands at, how caret moves extend a selection, and
 * when a change of the item holding the selection counts as a caret move. The tests drive the edit
 * document directly, then compare its normalised bounds with the caret the editor control reports.
 */
#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

class EditorSelectionCaret : public EditorFixture
{
protected:
    void SetUp() override { Fill({"first line", "second line"}); }
    // The selection in item terms, normalised.
    std::vector<int> Selection()
    {
        int startNo = -1, endNo = -1, startOffs = -1, endOffs = -1;
        // The -1 presets are no valid position, so bounds left unwritten fail the comparison
        // instead of passing as item 0, offset 0.
        Edit().GetSelectionBoundsEx(startNo, endNo, startOffs, endOffs, true);
        return {startNo, startOffs, endNo, endOffs};
    }
};

TEST_F(EditorSelectionCaret, CaretStandsAtTheMovingEndOfASelectedRange)
{
    struct Case
    {
        bool Backward;
        int CaretOffset;
    };
    // Offset 3 plus length 4 gives the bounds 3 to 7 in both cases; only the caret differs, at 7
    // forwards and at 3 backwards.
    for (const Case &c : {Case{false, 7}, Case{true, 3}}) {
        Edit().SelectRange(1, 3, 4, c.Backward);
        EXPECT_EQ(Selection(), (std::vector<int>{1, 3, 1, 7})) << c.Backward;
        EXPECT_EQ(Editor->CaretItemNo(), 1) << c.Backward;
        EXPECT_EQ(Editor->CaretOffset(), c.CaretOffset) << c.Backward;
    }
}

TEST_F(EditorSelectionCaret, ShiftMovesExtendTheSelectionFromTheCaret)
{
    Edit().SetCaretAndNotify(0, 3);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 3, 0, 3}));
    // The anchor has to be set before the caret moves: it stays at 3 while two steps right bring
    // the caret to 5, and the selection follows only on the extend call.
    Edit().StartSelectionAtCaret();
    Edit().CaretRight(true, false);
    Edit().CaretRight(true, false);
    Edit().ExtendSelectionToCaret();
    EXPECT_EQ(Selection(), (std::vector<int>{0, 3, 0, 5}));
    EXPECT_EQ(Editor->CaretOffset(), 5);
    Edit().CaretDown(true, false);
    Edit().ExtendSelectionToCaret();
    // Index 2 is the end item; the offset reached on the second line is left open.
    EXPECT_EQ(Selection()[2], 1);
}

TEST_F(EditorSelectionCaret, HolderOfTheSelectionChangingMovesTheCaret)
{
    int moves = 0;
    Editor->OnCaretMove = [&](dv::TCustomDocViewEdit *) { ++moves; };
    Edit().SetSelectionHolder(Edit().GetItem(1));
    EXPECT_EQ(moves, 1);
    // Setting the holder it already has is no change, so the count stays at 1.
    Edit().SetSelectionHolder(Edit().GetItem(1));
    EXPECT_EQ(moves, 1);
    Edit().ReleaseSelectionHolder(nullptr);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(Edit().SelectionHolder, nullptr);
}

} // namespace
} // namespace dv_test
