#include "table_test_document.h"

#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace dv {
namespace {

using testing::TableTestDocument;
using Widths = std::vector<int32_t>;

// Default table metrics: padding 1, cell spacing 2, border spacing 2, no borders. Horizontal room outside
// the columns' content for n columns: (n - 1) x 2 + 2 x 2 of spacing and n x 2 of padding.
class TableLayoutTest : public ::testing::Test
{
protected:
    TableTestDocument Document;

    // A paragraph style whose left indent makes an empty cell need minWidth pixels.
    int ParaOfMinWidth(int minWidth)
    {
        TParaInfo *para = Document.Style.ParaStyles().Add();
        para->LeftIndent = minWidth;
        return Document.Style.ParaStyles().Count() - 1;
    }
    void SetMinWidth(TDVTableItemInfo &table, int row, int col, int minWidth)
    {
        table.GetCell(row, col)->GetItem(0)->ParaNo = ParaOfMinWidth(minWidth);
    }
    void LayOut(TDVTableItemInfo &table, int available, bool force = false)
    {
        table.UpdateLayout(available, table.FormattingInfo, &Document.Canvas, force, false);
    }
    static int SumOf(const TDVIntegerList &list)
    {
        return std::accumulate(list.Values().begin(), list.Values().end(), 0);
    }
};

TEST_F(TableLayoutTest, TableWithoutRowsOrColumnsIsItsFrame)
{
    for (auto [rows, cols] : {std::pair{0, 0}, std::pair{2, 0}}) {
        TDVTableItemInfo *table = Document.AddTable(rows, cols);
        table->BorderWidth = 3;
        table->BorderHSpacing = 2;
        table->BorderVSpacing = 4;
        LayOut(*table, 300);
        EXPECT_EQ(table->GetWidth(), 10) << rows << "x" << cols;
        EXPECT_EQ(table->GetHeight(), 14) << rows << "x" << cols;
        EXPECT_EQ(table->GetMinWidth(nullptr, &Document.Canvas, nullptr), 10) << rows << "x" << cols;
    }
}

TEST_F(TableLayoutTest, AutomaticTableFillsTheLineAndFreeColumnsShareIt)
{
    // Three empty columns need 10 each; content = 201 - 8 - 6 = 187, surplus 157 shared 52, 52, 53.
    TDVTableItemInfo *table = Document.AddTable(1, 3);
    LayOut(*table, 201);
    EXPECT_EQ(table->GetWidth(), 201);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{62, 62, 63}));
    EXPECT_EQ(table->FormattingInfo.ColStarts.Values(), (Widths{2, 68, 134}));
    EXPECT_EQ(table->GetCell(0, 2)->Left, 134);
    EXPECT_EQ(table->GetCell(0, 2)->Width, 65);
    // The cell's content is formatted at its box width.
    EXPECT_EQ(table->GetCell(0, 2)->GetWidth(), 63);
    EXPECT_GT(table->GetCell(0, 2)->DocumentHeight, 0);
    // Narrower than the table's minimal width: the table takes its minimal width (3 x 10 + 14).
    LayOut(*table, 20);
    EXPECT_EQ(table->GetWidth(), 44);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{10, 10, 10}));
}

TEST_F(TableLayoutTest, PixelWideColumnsMakeTheTableExactlyAsWideAsThey)
{
    TDVTableItemInfo *table = Document.AddTable(2, 3);
    const int widths[] = {40, 50, 60};
    for (int c = 0; c < 3; ++c)
        table->GetCell(1, c)->BestWidth = widths[c];
    for (int available : {100, 500}) {
        LayOut(*table, available, true);
        EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{40, 50, 60})) << available;
        EXPECT_EQ(table->GetWidth(), 8 + 6 + 150) << available;
    }
    EXPECT_TRUE(table->AllColumnsFixed());
    // A column with a percentage, or one without a pixel width, ends the fixed mode.
    table->GetCell(0, 1)->BestWidth = -10;
    EXPECT_FALSE(table->AllColumnsFixed());
    table->GetCell(0, 1)->BestWidth = 0;
    table->GetCell(1, 2)->BestWidth = 0;
    EXPECT_FALSE(table->AllColumnsFixed());
}

TEST_F(TableLayoutTest, TargetWidthFromTheTablesBestWidth)
{
    struct Case
    {
        int BestWidth, Available, Width;
    };
    // A percentage of the available width is truncated; pixels are taken as they are.
    const Case cases[] = {{-50, 501, 250}, {-100, 333, 333}, {120, 500, 120}, {120, 50, 120}};
    TDVTableItemInfo *table = Document.AddTable(1, 2);
    for (const Case &c : cases) {
        table->BestWidth = c.BestWidth;
        LayOut(*table, c.Available, true);
        EXPECT_EQ(table->GetWidth(), c.Width) << c.BestWidth << " of " << c.Available;
        // The columns fill the content width: width - 6 of spacing - 4 of padding.
        EXPECT_EQ(SumOf(table->FormattingInfo.ColWidths), c.Width - 10) << c.BestWidth;
    }
}

TEST_F(TableLayoutTest, PercentageColumnsGetWhatTheyAskWithinTheSurplus)
{
    struct Case
    {
        std::vector<int> Percents;
        Widths Expected;
    };
    // Available 200. Three columns: space 192, content 186; 30 % asks 57 - 2 = 55, 80 % asks 151.
    // Two columns: space 194, content 190; 30 % asks 56, 10 % asks 17.
    const Case cases[] = {
        {{-30, -30, 0}, {55, 55, 76}}, // exactly the request, the free column takes the rest
        {{-80, -80, 0}, {88, 88, 10}}, // too much: shared in proportion, the free column keeps its minimum
        {{-30, -10}, {146, 44}},       // all percentages: the rest shared in proportion to the requests
    };
    for (const Case &c : cases) {
        TDVTableItemInfo *table = Document.AddTable(1, static_cast<int>(c.Percents.size()));
        for (size_t col = 0; col < c.Percents.size(); ++col)
            table->GetCell(0, static_cast<int>(col))->BestWidth = c.Percents[col];
        LayOut(*table, 200);
        EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), c.Expected) << c.Percents[0] << "," << c.Percents[1];
        EXPECT_EQ(table->GetWidth(), 200);
    }
}

TEST_F(TableLayoutTest, ContentWiderThanTheTargetWidensTheTable)
{
    TDVTableItemInfo *table = Document.AddTable(1, 3);
    for (int c = 0; c < 3; ++c)
        SetMinWidth(*table, 0, c, 40);
    table->BestWidth = 50;
    LayOut(*table, 300);
    // Content 50 - 14 = 36 against 120 needed: the table grows by the shortage.
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{40, 40, 40}));
    EXPECT_EQ(table->GetWidth(), 134);
    EXPECT_EQ(table->GetMinWidth(nullptr, &Document.Canvas, nullptr), 134);
}

TEST_F(TableLayoutTest, PixelRequestsNeverPushColumnsPastTheContentWidth)
{
    // Minimal widths 50 and 40, pixel widths 60 and 41, content 91: handing out the surplus in proportion to
    // the requests alone would leave the second column 3 pixels short of its minimum.
    TDVTableItemInfo *table = Document.AddTable(1, 2);
    SetMinWidth(*table, 0, 0, 50);
    SetMinWidth(*table, 0, 1, 40);
    table->GetCell(0, 0)->BestWidth = 60;
    table->GetCell(0, 1)->BestWidth = 41;
    table->BestWidth = 101;
    LayOut(*table, 300);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{51, 40}));
    EXPECT_EQ(table->GetWidth(), 101);
    const TDVTableCellData &last = *table->GetCell(0, 1);
    EXPECT_LE(last.Left + last.Width, table->GetWidth());
}

TEST_F(TableLayoutTest, SpanningCellWidensItsColumnsInEqualShares)
{
    // Row 0: one cell over both columns needing 100; row 1: two cells of 10 and 30.
    TDVTableItemInfo *table = Document.AddTable(2, 2);
    table->Rows->MergeCells(0, 0, false, true, 1, 2);
    SetMinWidth(*table, 0, 0, 100);
    SetMinWidth(*table, 1, 0, 10);
    SetMinWidth(*table, 1, 1, 30);
    // The span needs 100 + 2 x padding = 102 and holds -2 + (10 + 4) + (30 + 4) = 46: the weights 12 and
    // 32 are raised to equal shares of 50, so both columns grow to 48 (and then hold -2 + 52 + 52 = 102).
    EXPECT_EQ(table->GetMinWidth(nullptr, &Document.Canvas, nullptr), 48 + 48 + 4 + 6);
    LayOut(*table, 20);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), (Widths{48, 48}));
    const TDVTableCellData &span = *table->GetCell(0, 0);
    EXPECT_EQ(span.Left, 2);
    EXPECT_EQ(span.Width, 102);
}

TEST_F(TableLayoutTest, SpanningCellsWithAWidthWidenTheColumnsTheySpan)
{
    struct Case
    {
        int SpanBestWidth;
        Widths Expected;
    };
    // Row 0: a cell over columns 0 and 1; row 1: three cells. Available 200: space 192, content 186.
    // 50 % of 192 is 96 with the padding: the spanned columns share 96 - 26 in proportion to their widths
    // and the free column takes the rest. 100 pixels likewise ask for 102 with the padding.
    const Case cases[] = {{-50, {45, 45, 96}}, {100, {48, 48, 90}}};
    for (const Case &c : cases) {
        TDVTableItemInfo *table = Document.AddTable(2, 3);
        table->Rows->MergeCells(0, 0, false, true, 1, 2);
        table->GetCell(0, 0)->BestWidth = c.SpanBestWidth;
        LayOut(*table, 200);
        EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), c.Expected) << c.SpanBestWidth;
        EXPECT_EQ(table->GetWidth(), 200) << c.SpanBestWidth;
        EXPECT_EQ(table->GetCell(0, 0)->Width, c.SpanBestWidth > 0 ? c.SpanBestWidth + 2 : 96) << c.SpanBestWidth;
    }
}

TEST_F(TableLayoutTest, RowsTakeTheirTallestCellAndSpansGrowThem)
{
    TDVTableItemInfo *table = Document.AddTable(3, 2);
    LayOut(*table, 200);
    const int line = table->GetCell(0, 0)->DocumentHeight;
    ASSERT_GT(line, 0);
    EXPECT_EQ(table->FormattingInfo.RowHeights.Values(), (Widths{line, line, line}));
    // Height: 3 rows of 2 x padding, 2 x border spacing, 2 cell spacings.
    EXPECT_EQ(table->GetHeight(), 3 * line + 6 + 4 + 4);
    EXPECT_EQ(table->FormattingInfo.RowStarts.Values(), (Widths{2, 4 + line + 2, 4 + 2 * (line + 2) + 2}));

    // Column 1: one cell over rows 1 and 2 that needs 100; rows 1 and 2 both end cells of their own in
    // column 0, so both grow in proportion to their heights.
    table->Rows->MergeCells(1, 1, false, true, 2, 1);
    table->GetCell(1, 1)->BestHeight = 100;
    table->GetCell(0, 1)->BestHeight = 2 * line;
    LayOut(*table, 200, true);
    // The span holds -2 + 2 x (line + 4) and needs 100 + 2: a shortage of 96 - 2 x line.
    const int shortage = 96 - 2 * line;
    EXPECT_EQ(table->FormattingInfo.RowHeights.Values(),
              (Widths{2 * line, line + shortage / 2, line + shortage - shortage / 2}));
    const TDVTableCellData &span = *table->GetCell(1, 1);
    EXPECT_EQ(span.Height, 102);
    EXPECT_EQ(span.Top, table->FormattingInfo.RowStarts[1]);
    EXPECT_EQ(table->GetHeight(), SumOf(table->FormattingInfo.RowHeights) + 14);
    EXPECT_EQ(table->GetRowTop(2), table->FormattingInfo.RowStarts[2]);
    EXPECT_EQ(table->GetRowTop(3), table->GetHeight());
}

TEST_F(TableLayoutTest, RowWithoutContentHeightIsTenHigh)
{
    TDVTableItemInfo *table = Document.AddTable(2, 1);
    table->GetCell(1, 0)->Clear();
    LayOut(*table, 100);
    EXPECT_EQ(table->FormattingInfo.RowHeights[1], 10);
}

TEST_F(TableLayoutTest, LayoutAtAnUnchangedWidthRunsOnlyWhenForcedOrResized)
{
    TDVTableItemInfo *table = Document.AddTable(1, 2);
    LayOut(*table, 200);
    const Widths before = table->FormattingInfo.ColWidths.Values();
    table->GetCell(0, 0)->BestWidth = -80;
    LayOut(*table, 200);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), before);
    LayOut(*table, 200, true);
    EXPECT_NE(table->FormattingInfo.ColWidths.Values(), before);

    // The size hook lays out again after a property change, and answers no descent or shift.
    table->GetCell(0, 0)->BestWidth = 0;
    TDVDrawLineInfo drawItem;
    int descent = 7;
    int shift = 7;
    table->UpdateSize(200, drawItem, 0, 0, descent, shift, nullptr, &Document, &Document.Canvas, false);
    EXPECT_NE(table->FormattingInfo.ColWidths.Values(), before);
    table->State |= dvtsSizeChanged;
    table->UpdateSize(200, drawItem, 0, 0, descent, shift, nullptr, &Document, &Document.Canvas, false);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), before);
    EXPECT_EQ(table->State & dvtsSizeChanged, 0);
    EXPECT_EQ(descent, 0);
    EXPECT_EQ(shift, 0);
}

TEST_F(TableLayoutTest, FormattingForAPrinterLeavesTheScreenLayoutAlone)
{
    // A printed copy of the document shares the table item and formats it at the printer's width.
    TDVTableItemInfo *table = Document.AddTable(1, 2);
    LayOut(*table, 200);
    const Widths before = table->FormattingInfo.ColWidths.Values();
    const int cellWidth = table->GetCell(0, 1)->Width;
    TDVDrawLineInfo drawItem;
    int descent = 7;
    int shift = 7;
    table->UpdateSize(1600, drawItem, 1, 0, descent, shift, nullptr, &Document, &Document.Canvas, true);
    EXPECT_EQ(table->FormattingInfo.ColWidths.Values(), before);
    EXPECT_EQ(table->GetWidth(), 200);
    EXPECT_EQ(table->GetCell(0, 1)->Width, cellWidth);
    EXPECT_EQ(std::pair(descent, shift), std::pair(0, 0));
}

TEST_F(TableLayoutTest, HitTestFindsTheCoveringCellInsideItsBoxEdge)
{
    TDVTableItemInfo *table = Document.AddTable(2, 2);
    table->Rows->MergeCells(0, 0, false, true, 2, 1);
    LayOut(*table, 200);
    const TDVTableCellData &span = *table->GetCell(0, 0);
    const TDVTableCellData &lower = *table->GetCell(1, 1);
    struct Case
    {
        int X, Y;
        bool Found;
        int Row, Col;
    };
    const Case cases[] = {
        {span.Left + 1, span.Top + span.Height - 2, true, 0, 0}, // lower part of the spanning cell
        {span.Left, span.Top + 5, false, 0, 0},                  // its 1-pixel edge
        {lower.Left + 5, lower.Top + 1, true, 1, 1},
        {lower.Left + lower.Width - 1, lower.Top + 5, false, 1, 1},
        {0, 0, false, -1, -1}, // the table's border
    };
    for (const Case &c : cases) {
        int row = -1;
        int col = -1;
        EXPECT_EQ(table->FindCellAt(c.X, c.Y, row, col), c.Found) << c.X << "," << c.Y;
        if (c.Found) {
            EXPECT_EQ(std::pair(row, col), std::pair(c.Row, c.Col)) << c.X << "," << c.Y;
        }
        row = col = -1;
        EXPECT_EQ(table->GetCellAt(c.X, c.Y, row, col), c.Found) << c.X << "," << c.Y;
        if (c.Found) {
            EXPECT_EQ(std::pair(table->HitRow, table->HitCol), std::pair(c.Row, c.Col)) << c.X << "," << c.Y;
        }
    }
}

} // namespace
} // namespace dv
