/*
 * Checks inserting and deleting rows and columns in a grid with spanning cells. Each test labels
 * the cells by row and column, changes the grid and compares it as two strings: the spans from
 * GridShape and the item texts from GridTexts. Where a GridUndoLog is attached, the change is then
 * undone and the grid compared with its earlier state. The log has to be attached before the
 * change, since the undo works from what it recorded.
 */
#include "grid_shape.h"
#include "grid_undo_log.h"
#include "table_test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::GridIsSound;
using testing::GridShape;
using testing::GridTexts;
using testing::GridUndoLog;
using testing::LabelCells;
using testing::TableTestDocument;

// A labelled grid; with spanRows > 1 the cell at (0, 1) spans that many rows.
struct TableGrid
{
    // Declared before Rows because members are initialised in this order and Rows refers to a
    // table that Document creates.
    TableTestDocument Document;
    TDVTableRows &Rows;
    TableGrid(int rows, int cols, int spanRows = 1) : Rows(*Document.AddTable(rows, cols)->Rows)
    {
        LabelCells(Rows);
        if (spanRows > 1)
            Rows.MergeCells(0, 1, false, true, spanRows, 1);
    }
};

// Passes only if the operation throws EDocViewError with exactly this message; an exception of
// another type is not caught here and fails the calling test.
void ExpectIndexError(const std::function<void()> &operation)
{
    try {
        operation();
        ADD_FAILURE() << "no error";
    } catch (const EDocViewError &e) {
        EXPECT_STREQ(e.what(), "Invalid row or column index");
    }
}

TEST(TableGridLinesTest, InsertRowsThroughAndBesideASpan)
{
    struct Case
    {
        // Row is the index the first new row gets, so 3 appends to three rows. CopyFrom is the row
        // to copy from, or -1 for none.
        int Row, Count, CopyFrom;
        const char *Shape;
        const char *Texts;
    };
    // 3 x 3, (0, 1) spans the three rows.
    const Case cases[] = {
        {1, 1, -1, "1x1 4x1 1x1 | 1x1 . 1x1 | 1x1 . 1x1 | 1x1 . 1x1", "00 01+11+21 02 |  .  | 10 . 12 | 20 . 22"},
        {0, 2, -1, "1x1 1x1 1x1 | 1x1 1x1 1x1 | 1x1 3x1 1x1 | 1x1 . 1x1 | 1x1 . 1x1",
         "   |    | 00 01+11+21 02 | 10 . 12 | 20 . 22"},
        {3, 1, -1, "1x1 3x1 1x1 | 1x1 . 1x1 | 1x1 . 1x1 | 1x1 1x1 1x1", "00 01+11+21 02 | 10 . 12 | 20 . 22 |   "},
    };
    // A row inserted inside the span stretches it, as 3x1 becomes 4x1 at row 1. At row 0 or row 3
    // the new rows lie outside the span, which keeps its three rows.
    for (const Case &c : cases) {
        TableGrid g(3, 3, 3);
        GridUndoLog undo(g.Rows);
        const std::string before = GridTexts(g.Rows);
        g.Rows.InsertRows(c.Row, c.Count, false, c.CopyFrom);
        EXPECT_EQ(GridShape(g.Rows), c.Shape) << c.Row;
        EXPECT_EQ(GridTexts(g.Rows), c.Texts) << c.Row;
        EXPECT_TRUE(GridIsSound(g.Rows)) << c.Row;
        // However many changes an insertion records, they lie between one opening entry at the
        // front and a closing entry at the back.
        EXPECT_EQ(undo.Log.front(), "open");
        EXPECT_EQ(undo.Log.back(), "close");
        undo.Undo();
        EXPECT_EQ(GridTexts(g.Rows), before) << c.Row;
        EXPECT_TRUE(GridIsSound(g.Rows)) << c.Row;
    }
}

TEST(TableGridLinesTest, InsertedRowsCopyAttributesAndSpansOfTheSourceRow)
{
    TableGrid g(2, 3);
    g.Rows.MergeCells(1, 0, false, false, 1, 2);
    TDVTableCellData *source = g.Rows.GetCell(1, 0);
    source->Color = bv::clRed;
    source->BestHeight = 60;
    GridUndoLog undo(g.Rows);
    // Two copies of row 1 go in before it, so the source moves to row 3. With the third argument
    // true its height is shared among the three rows: 60 / 3 = 20.
    g.Rows.InsertRows(1, 2, true, 1);
    EXPECT_EQ(GridShape(g.Rows), "1x1 1x1 1x1 | 1x2 . 1x1 | 1x2 . 1x1 | 1x2 . 1x1");
    EXPECT_TRUE(GridIsSound(g.Rows));
    // The source (now row 3) keeps a third of its height; the new cells take its attributes.
    EXPECT_EQ(g.Rows.GetCell(3, 0)->BestHeight, 20);
    for (int r : {1, 2}) {
        EXPECT_EQ(g.Rows.GetCell(r, 0)->Color, bv::clRed) << r;
        EXPECT_EQ(g.Rows.GetCell(r, 0)->BestHeight, 20) << r;
        // The source row's last cell was given no colour, so each copy takes its attributes from
        // the cell in its own column and not from the first one.
        EXPECT_EQ(g.Rows.GetCell(r, 2)->Color, bv::clNone) << r;
    }
    undo.Undo();
    EXPECT_EQ(GridShape(g.Rows), "1x1 1x1 1x1 | 1x2 . 1x1");
    EXPECT_EQ(g.Rows.GetCell(1, 0)->BestHeight, 60);
}

TEST(TableGridLinesTest, InsertColsThroughASpanAndCopyingASpanningColumn)
{
    TableGrid g(3, 2, 2);
    ASSERT_EQ(GridShape(g.Rows), "1x1 2x1 | 1x1 . | 1x1 1x1");
    GridUndoLog undo(g.Rows);
    // Column 1 holds a cell spanning rows 0 and 1: new columns copy it with its row span.
    g.Rows.InsertCols(2, 2, false, 1);
    // Both copies repeat the 2x1 span, and their slots in row 1 are covered like the source's.
    EXPECT_EQ(GridShape(g.Rows), "1x1 2x1 2x1 2x1 | 1x1 . . . | 1x1 1x1 1x1 1x1");
    EXPECT_TRUE(GridIsSound(g.Rows));
    undo.Undo();
    EXPECT_EQ(GridShape(g.Rows), "1x1 2x1 | 1x1 . | 1x1 1x1");

    // The log is still attached, so this merge is recorded too. It makes the bottom row one 1x2
    // cell for the next insertion to cut through.
    g.Rows.MergeCells(2, 0, false, false, 1, 2);
    g.Rows.InsertCols(1, 1, false, -1);
    // Inserting at column 1 widens the bottom cell from 1x2 to 1x3. The 2x1 cell starts at column
    // 1, so it moves right unchanged.
    EXPECT_EQ(GridShape(g.Rows), "1x1 1x1 2x1 | 1x1 1x1 . | 1x3 . .");
    EXPECT_EQ(GridTexts(g.Rows), "00  01+11 | 10  . | 20+21 . .");
    EXPECT_TRUE(GridIsSound(g.Rows));
    // Undoes the merge as well.
    undo.Undo();
    EXPECT_EQ(GridShape(g.Rows), "1x1 2x1 | 1x1 . | 1x1 1x1");
    EXPECT_EQ(GridTexts(g.Rows), "00 01+11 | 10 . | 20 21");
}

TEST(TableGridLinesTest, DeleteRowsOfASpan)
{
    struct Case
    {
        // Count may reach past the last row: 5 rows from row 2 of a four-row grid delete rows 2
        // and 3.
        int Row, Count;
        const char *Shape;
        const char *Texts;
    };
    // 4 x 2, (0, 1) spans rows 0 to 2.
    const Case cases[] = {
        {1, 1, "1x1 2x1 | 1x1 . | 1x1 1x1", "00 01+11+21 | 20 . | 30 31"},
        {0, 1, "1x1 2x1 | 1x1 . | 1x1 1x1", "10  | 20 . | 30 31"},
        {2, 5, "1x1 2x1 | 1x1 .", "00 01+11+21 | 10 ."},
    };
    for (const Case &c : cases) {
        TableGrid g(4, 2, 3);
        GridUndoLog undo(g.Rows);
        const std::string before = GridTexts(g.Rows);
        // Losing a middle row shrinks the span from 3 to 2 and keeps its text. Losing its first
        // row removes the cell that held "01+11+21", so an empty cell with a span of 2 takes over
        // in the next row.
        g.Rows.DeleteRows(c.Row, c.Count, false);
        EXPECT_EQ(GridShape(g.Rows), c.Shape) << c.Row;
        EXPECT_EQ(GridTexts(g.Rows), c.Texts) << c.Row;
        EXPECT_TRUE(GridIsSound(g.Rows)) << c.Row;
        undo.Undo();
        EXPECT_EQ(GridTexts(g.Rows), before) << c.Row;
        EXPECT_TRUE(GridIsSound(g.Rows)) << c.Row;
    }
}

TEST(TableGridLinesTest, DeletingTheFirstRowOfASpanScalesTheSplitHeight)
{
    TableGrid g(3, 2, 3);
    g.Rows.GetCell(0, 1)->BestHeight = 90;
    // With the last argument true, the cell that takes over the span gets the height of the rows
    // left: 90 * 2 / 3 = 60.
    g.Rows.DeleteRows(0, 1, true);
    EXPECT_EQ(GridShape(g.Rows), "1x1 2x1 | 1x1 .");
    EXPECT_EQ(g.Rows.GetCell(0, 1)->BestHeight, 60);
}

TEST(TableGridLinesTest, DeleteColsKeepsTheCellsForUndoInOrder)
{
    TableGrid g(3, 4);
    // The two merges put covered slots among the deleted columns: (1, 1) under the upper span, (2,
    // 1) and (2, 2) under the lower one.
    g.Rows.MergeCells(0, 1, false, true, 2, 1);
    g.Rows.MergeCells(2, 0, false, true, 1, 3);
    const std::string before = GridTexts(g.Rows);
    ASSERT_EQ(GridShape(g.Rows), "1x1 2x1 1x1 1x1 | 1x1 . 1x1 1x1 | 1x3 . . 1x1");
    GridUndoLog undo(g.Rows);
    g.Rows.DeleteCols(1, 2, false);
    // The 1x3 cell loses two of its three columns and ends as 1x1, with its items still in place
    // because it starts in column 0.
    EXPECT_EQ(GridShape(g.Rows), "1x1 1x1 | 1x1 1x1 | 1x1 1x1");
    EXPECT_EQ(GridTexts(g.Rows), "00 03 | 10 13 | 20+21+22 23");
    EXPECT_TRUE(GridIsSound(g.Rows));
    // Row by row, last deleted column first, empty slots included.
    ASSERT_EQ(undo.Records.size(), 1u);
    const TDVKeptCells &kept = undo.KeptCells(undo.Records[0].get());
    // Three rows times two deleted columns. A covered slot is kept as null, such as kept[3] for
    // (1, 1), so that position alone tells where each cell goes back.
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(kept[0]->GetItemTextRaw(0), "02");
    EXPECT_EQ(kept[1]->GetItemTextRaw(0), "01");
    EXPECT_EQ(kept[2]->GetItemTextRaw(0), "12");
    EXPECT_EQ(kept[3], nullptr);
    EXPECT_EQ(kept[0]->UndoHolder(), undo.Records[0].get());
    EXPECT_EQ(kept[0]->GetTable(), nullptr);
    undo.Undo();
    EXPECT_EQ(GridTexts(g.Rows), before);
    EXPECT_TRUE(GridIsSound(g.Rows));
}

TEST(TableGridLinesTest, BadIndexesChangeNothing)
{
    // In a 3 x 3 grid an insertion index may be 3, one past the end, but a source index may not,
    // and -1 is valid only as a source. A count above the grid's size is refused from index 0,
    // where it would delete everything.
    TableGrid g(3, 3);
    const std::string before = GridTexts(g.Rows);
    ExpectIndexError([&] { g.Rows.InsertRows(4, 1, false, -1); });
    ExpectIndexError([&] { g.Rows.InsertRows(0, 1, false, 3); });
    ExpectIndexError([&] { g.Rows.InsertCols(-1, 1, false, -1); });
    ExpectIndexError([&] { g.Rows.InsertCols(0, 1, false, -2); });
    ExpectIndexError([&] { g.Rows.DeleteRows(3, 1, false); });
    ExpectIndexError([&] { g.Rows.DeleteRows(0, 0, false); });
    ExpectIndexError([&] { g.Rows.DeleteRows(0, 4, false); });
    ExpectIndexError([&] { g.Rows.DeleteCols(0, 4, false); });
    ExpectIndexError([&] { g.Rows.DeleteCols(-1, 1, false); });
    EXPECT_EQ(GridTexts(g.Rows), before);
    // From row 1 the same count deletes to the end.
    g.Rows.DeleteRows(1, 4, false);
    EXPECT_EQ(GridTexts(g.Rows), "00 01 02");
}

} // namespace
} // namespace dv
