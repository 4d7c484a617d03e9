/*
 * Checks that clearing selected cells, which replaces them with new cell objects, leaves nothing
 * pointing at the old ones. The first test follows the document's chosen cell through clearing and
 * through dropping the undo history. The second has a cell editor open on a cleared cell and then
 * undoes the clearing. Both select cells by writing the table's selection fields directly.
 */
#include "table_in_editor_control_fixture.h"
#include "table_in_editor_fixture.h"

#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

struct ChosenCase
{
    int Row, Col;
    // Whether the chosen cell lies in the selection and so becomes a new object.
    bool Cleared;
};

// Cells (0, 1) and (1, 1) selected in the labelled 3 x 3 table of the editor's document; the parameter is
// the chosen cell.
class TableCellClearTest : public TableInEditorFixture, public ::testing::WithParamInterface<ChosenCase>
{
protected:
    void SetUp() override
    {
        TableInEditorFixture::SetUp();
        // Starts with an empty history, so what the test drops later comes from its own clearing.
        Edit().UndoList().Clear();
        Table->State |= dv::dvtsCellsSelected;
        Table->SelStartRow = 0;
        Table->SelStartCol = 1;
        // Offsets count from the start cell: rows 0 to 0 + 1, column 1 to 1 + 0.
        Table->SelRowOffs = 1;
        Table->SelColOffs = 0;
    }
};

TEST_P(TableCellClearTest, TheChosenCellHandsItsPlaceToTheCellThatReplacesIt)
{
    const ChosenCase &c = GetParam();
    dv::TDVTableCellData *chosen = Table->GetCell(c.Row, c.Col);
    Table->MakeCellChosen(c.Row, c.Col);
    ASSERT_EQ(Edit().GetChosenDVData(), chosen);

    Table->ClearSelectedCells();
    // A cleared cell shows as nothing between two blanks; a slot without a cell would show a dot.
    ASSERT_EQ(dv::testing::GridTexts(*Table->Rows), "00  02 | 10  12 | 20 21 22");
    EXPECT_EQ(Edit().GetChosenDVData(), Table->GetCell(c.Row, c.Col));
    // Comparing addresses works because the history still keeps the old cell, so a new one can't
    // have taken its address.
    EXPECT_EQ(Table->GetCell(c.Row, c.Col) != chosen, c.Cleared);
    EXPECT_EQ(Table->ChosenRow, c.Row);
    EXPECT_EQ(Table->ChosenCol, c.Col);

    // Dropping the history frees the cells it kept; the document must not hold on to one of them.
    Edit().UndoList().Clear();
    EXPECT_EQ(Edit().GetChosenDVData(), Table->GetCell(c.Row, c.Col));
    Table->UnchooseCell();
    EXPECT_EQ(Edit().GetChosenDVData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ClearedOrNot, TableCellClearTest,
                         ::testing::Values(ChosenCase{0, 1, true}, ChosenCase{2, 2, false}));

using TableCellClearEditedTest = TableInEditorControlFixture;

TEST_F(TableCellClearEditedTest, AnEditorOpenOnAClearedCellClosesWithTheOldContent)
{
    Table->GetCell(0, 1)->AddTextItem("01", NormalStyle, 0);
    Table->EditCell(-1, 0, 1, true, false, false, false, false);
    ASSERT_EQ(Edited(), (std::array<int, 2>{0, 1}));
    Table->State |= dv::dvtsCellsSelected;
    Table->SelStartRow = 0;
    Table->SelStartCol = 1;
    Table->SelRowOffs = 1;
    Table->SelColOffs = 0;

    Table->ClearSelectedCells();
    // The pair -1, -1 stands for no cell being edited.
    EXPECT_EQ(Edited(), (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(Table->GetCell(0, 1)->GetItemCount(), 1);
    EXPECT_TRUE(Table->GetCell(0, 1)->GetItemTextRaw(0).isEmpty());
    Editor->Undo();
    // The text was added as the cell's last item, so that is where it has to reappear.
    EXPECT_EQ(Table->GetCell(0, 1)->GetItemTextRaw(Table->GetCell(0, 1)->GetItemCount() - 1), "01");
}

} // namespace
} // namespace dv_test
