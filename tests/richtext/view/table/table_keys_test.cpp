/*
 * Checks how the caret enters a table through TakeCaret and how MoveEditorToCell takes the cell
 * editor to another cell or back out to the text. The two methods number directions differently: 2
 * is from above for the first and right for the second. Edited() tells which cell is open, and
 * Caret() where the outer document's caret stands once the editor has closed.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace dv_test {
namespace {

// The editor's table with beeps counted.
class TableKeysTest : public TableInEditorControlBeepsFixture
{
protected:
    // The caret of the editor's own document as an item position.
    std::array<int, 2> Caret()
    {
        // Only the start of the selection is returned, as item and offset: {1, 0} is before the
        // table, {1, 1} after it, {0, 1} at the start of the text.
        int startNo = -1, endNo = -1, startOffs = -1, endOffs = -1;
        Edit().GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
        return {startNo, startOffs};
    }
    int ColumnMiddle(int col) const
    {
        return Table->FormattingInfo.ColStarts[col] + Table->FormattingInfo.ColWidths[col] / 2;
    }
};

TEST_F(TableKeysTest, TheCaretEntersTheTableAtTheCellOnItsSide)
{
    struct Case
    {
        const char *Name;
        int Direction;
        int X;
        bool Taken;
        std::array<int, 2> Cell;
    };
    // X picks the column only for entries from above and below; the side entries pass 0 and still
    // reach a corner cell. One pixel left of column 1 lies in the cell spacing, where no column
    // takes the caret.
    const Case cases[] = {
        {"from the left", 0, 0, true, {0, 0}},
        {"from the right", 1, 0, true, {2, 2}},
        {"from above column 1", 2, ColumnMiddle(1), true, {0, 1}},
        {"from below column 2", 3, ColumnMiddle(2), true, {2, 2}},
        {"from above a gap", 2, Table->FormattingInfo.ColStarts[1] - 1, false, {-1, -1}},
        {"no such direction", 4, 0, false, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this a case that is not taken would still find the previous case's cell open.
        Table->DestroyInplaceEditor(true);
        EXPECT_EQ(Table->TakeCaret(c.Direction, c.X), c.Taken);
        EXPECT_EQ(Edited(), c.Cell);
    }
}

TEST_F(TableKeysTest, ARefusedCellStillCountsAsTakingTheCaret)
{
    Table->OnCellEditing = [](dv::TDVTableItemInfo &, int, int, bool, bool &allow) { allow = false; };
    // True means that a cell was found for the caret, not that its editor opened.
    EXPECT_TRUE(Table->TakeCaret(0, 0));
    EXPECT_EQ(Edited(), (std::array<int, 2>{-1, -1}));
}

TEST_F(TableKeysTest, KeysMoveTheEditorToTheNextCellOrTheCaretOutOfTheTable)
{
    struct Case
    {
        const char *Name;
        std::array<int, 2> From;
        int Direction;
        std::array<int, 2> To;
        std::array<int, 2> Caret;
        int Beeps;
    };
    const std::array<int, 2> closed{-1, -1};
    // Marks cases that leave the editor open, where the outer caret is not compared.
    const std::array<int, 2> anyCaret{-2, -2};
    const Case cases[] = {
        {"left", {0, 1}, 0, {0, 0}, anyCaret, 0},
        {"right from a row's last cell", {1, 2}, 2, {2, 0}, anyCaret, 0},
        {"down", {0, 2}, 3, {1, 2}, anyCaret, 0},
        {"left out of the first cell", {0, 0}, 0, closed, {1, 0}, 0},
        {"up out of the top row", {0, 2}, 1, closed, {1, 0}, 0},
        {"right out of the last cell", {2, 2}, 2, closed, {1, 1}, 0},
        {"down out of the bottom row", {2, 0}, 3, closed, {1, 1}, 0},
        {"next from the last cell", {2, 2}, 6, {2, 2}, anyCaret, 1},
        {"previous from the first cell", {0, 0}, 7, {0, 0}, anyCaret, 1},
        {"the document's start", {1, 1}, 4, closed, {0, 1}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->EditCell(-1, c.From[0], c.From[1], true, false, false, true, false);
        ASSERT_EQ(Edited(), c.From);
        // Reset after the editor is opened, so that only beeps from the move itself are counted.
        Beeps = 0;
        Table->MoveEditorToCell(c.Direction);
        EXPECT_EQ(Edited(), c.To);
        if (c.Caret != anyCaret) {
            EXPECT_EQ(Caret(), c.Caret);
        }
        EXPECT_EQ(Beeps, c.Beeps);
    }
}

} // namespace
} // namespace dv_test
