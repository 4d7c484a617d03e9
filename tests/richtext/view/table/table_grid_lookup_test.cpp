/*
 * Checks two read-only queries on a table grid: which cell covers a slot, and the preferred width
 * of a range of cells. The first resolves a slot hidden under a span to the cell that owns it and
 * reports that cell's position. The second combines pixel and percentage widths, with percentages
 * stored as negative numbers. Merges made beforehand supply the spans.
 */
#include "grid_shape.h"
#include "table_test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::GridShape;
using testing::TableTestDocument;

// 3 x 3 with a cell at (0, 0) spanning 2 x 2.
struct SpannedTable
{
    TableTestDocument Document;
    TDVTableItemInfo *Table = Document.AddTable(3, 3);
    TDVTableRows &Rows = *Table->Rows;
    SpannedTable() { Rows.MergeCells(0, 0, false, true, 2, 2); }
};

TEST(TableGridLookupTest, CoveringCellOfEverySlot)
{
    SpannedTable t;
    ASSERT_EQ(GridShape(t.Rows), "2x2 . 1x1 | . . 1x1 | 1x1 1x1 1x1");
    struct Case
    {
        int Row, Col, CellRow, CellCol;
    };
    // The first four cases are the slots of the 2 x 2 span, which all lead to (0, 0). The last two
    // lie just outside it, to the right and below, and lead to themselves.
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 2}, {2, 1, 2, 1}};
    for (const Case &c : cases) {
        // Starting at -1, which is no valid index, makes a result that was never written fail the
        // checks.
        int row = -1;
        int col = -1;
        const TDVTableCellData *cell = t.Rows.GetCoveringCell(c.Row, c.Col, row, col);
        EXPECT_EQ(cell, t.Rows.GetCell(c.CellRow, c.CellCol)) << c.Row << "," << c.Col;
        EXPECT_EQ(row, c.CellRow) << c.Row << "," << c.Col;
        EXPECT_EQ(col, c.CellCol) << c.Row << "," << c.Col;
    }
}

TEST(TableGridLookupTest, CoveringCellTwoRowsUpAndOneColumnLeft)
{
    TableTestDocument document;
    TDVTableRows &rows = *document.AddTable(4, 3)->Rows;
    // The span covers rows 1 to 3 and columns 0 to 1. Slot (3, 1) is its far corner, so the search
    // has to go up and left at once, and past more than one covered slot.
    rows.MergeCells(1, 0, false, true, 3, 2);
    int row = -1;
    int col = -1;
    EXPECT_EQ(rows.GetCoveringCell(3, 1, row, col), rows.GetCell(1, 0));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
}

TEST(TableGridLookupTest, RangeBestWidth)
{
    struct Case
    {
        // Named by row and column. A positive value is in pixels, a negative one a percentage, and
        // zero sets no width.
        TDVHTMLLength W00, W01, W10, W11;
        TDVHTMLLength Expected;
    };
    const Case cases[] = {
        {30, 40, 10, 20, 70},    // widest pixel sum
        {30, -20, 10, 20, -20},  // a percentage drops the pixels of its row and wins
        {-10, -20, 50, 50, -30}, // percentages add up
        {-10, 5, -40, 0, -40},   // the largest percentage across rows
        {0, 0, 0, 0, 0},
    };
    // Each row is summed on its own, then the rows are compared. For -10, -20 over 50, 50 the rows
    // give -30 and 100 pixels, and the percentage wins although the pixel sum is larger.
    for (const Case &c : cases) {
        TableTestDocument document;
        TDVTableRows &rows = *document.AddTable(2, 3)->Rows;
        rows.GetCell(0, 0)->BestWidth = c.W00;
        rows.GetCell(0, 1)->BestWidth = c.W01;
        rows.GetCell(1, 0)->BestWidth = c.W10;
        rows.GetCell(1, 1)->BestWidth = c.W11;
        // A width this large would show in the result if the query read past column 1.
        rows.GetCell(0, 2)->BestWidth = 500; // outside the range
        EXPECT_EQ(rows.GetRangeBestWidth(0, 0, 2, 2), c.Expected) << c.W00 << " " << c.W01;
    }
}

} // namespace
} // namespace dv
