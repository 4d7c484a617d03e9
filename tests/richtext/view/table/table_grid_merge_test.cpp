/*
 * Checks merging a rectangle of cells: the spans and texts it yields, the requests it refuses with
 * a beep, ignores silently or rejects with an exception, and its undo. A merge moves the items of
 * the other cells into the top left one. With a GridUndoLog attached the emptied cells are kept in
 * its record, so that undo can return both the cells and their items. Refusals are observed
 * through a global beep hook that a counter installs for its own lifetime.
 */
#include "grid_shape.h"
#include "grid_undo_log.h"
#include "table_test_document.h"

#include "richtext/model/document/document_beep.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::GridIsSound;
using testing::GridShape;
using testing::GridTexts;
using testing::GridUndoLog;
using testing::LabelCells;
using testing::TableTestDocument;

// Counts the beeps of refused merges.
struct BeepCounter
{
    int Beeps = 0;
    BeepCounter()
    {
        // The hook is global and captures this counter, so only one counter can listen at a time.
        DVBeepHook = [this] { ++Beeps; };
    }
    // Cleared because the hook would otherwise call into a destroyed counter.
    ~BeepCounter() { DVBeepHook = nullptr; }
};

struct LabelledTable
{
    // Declaration order matters: Document creates Table, and Rows is bound to the grid of Table.
    TableTestDocument Document;
    TDVTableItemInfo *Table;
    TDVTableRows &Rows;
    LabelledTable(int rows, int cols) : Table(Document.AddTable(rows, cols)), Rows(*Table->Rows)
    {
        // Sound is switched on because the tests recognise a refused merge by its beep.
        Document.Style.UseSound = true;
        LabelCells(Rows);
    }
};

TEST(TableGridMergeTest, WholeTableNeedsEmptyLinesAllowed)
{
    BeepCounter beeps;
    LabelledTable t(2, 2);
    // The fourth argument allows rows or columns to end up with no cell of their own. Merging all
    // of a 2 x 2 grid leaves row 1 and column 1 without one, so false refuses it and true lets it
    // through.
    t.Rows.MergeCells(0, 0, false, false, 2, 2);
    EXPECT_EQ(beeps.Beeps, 1);
    EXPECT_EQ(GridShape(t.Rows), "1x1 1x1 | 1x1 1x1");

    GridUndoLog undo(t.Rows);
    t.Rows.MergeCells(0, 0, false, true, 2, 2);
    EXPECT_EQ(GridShape(t.Rows), "2x2 . | . .");
    EXPECT_EQ(GridTexts(t.Rows), "00+01+10+11 . | . .");
    EXPECT_TRUE(GridIsSound(t.Rows));
    // The removed cells wait in the record, out of any table.
    ASSERT_EQ(undo.Records.size(), 1u);

    undo.Undo();
    EXPECT_EQ(GridShape(t.Rows), "1x1 1x1 | 1x1 1x1");
    EXPECT_EQ(GridTexts(t.Rows), "00 01 | 10 11");
    EXPECT_TRUE(GridIsSound(t.Rows));
    // Back in its slot, the restored cell must also point to its table again.
    EXPECT_EQ(t.Rows.GetCell(1, 1)->GetTable(), t.Table);
}

TEST(TableGridMergeTest, ItemsOfEmptyCellsAreNotMoved)
{
    LabelledTable t(1, 3);
    // The middle cell still has an item, but one without text. Moving it would give "00++02"
    // instead of "00+02".
    t.Rows.GetCell(0, 1)->SetItemTextRaw(0, QByteArray());
    GridUndoLog undo(t.Rows);
    t.Rows.MergeCells(0, 0, false, true, 1, 3);
    EXPECT_EQ(GridTexts(t.Rows), "00+02 . .");
    undo.Undo();
    EXPECT_EQ(GridTexts(t.Rows), "00  02");
    EXPECT_TRUE(GridIsSound(t.Rows));
}

TEST(TableGridMergeTest, WithoutUndoTheOtherCellsAreFreed)
{
    LabelledTable t(2, 3);
    t.Rows.GetCell(0, 0)->BestWidth = 10;
    t.Rows.GetCell(0, 1)->BestWidth = 15;
    // The third argument adds up the best widths of the merged columns: 10 + 15 = 25. Empty lines
    // need not be allowed, since row 1 still has a cell in each column.
    t.Rows.MergeCells(0, 0, true, false, 1, 2);
    EXPECT_EQ(GridShape(t.Rows), "1x2 . 1x1 | 1x1 1x1 1x1");
    EXPECT_EQ(GridTexts(t.Rows), "00+01 . 02 | 10 11 12");
    EXPECT_EQ(t.Rows.GetCell(0, 0)->BestWidth, 25);
    EXPECT_TRUE(GridIsSound(t.Rows));
}

TEST(TableGridMergeTest, RefusedAndIgnoredMerges)
{
    struct Case
    {
        const char *Name;
        // RowCount and ColCount are the wanted span and may reach past the grid: 5 x 5 from (2, 2)
        // is clipped to the single last slot, which leaves nothing to merge.
        int Row, Col, RowCount, ColCount;
        bool AllowEmptyLines;
        // A refusal beeps once, while a request that would change nothing is silent. Both leave
        // the grid as it was.
        int Beeps;
    };
    // On a 3 x 3 grid whose (1, 1) spans two columns.
    const Case cases[] = {
        {"cuts a spanning cell", 0, 0, 2, 2, true, 1},
        {"columns 1 and 2 would lose their cells", 0, 1, 3, 2, false, 1},
        {"one slot", 1, 1, 1, 1, false, 0},
        {"already that span", 1, 1, 1, 2, false, 0},
        {"covered corner", 1, 2, 2, 1, true, 0},
        {"clipped to one slot", 2, 2, 5, 5, false, 0},
    };
    for (const Case &c : cases) {
        BeepCounter beeps;
        LabelledTable t(3, 3);
        // This merge has to succeed without a beep, because the counter is already running. It
        // makes 2 x 2 from (0, 0) end in the middle of the cell spanning columns 1 and 2.
        t.Rows.MergeCells(1, 1, false, false, 1, 2);
        const std::string before = GridTexts(t.Rows);
        t.Rows.MergeCells(c.Row, c.Col, false, c.AllowEmptyLines, c.RowCount, c.ColCount);
        EXPECT_EQ(GridTexts(t.Rows), before) << c.Name;
        EXPECT_EQ(beeps.Beeps, c.Beeps) << c.Name;
    }
}

TEST(TableGridMergeTest, CountClippedBelowOneIsAnError)
{
    LabelledTable t(2, 2);
    EXPECT_THROW(
        {
            try {
                t.Rows.MergeCells(0, 0, false, true, 2, 0);
            } catch (const EDocViewError &e) {
                EXPECT_STREQ(e.what(), "Parameters for cell merging are not correct");
                // Thrown on so that the outer check sees the exception once its text has been
                // compared.
                throw;
            }
        },
        EDocViewError);
    // A corner outside the grid is an error too, unlike a size that is merely too large.
    EXPECT_THROW(t.Rows.MergeCells(1, 5, false, true, 2, 2), EDocViewError);
    EXPECT_EQ(GridShape(t.Rows), "1x1 1x1 | 1x1 1x1");
}

TEST(TableGridMergeTest, ANestedTableBelongsToTheCellThatHoldsItAfterMergeAndUndo)
{
    LabelledTable t(1, 2);
    TDVTableCellData *right = t.Rows.GetCell(0, 1);
    auto owned = std::make_unique<TDVTableItemInfo>(1, 1, right);
    // The raw pointer is taken before ownership moves into the cell, because the unique_ptr is
    // empty afterwards.
    TDVTableItemInfo *nested = owned.get();
    right->AddItem(QByteArray(), std::move(owned));

    GridUndoLog undo(t.Rows);
    t.Rows.MergeCells(0, 0, false, true, 1, 2);
    // The right cell waits in the undo record; the table moved into the merged cell.
    EXPECT_EQ(nested->Rows->MainDVData, t.Rows.GetCell(0, 0));

    undo.Undo();
    EXPECT_EQ(nested->Rows->MainDVData, t.Rows.GetCell(0, 1));
    EXPECT_EQ(t.Rows.GetCell(0, 1), right);
}

} // namespace
} // namespace dv
