/*
 * Runs changes of a table's grid as editing commands inside a TDVTableUndoScope and checks what
 * the undo list makes of them. GridCommand makes the change, Picture turns the grid into one
 * string, and Undo and Redo have to bring back equal strings. Two more tests cover a table without
 * its in-editor state bit and a spelling worker whose current cell is deleted into an undo record.
 */
#include "grid_shape.h"
#include "table_in_editor_fixture.h"

#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_recorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv_test {
namespace {

using dv::testing::GridIsSound;
using dv::testing::GridShape;
using dv::testing::GridTexts;

// The table of TableInEditorFixture, its cells given distinct best sizes.
class TableUndoRecordsTest : public TableInEditorFixture
{
protected:
    void SetUp() override
    {
        TableInEditorFixture::SetUp();
        // Widths follow the column (10, 20, 30) and heights the row (6, 12, 18), so cell (1, 2) is
        // 30x12 and no two cells share a pair: a cell restored to the wrong place shows in
        // Picture.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                Table->GetCell(r, c)->BestWidth = 10 * (c + 1);
                Table->GetCell(r, c)->BestHeight = 6 * (r + 1);
            }
        View->Format();
    }

    // The grid change as an editing command, recorded through the table's undo scope.
    void GridCommand(const std::function<void(dv::TDVTableRows &)> &change)
    {
        Command([&](dv::TDVEditDVData &) {
            // The scope has to open before the change and close while the command is still
            // running.
            dv::TDVTableUndoScope scope(*Table);
            change(*Table->Rows);
        });
    }
    // Spans, texts and best sizes of the grid.
    std::string Picture()
    {
        std::string sizes;
        // Counts are read from the grid each time, as the changes alter them; positions without a
        // cell are skipped. The untouched grid starts " 10x6 20x6 30x6".
        for (int r = 0; r < Table->Rows->Count(); ++r)
            for (int c = 0; c < Table->Rows->GetColCount(); ++c)
                if (const dv::TDVTableCellData *cell = Table->GetCell(r, c))
                    sizes += " " + std::to_string(cell->BestWidth) + "x" + std::to_string(cell->BestHeight);
        return GridShape(*Table->Rows) + " / " + GridTexts(*Table->Rows) + " /" + sizes;
    }
};

TEST_F(TableUndoRecordsTest, GridChangesAreUndoneAndRedone)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableRows &)> Change;
    };
    const Case cases[] = {
        {"merge", [](dv::TDVTableRows &rows) { rows.MergeCells(0, 0, true, false, 2, 2); }},
        // Redone, this merge keeps the cell's own BestWidth as the first time.
        {"merge keeping the best width", [](dv::TDVTableRows &rows) { rows.MergeCells(0, 0, false, true, 1, 2); }},
        {"insert rows through a span",
         [](dv::TDVTableRows &rows) {
             // The span covers rows 0 to 2 of column 1, so the insertion at row 1 falls inside it.
             rows.MergeCells(0, 1, false, true, 3, 1);
             rows.InsertRows(1, 2, true, 0);
         }},
        {"insert cols copying", [](dv::TDVTableRows &rows) { rows.InsertCols(1, 1, true, 0); }},
        {"delete rows splitting a span",
         [](dv::TDVTableRows &rows) {
             rows.MergeCells(0, 2, false, true, 3, 1);
             rows.DeleteRows(0, 2, true);
         }},
        {"delete cols through a span",
         [](dv::TDVTableRows &rows) {
             rows.MergeCells(1, 0, false, true, 1, 3);
             rows.DeleteCols(1, 1, false);
         }},
        {"clear", [](dv::TDVTableRows &rows) {
             dv::TDVIntegerList r;
             dv::TDVIntegerList c;
             r.Add(1);
             c.Add(1);
             rows.ClearCells(r, c);
         }}};
    // The cases share one table, so each has to leave it as it found it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied so that the count below is of this case's command alone.
        Edit().UndoList().Clear();
        Edit().RedoList().Clear();
        const std::string before = Picture();
        GridCommand(c.Change);
        const std::string after = Picture();
        // A change without effect would let the comparisons below pass while testing nothing.
        ASSERT_NE(after, before);
        EXPECT_TRUE(GridIsSound(*Table->Rows));
        // One entry, also where a case merges first and then inserts or deletes.
        EXPECT_EQ(Edit().UndoList().Count(), 1);
        Undo();
        EXPECT_EQ(Picture(), before);
        EXPECT_TRUE(GridIsSound(*Table->Rows));
        Redo();
        EXPECT_EQ(Picture(), after);
        EXPECT_TRUE(GridIsSound(*Table->Rows));
        Undo();
        EXPECT_EQ(Picture(), before);
    }
}

TEST_F(TableUndoRecordsTest, NothingIsRecordedForATableOutsideAnEditor)
{
    Table->State &= static_cast<uint16_t>(~dv::dvtsInEditor);
    EXPECT_EQ(dv::GetTableUndoItemNo(*Table), -1);
    GridCommand([](dv::TDVTableRows &rows) { rows.DeleteRows(1, 1, false); });
    EXPECT_EQ(Table->Rows->Count(), 2);
    // The command itself still enters the list, but without records in it.
    ASSERT_EQ(Edit().UndoList().Count(), 1);
    EXPECT_EQ(Edit().UndoList().Last()->Count(), 0);
    // With only the bit put back the item number returns, so the -1 came from the bit.
    Table->State |= dv::dvtsInEditor;
    EXPECT_EQ(dv::GetTableUndoItemNo(*Table), 1);
}

TEST_F(TableUndoRecordsTest, ACellLeavingForAnUndoRecordSendsTheSpellingWorkerBackToTheRoot)
{
    dv::TDVLiveSpelling &spelling = dv::ViewLiveSpelling(*View);
    spelling.WordEnumThread = std::make_unique<dv::TDVWordEnumThread>();
    spelling.WordEnumThread->CurDVData = Table->GetCell(1, 1);
    // This takes the row above; the worker's cell moves from row 1 to row 0, and the second
    // deletion takes that cell itself.
    GridCommand([](dv::TDVTableRows &rows) { rows.DeleteRows(0, 1, false); });
    EXPECT_FALSE(spelling.WordEnumThread->ResetFromRoot);
    GridCommand([](dv::TDVTableRows &rows) { rows.DeleteRows(0, 1, false); });
    EXPECT_TRUE(spelling.WordEnumThread->ResetFromRoot);
    spelling.WordEnumThread.reset();
}

} // namespace
} // namespace dv_test
