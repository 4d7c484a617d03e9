/*
 * Checks the table's cell selection through its own calls: which cells a start cell and offsets
 * cover, who holds the selection, how it is dropped and when it is refused. A selection is a start
 * cell plus row and column offsets, which may be negative. Bounds reports the resulting rectangle
 * and SelectedCells shows the state of the cells themselves, so the tests can hold one against the
 * other.
 */
#include "table_mouse_fixture.h"

#include "richtext/view/controls/view_options.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace dv_test {
namespace {

class TableMouseSelectionTest : public TableMouseFixture
{
protected:
    // Cell (0, 1) spans rows 0 and 1.
    void MergeColumnOneDown()
    {
        // Afterwards slot (1, 1) is covered and has no cell of its own, which the pictures show as
        // a dot.
        Table->Rows->MergeCells(0, 1, false, true, 2, 1);
        Table->SetSizeChanged();
        View->Format();
    }
    // Gives first row, first column, row count and column count, or -1 four times when the table
    // reports no selection, whatever the call may have left in the array.
    std::array<int, 4> Bounds(bool useEditedCell = false)
    {
        std::array<int, 4> bounds{-1, -1, -1, -1};
        if (!Table->GetSelectionBounds(useEditedCell, bounds[0], bounds[1], bounds[2], bounds[3]))
            return {-1, -1, -1, -1};
        return bounds;
    }
};

TEST_F(TableMouseSelectionTest, SelectionsCoverTheirRectangleWidenedToTheCornerCellsSpans)
{
    MergeColumnOneDown();
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Select;
        std::array<int, 4> Bounds;
        const char *Cells;
    };
    // Select(2, 0, -1, 1) ends at row 2 - 1 = 1, column 0 + 1 = 1. That slot is covered by cell
    // (0, 1), so the top moves up to row 0 and the bounds become {0, 0, 3, 2}. Starting from the
    // covered slot (1, 1) widens the rectangle in the same way.
    const Case cases[] = {
        {"one cell", [](dv::TDVTableItemInfo &t) { t.Select(2, 2, 0, 0); }, {2, 2, 1, 1}, "ooo | o.o | ooX"},
        {"up to a spanning cell",
         [](dv::TDVTableItemInfo &t) { t.Select(2, 0, -1, 1); },
         {0, 0, 3, 2},
         "XXo | X.o | XXo"},
        {"from its covered slot",
         [](dv::TDVTableItemInfo &t) { t.Select(1, 1, 0, 1); },
         {0, 1, 2, 2},
         "oXX | o.X | ooo"},
        {"whole row", [](dv::TDVTableItemInfo &t) { t.SelectRows(2, 1); }, {2, 0, 1, 3}, "ooo | o.o | XXX"},
        {"whole columns", [](dv::TDVTableItemInfo &t) { t.SelectCols(1, 2); }, {0, 1, 3, 2}, "oXX | o.X | oXX"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing is deselected between cases, so each call must also replace the selection before
        // it.
        c.Select(*Table);
        EXPECT_TRUE(Table->HasOwnSelection());
        EXPECT_EQ(Edit().SelectionHolder, Table);
        EXPECT_EQ(Bounds(), c.Bounds);
        EXPECT_EQ(SelectedCells(), c.Cells);
    }
}

TEST_F(TableMouseSelectionTest, DeselectDropsTheCellsAndTheHolderTakesTheSelectionBack)
{
    Table->Select(0, 0, 1, 1);
    Table->Deselect();
    EXPECT_FALSE(Table->HasOwnSelection());
    EXPECT_EQ(Bounds(), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(SelectedCells(), "ooo | ooo | ooo");

    // The document taking its selection back (a click elsewhere) deselects the cells the same way.
    Table->Select(0, 0, 1, 1);
    Edit().ReleaseSelectionHolder(nullptr);
    EXPECT_FALSE(Table->HasOwnSelection());
    EXPECT_EQ(SelectedCells(), "ooo | ooo | ooo");
}

TEST_F(TableMouseSelectionTest, NothingIsSelectedWhereTheDocumentOrTheTableForbidsIt)
{
    View->Options &= ~dv::dvoAllowSelection;
    Table->Select(0, 0, 1, 1);
    EXPECT_FALSE(Table->HasOwnSelection());
    EXPECT_FALSE(Table->StartMouseSelection(0, 0));

    // The document allows selection again, so the refusal that follows can come only from the
    // table's own option.
    View->Options |= dv::dvoAllowSelection;
    Table->Options |= dv::dvtoNoCellSelect;
    EXPECT_FALSE(Table->StartMouseSelection(0, 0));
    EXPECT_FALSE(Table->MouseSelecting);
}

TEST_F(TableMouseSelectionTest, ASelectionLeftBehindByTheGridIsDroppedNotReported)
{
    struct Case
    {
        const char *Name;
        int StartRow, StartCol, RowOffs, ColOffs;
    };
    const Case cases[] = {
        {"end past the last row", 1, 0, 5, 0},
        {"end left of the grid", 0, 1, 0, -4},
        {"start row cleared", -1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->Select(0, 0, 1, 1);
        // The fields are set directly to leave a selection that no longer fits: start row 1 with
        // offset 5 ends at row 6 of a 3-row table, and start column 1 with offset -4 ends at
        // column -3.
        Table->SelStartRow = c.StartRow;
        Table->SelStartCol = c.StartCol;
        Table->SelRowOffs = c.RowOffs;
        Table->SelColOffs = c.ColOffs;
        EXPECT_EQ(Bounds(), (std::array<int, 4>{-1, -1, -1, -1}));
        EXPECT_FALSE(Table->IsCellSelected(0, 0));
    }
    EXPECT_FALSE(Table->HasOwnSelection()) << "a negative start clears the flag";
}

} // namespace
} // namespace dv_test
