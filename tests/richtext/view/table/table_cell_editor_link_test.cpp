/*
 * Checks how the choice of a table cell is kept in step across the table, the editing document and
 * the view. MakeCellChosen sets ChosenRow and ChosenCol and passes the choice up, so the document
 * returns the cell and its table, and the view holds a chosen document too. Releasing the cell or
 * deleting the table has to undo this further up as well; a level left behind would point to a
 * cell no longer chosen.
 */
#include "table_in_editor_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// The chosen cell of a table as the control holding the table keeps it.
class TableCellChoiceTest : public TableInEditorFixture
{
protected:
    dv::TDVTableCellData &Cell(int row, int col) { return *Table->GetCell(row, col); }
    // A selection of the cell's first character.
    void SelectInCell(int row, int col)
    {
        // Offsets count from 1, so the bounds 1 and 2 in item 0 enclose its first character.
        Cell(row, col).SetSelectionBounds(0, 0, 1, 2);
        ASSERT_TRUE(Cell(row, col).SelectionExists(false, false));
    }
};

TEST_F(TableCellChoiceTest, ChoosingACellReachesTheControl)
{
    Table->MakeCellChosen(0, 1);
    EXPECT_EQ(Edit().GetChosenDVData(), &Cell(0, 1));
    EXPECT_EQ(Edit().GetChosenItem(), Table);
    EXPECT_NE(View->GetChosenDVData(), nullptr);
    EXPECT_EQ(Table->ChosenRow, 0);
    EXPECT_EQ(Table->ChosenCol, 1);

    // Choosing the same cell again changes nothing.
    Table->MakeCellChosen(0, 1);
    EXPECT_EQ(Edit().GetChosenDVData(), &Cell(0, 1));
}

TEST_F(TableCellChoiceTest, ChoosingAnotherCellLetsTheFirstOneGo)
{
    Table->MakeCellChosen(0, 1);
    SelectInCell(0, 1);
    Table->MakeCellChosen(2, 2);
    EXPECT_FALSE(Cell(0, 1).SelectionExists(false, false));
    EXPECT_EQ(Edit().GetChosenDVData(), &Cell(2, 2));
    EXPECT_EQ(Table->ChosenRow, 2);
    EXPECT_EQ(Table->ChosenCol, 2);
}

TEST_F(TableCellChoiceTest, LettingTheCellGoForgetsItEverywhere)
{
    struct Case
    {
        const char *Name;
        void (*Release)(dv::TDVEditDVData &, dv::TDVTableCellData &);
    };
    const Case cases[] = {
        {"the document closes the cell's editor",
         [](dv::TDVEditDVData &edit, dv::TDVTableCellData &cell) { edit.CloseInplaceEditor(&cell); }},
        {"the cell drops its selection for no new holder",
         [](dv::TDVEditDVData &, dv::TDVTableCellData &cell) { cell.Deselect(nullptr, false); }},
    };
    // The same cell is chosen again for each way of release, which also shows that a released cell
    // can be chosen anew.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->MakeCellChosen(1, 0);
        SelectInCell(1, 0);
        c.Release(Edit(), Cell(1, 0));
        EXPECT_EQ(Edit().GetChosenDVData(), nullptr);
        EXPECT_EQ(Edit().GetChosenItem(), nullptr);
        EXPECT_EQ(View->GetChosenDVData(), nullptr);
        EXPECT_EQ(Table->ChosenRow, -1);
        EXPECT_FALSE(Cell(1, 0).SelectionExists(false, false));
    }
}

TEST_F(TableCellChoiceTest, AnotherDocumentDoesNotReleaseTheChosenCell)
{
    Table->MakeCellChosen(1, 0);
    // Cell (2, 2) is not the chosen one, so the close request must pass without effect.
    Edit().CloseInplaceEditor(&Cell(2, 2));
    EXPECT_EQ(Edit().GetChosenDVData(), &Cell(1, 0));
    EXPECT_EQ(Table->ChosenRow, 1);
}

TEST_F(TableCellChoiceTest, DeletingTheTableLeavesNoChosenCellBehind)
{
    Table->MakeCellChosen(1, 1);
    Edit().DeleteItems(1, 1);
    // The table has left the document, so the checks below go through the document and the view.
    Table = nullptr;
    EXPECT_EQ(Edit().GetChosenDVData(), nullptr);
    EXPECT_EQ(View->GetChosenDVData(), nullptr);
    EXPECT_EQ(View->GetInplaceEditor(), nullptr);
}

} // namespace
} // namespace dv_test
