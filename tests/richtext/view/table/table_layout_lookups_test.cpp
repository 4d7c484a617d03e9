#include "table_test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TableTestDocument;

TEST(TableLayoutLookupsTest, PercentColumnsAndEmptyColumns)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(3, 3);
    table->Rows->MergeCells(0, 1, false, true, 3, 2);
    TDVTableCellData *span = table->GetCell(0, 1);

    // A spanning percentage cell makes only its last column a percentage column; its own slot does not.
    span->BestWidth = -40;
    EXPECT_FALSE(table->Rows->IsPercentColumn(0));
    EXPECT_FALSE(table->Rows->IsPercentColumn(1));
    EXPECT_TRUE(table->Rows->IsPercentColumn(2));
    table->GetCell(1, 0)->BestWidth = -10;
    EXPECT_TRUE(table->Rows->IsPercentColumn(0));

    // Columns 1 and 2 hold no cell of their own but the span's: column 2 is empty.
    EXPECT_TRUE(table->Rows->HasEmptyColumn());
    EXPECT_FALSE(document.AddTable(2, 2)->Rows->HasEmptyColumn());
}

TEST(TableLayoutLookupsTest, ColumnAndRowSizesIgnoreSpanningCells)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(3, 2);
    table->Rows->MergeCells(0, 0, false, true, 1, 2);
    table->GetCell(0, 0)->BestWidth = 500;
    table->GetCell(0, 0)->BestHeight = 70;
    table->GetCell(1, 0)->BestWidth = 30;
    table->GetCell(2, 0)->BestWidth = 45;
    table->GetCell(1, 1)->BestWidth = 20;
    table->GetCell(2, 1)->BestWidth = -25;
    table->GetCell(1, 1)->BestHeight = 12;
    EXPECT_EQ(table->Rows->GetColPixelWidth(0), 45);
    // One percentage among the column's cells cancels its pixel width.
    EXPECT_EQ(table->Rows->GetColPixelWidth(1), 0);
    EXPECT_EQ(table->Rows->GetColPercentWidth(1, 200), 50);
    EXPECT_EQ(table->Rows->GetColPercentWidth(0, 200), 0);
    EXPECT_EQ(table->Rows->GetRowMaxBestHeight(0), 70);
    EXPECT_EQ(table->Rows->GetRowMaxBestHeight(1), 12);
    table->Rows->MergeCells(1, 1, false, true, 2, 1);
    EXPECT_EQ(table->Rows->GetRowMaxBestHeight(1), 0);
    // Row 1's own cells end in a span of rows 1..2; row 0 lies before it.
    EXPECT_TRUE(table->Rows->GetRow(1)->HasCellEndingIn(1, 1, 2));
    EXPECT_FALSE(table->Rows->GetRow(1)->HasCellEndingIn(1, 1, 0));
    EXPECT_FALSE(table->Rows->GetRow(0)->HasCellEndingIn(0, 1, 2));
}

} // namespace
} // namespace dv
