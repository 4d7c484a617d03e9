/*
 * Runs the table's editing services inside an editor and checks the result together with the undo
 * list. The fixture gives a document whose item 0 is followed by a 3 x 3 table as item 1. Tests
 * take a picture of the grid, make a change, and compare again after undo and redo. Refused calls
 * and calls that change nothing must leave the undo list as it was.
 */
#include "table_in_editor_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv_test {
namespace {

using dv::testing::GridIsSound;
using dv::testing::GridShape;
using dv::testing::GridTexts;

class TableServicesEditorTest : public TableInEditorFixture
{
protected:
    // The base builds the document first; clearing the undo list afterwards lets the tests count
    // groups from zero.
    void SetUp() override
    {
        TableInEditorFixture::SetUp();
        Edit().UndoList().Clear();
    }
    // Shape and texts together, so that a comparison notices a lost cell text as well as a wrong
    // span.
    std::string Picture() { return GridShape(*Table->Rows) + " / " + GridTexts(*Table->Rows); }
};

TEST_F(TableServicesEditorTest, RowAndColumnOperationsAreOneUndoableGroupEach)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Change;
        int Rows, Cols;
    };
    // All cases start from 3 x 3. Index 3 equals the row or column count and therefore appends;
    // deleting two rows from row 1 leaves one.
    const Case cases[] = {
        {"rows appended at the end", [](dv::TDVTableItemInfo &t) { t.InsertRows(3, 2, -1); }, 5, 3},
        {"rows copying row 0", [](dv::TDVTableItemInfo &t) { t.InsertRows(1, 1, 0); }, 4, 3},
        {"columns appended at the end", [](dv::TDVTableItemInfo &t) { t.InsertCols(3, 1, -1); }, 3, 4},
        {"rows deleted", [](dv::TDVTableItemInfo &t) { t.DeleteRows(1, 2, false); }, 1, 3},
        {"columns deleted", [](dv::TDVTableItemInfo &t) { t.DeleteCols(0, 1, true); }, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().UndoList().Clear();
        // The previous case ends with an undo, which leaves its step in the redo list; it must not
        // be counted in this case.
        Edit().RedoList().Clear();
        const std::string before = Picture();
        // The flag is cleared so that the check below proves that this change set it.
        Table->State &= static_cast<uint16_t>(~dv::dvtsSizeChanged);
        c.Change(*Table);
        EXPECT_EQ(Table->Rows->Count(), c.Rows);
        EXPECT_EQ(Table->Rows->GetColCount(), c.Cols);
        EXPECT_TRUE(GridIsSound(*Table->Rows));
        EXPECT_NE(Table->State & dv::dvtsSizeChanged, 0);
        ASSERT_EQ(Edit().UndoList().Count(), 1);
        EXPECT_EQ(Edit().UndoList().Last()->GroupKind, dv::dvugItemModification);
        EXPECT_EQ(Edit().UndoList().GroupModeLevel, 0) << "the modify bracket is closed";
        // A deletion reopens the cell editor on a neighbour cell (its text then lives in the editor): the redo
        // is compared by the grid's shape.
        const std::string changed = GridShape(*Table->Rows);
        Undo();
        EXPECT_EQ(Picture(), before);
        // The cell editor a deletion reopened closes during the undo; the step's inverse stays one group.
        ASSERT_EQ(Edit().RedoList().Count(), 1);
        Redo();
        EXPECT_EQ(GridShape(*Table->Rows), changed);
        // Brings the table back to 3 x 3, which the sizes expected by the next case rely on.
        Undo();
    }
}

TEST_F(TableServicesEditorTest, BadIndexesAreRefusedWithoutAnyChange)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Change;
    };
    // For three rows, 3 is still a valid place to insert at but not a row to copy or delete.
    // Insertion therefore fails from 4 on, while copying or deleting already fails at 3.
    const Case cases[] = {
        {"rows past the end + 1", [](dv::TDVTableItemInfo &t) { t.InsertRows(4, 1, -1); }},
        {"rows copying a missing row", [](dv::TDVTableItemInfo &t) { t.InsertRows(0, 1, 3); }},
        {"columns before -1", [](dv::TDVTableItemInfo &t) { t.InsertCols(-1, 1, -1); }},
        {"delete a missing row", [](dv::TDVTableItemInfo &t) { t.DeleteRows(3, 1, false); }},
        {"delete no rows", [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 0, false); }},
        {"delete more than every row", [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 4, false); }},
        {"delete a missing column", [](dv::TDVTableItemInfo &t) { t.DeleteCols(-1, 1, false); }},
    };
    const std::string before = Picture();
    for (const Case &c : cases) {
        // The error text is checked as well as the type, hence a try block in place of
        // EXPECT_THROW.
        try {
            c.Change(*Table);
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const dv::EDocViewError &error) {
            EXPECT_STREQ(error.what(), "Invalid row or column index") << c.Name;
        }
        // A check made too late would show here: the grid must be untouched, with no group
        // recorded and none left open.
        EXPECT_EQ(Picture(), before) << c.Name;
        EXPECT_EQ(Edit().UndoList().Count(), 0) << c.Name << ": no undo group left behind";
        EXPECT_EQ(Edit().UndoList().GroupModeLevel, 0) << c.Name;
    }
}

TEST_F(TableServicesEditorTest, RowsWithoutCellsOfTheirOwnAreDeleted)
{
    // The merged cell takes rows 0 and 1 in full, so row 1 has nothing but covered slots. Deleting
    // it shrinks the cell from 2 x 3 to 1 x 3 and leaves two rows.
    Table->Rows->MergeCells(0, 0, false, true, 2, 3);
    Table->DeleteEmptyRows();
    EXPECT_EQ(GridShape(*Table->Rows), "1x3 . . | 1x1 1x1 1x1");
    EXPECT_TRUE(GridIsSound(*Table->Rows));
}

TEST_F(TableServicesEditorTest, CellsTravelWithTheTableIntoAnUndoRecordAndBack)
{
    const std::string before = Picture();
    // The deleted table is not destroyed: the undo record keeps it, which is why Table may still
    // be used below.
    Command([](dv::TDVEditDVData &edit) {
        bool fullFormat = false;
        edit.DoDeleteItem(1, fullFormat);
    });
    ASSERT_EQ(Edit().GetItemCount(), 1);
    // While it is in the record the table belongs to no document and has no index, but its cells
    // still reach the editor through their undo holder.
    EXPECT_EQ(Table->Rows->MainDVData, nullptr);
    EXPECT_EQ(Table->GetMyItemNo(), -1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const dv::TDVTableCellData *cell = Table->GetCell(r, c);
            ASSERT_NE(cell->UndoHolder(), nullptr);
            EXPECT_EQ(cell->UndoHolder()->OwnerDocument(), &Edit());
        }

    Undo();
    ASSERT_EQ(Edit().GetItemCount(), 2);
    // The very same object returns, not a copy, so pointers to the table stay valid across delete
    // and undo.
    ASSERT_EQ(Edit().GetItem(1), Table);
    EXPECT_EQ(Table->Rows->MainDVData, &Edit());
    EXPECT_EQ(Table->GetMyItemNo(), 1);
    EXPECT_TRUE(GridIsSound(*Table->Rows)) << "every cell is back in its row";
    EXPECT_EQ(Picture(), before);
}

TEST_F(TableServicesEditorTest, IndexAndUndoQueries)
{
    EXPECT_TRUE(Table->IsInEditor());
    EXPECT_TRUE(Table->IsUndoEnabled());
    // Item 0 is not the table, so the cached index is wrong. The query must notice this, find 1
    // and write it back to the cache.
    Table->ItemNoCache = 0;
    EXPECT_EQ(Table->GetMyItemNo(), 1) << "a stale cache is searched again";
    EXPECT_EQ(Table->ItemNoCache, 1);
    EXPECT_EQ(Table->GetUndoItemNo(), 1);

    // A limit of 0 groups turns undo off, and the undo index then becomes -1 although the table is
    // still item 1.
    Edit().UndoList().MaxGroups = 0;
    EXPECT_FALSE(Table->IsUndoEnabled());
    EXPECT_EQ(Table->GetUndoItemNo(), -1);
    Edit().UndoList().MaxGroups = -1;
    // With the limit no longer 0, the missing dvtsInserted flag alone has to turn undo off.
    Table->State &= static_cast<uint16_t>(~dv::dvtsInserted);
    EXPECT_FALSE(Table->IsUndoEnabled());
}

TEST_F(TableServicesEditorTest, HeadingRowsAreWholeUnlessACellSpansOutOfThem)
{
    struct Case
    {
        int HeadingRows;
        bool MergeDown; // merge (1, 1) with the cell below
        bool Whole;
    };
    // The tables have three rows. No heading rows is not whole, and 5 is more than there are but
    // still whole. The merged cell spans rows 1 and 2: two heading rows cut through it, one ends
    // above it.
    const Case cases[] = {
        {0, false, false}, {2, false, true}, {5, false, true}, {2, true, false}, {1, true, true},
    };
    for (const Case &c : cases) {
        // A fresh table for each case keeps the merge of one from reaching the next.
        dv::TDVTableItemInfo table(3, 3, &Edit());
        if (c.MergeDown)
            table.Rows->MergeCells(1, 1, false, true, 2, 1);
        table.HeadingRowCount = c.HeadingRows;
        EXPECT_EQ(table.HeadingRowsAreWhole(), c.Whole) << c.HeadingRows << " " << c.MergeDown;
    }
}

TEST_F(TableServicesEditorTest, CellBordersAndPictureChangesAreUndone)
{
    dv::TBitmap picture;
    picture.SetSize(6, 6);
    // Draws the sides of cell (1, 2) in the order left, top, right, bottom, with a dash for a
    // hidden one.
    auto sides = [this] {
        const dv::TDVBooleanRect &b = Table->GetCell(1, 2)->VisibleBorders;
        return std::string{b.Left ? 'L' : '-', b.Top ? 'T' : '-', b.Right ? 'R' : '-', b.Bottom ? 'B' : '-'};
    };

    Table->SetCellVisibleBorders(true, true, true, true, 1, 2);
    EXPECT_EQ(Edit().UndoList().Count(), 0) << "unchanged sides record nothing";
    Table->SetCellVisibleBorders(false, true, true, false, 1, 2);
    EXPECT_EQ(sides(), "-TR-");
    EXPECT_NE(Table->State & dv::dvtsSizeChanged, 0);
    Table->SetCellBackgroundImage(&picture, 1, 2);
    ASSERT_NE(Table->GetCell(1, 2)->GetBackgroundImage(), nullptr);
    // The borders and the picture are separate steps, so the first undo below removes the picture
    // and leaves the sides at -TR-.
    EXPECT_EQ(Edit().UndoList().Count(), 2);
    EXPECT_EQ(Edit().UndoList().GroupModeLevel, 0);

    Undo();
    EXPECT_EQ(Table->GetCell(1, 2)->GetBackgroundImage(), nullptr);
    EXPECT_EQ(sides(), "-TR-");
    Undo();
    EXPECT_EQ(sides(), "LTRB");
    Redo();
    EXPECT_EQ(sides(), "-TR-");

    EXPECT_THROW(Table->SetCellVisibleBorders(false, false, false, false, 3, 0), dv::EDocViewError);
    // Cell (0, 0) now covers (0, 1), a slot inside the grid that has no cell of its own to change.
    Table->Rows->MergeCells(0, 0, false, true, 1, 2);
    EXPECT_THROW(Table->SetCellBackgroundImage(&picture, 0, 1), dv::EDocViewError) << "a covered slot";
}

TEST_F(TableServicesEditorTest, CellBestSizeChangesAreUndone)
{
    dv::TDVTableCellData *cell = Table->GetCell(2, 0);
    // Written directly, past the setter, so the starting width of 30 is not in the undo list and
    // setting 30 again is no change.
    cell->BestWidth = 30;
    Table->SetCellBestWidth(30, 2, 0);
    Table->SetCellBestHeight(0, 2, 0);
    EXPECT_EQ(Edit().UndoList().Count(), 0) << "unchanged sizes record nothing";
    Table->State &= static_cast<uint16_t>(~dv::dvtsSizeChanged);
    Table->SetCellBestWidth(-40, 2, 0); // 40 percent
    EXPECT_NE(Table->State & dv::dvtsSizeChanged, 0);
    Table->SetCellBestHeight(25, 2, 0);
    EXPECT_EQ(std::pair(cell->BestWidth, cell->BestHeight), std::pair(-40, 25));
    // Width and height are undone one at a time, newest first: (-40, 25) becomes (-40, 0), then
    // (30, 0).
    Undo();
    EXPECT_EQ(std::pair(cell->BestWidth, cell->BestHeight), std::pair(-40, 0));
    Undo();
    EXPECT_EQ(std::pair(cell->BestWidth, cell->BestHeight), std::pair(30, 0));
}

TEST_F(TableServicesEditorTest, TableIsInsideTheSelectionOnlyWhenItIsCoveredWhole)
{
    struct Case
    {
        int StartNo, StartOffs, EndNo, EndOffs;
        bool Inside;
    };
    // The table is item 1, with offset 0 before it and 1 after it. A selection ending at 1:0 stops
    // short of it, and one from 1:1 to 1:1 is empty.
    const Case cases[] = {
        {0, 0, 1, 1, true},  {1, 0, 1, 1, true},  {1, 1, 0, 2, true}, // backwards, normalised
        {0, 0, 1, 0, false}, {1, 1, 1, 1, false}, {0, 1, 0, 3, false},
    };
    for (const Case &c : cases) {
        // The call takes both item numbers first and then both offsets, unlike the order of the
        // fields in Case.
        Edit().SetSelectionBounds(c.StartNo, c.EndNo, c.StartOffs, c.EndOffs);
        EXPECT_EQ(Table->IsInsideDocSelection(), c.Inside)
            << c.StartNo << ":" << c.StartOffs << " - " << c.EndNo << ":" << c.EndOffs;
    }
}

} // namespace
} // namespace dv_test
