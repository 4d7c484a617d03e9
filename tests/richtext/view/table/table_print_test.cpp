#include "../print/print_test_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_page_split.h"
#include "richtext/view/table/table_print_cell.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::NormalStyle;

// A view holding a table of rowCount x 2 cells between two paragraphs, printed at two device pixels per
// screen pixel. Every cell holds a word but the last one, which stays empty.
class TablePrintTest : public dv_test::PrintFixture
{
protected:
    TDVTableItemInfo &AddTable(int rowCount)
    {
        Data().AddTextItem("Before the table", NormalStyle, 0);
        auto owned = std::make_unique<TDVTableItemInfo>(rowCount, 2, &Data());
        TDVTableItemInfo &table = *owned;
        table.CellPadding = 3;
        table.BorderWidth = 1;
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < 2; ++c)
                if (r != rowCount - 1 || c != 1) {
                    TDVTableCellData &cell = *table.GetCell(r, c);
                    cell.Clear();
                    cell.AddTextItem("Cell " + QByteArray::number(r) + QByteArray::number(c), NormalStyle, 0);
                }
        TableItemNo = Data().GetItemCount();
        Data().AddItem(QByteArray(), std::move(owned));
        Data().AddTextItem("After the table", NormalStyle, 0);
        return table;
    }
    // The table's draw item in the printed document.
    TDVTablePrintInfo *PrintedTable()
    {
        for (int d = 0; d < Main().DrawItemCount(); ++d)
            if (Main().DrawItem(d).ItemNo == TableItemNo)
                return dynamic_cast<TDVTablePrintInfo *>(&Main().DrawItem(d));
        return nullptr;
    }

    int TableItemNo = -1;
};

TEST_F(TablePrintTest, PrintedLayoutIsInPrinterPixelsAndLeavesTheScreenLayoutAlone)
{
    TDVTableItemInfo &table = AddTable(3);
    Show(320, 200);
    View->Format();
    const std::vector<int> screenColumns = table.FormattingInfo.ColStarts.Values();
    const std::vector<int> screenRows = table.FormattingInfo.RowStarts.Values();
    const int screenCellWidth = table.GetCell(0, 1)->Width;
    const int screenDocumentHeight = table.GetCell(0, 0)->DocumentHeight;
    for (int r = 0; r < 3; ++r)
        table.GetCell(r, 1)->Color = bv::clYellow;

    ASSERT_TRUE(FormatPages());
    TDVTablePrintInfo *print = PrintedTable();
    ASSERT_NE(print, nullptr);
    const TDVTableItemFormattingInfo &f = print->PrintFormatting;
    // The draw item has the printed size, not the screen size scaled.
    EXPECT_EQ(print->Width, f.Width);
    EXPECT_EQ(print->Height, f.Height);
    EXPECT_GT(f.Width, 2 * table.GetWidth());
    ASSERT_EQ(f.ColStarts.Count(), 2);
    ASSERT_EQ(f.RowStarts.Count(), 3);
    // Border 1, spacing 2 and padding 3 screen pixels, doubled.
    EXPECT_EQ(f.ColStarts[0], 2 * (1 + 2));

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(::testing::Message() << "cell " << r << ", " << c);
            TCellPtblDVData *copy = table.GetPrintCell(f, r, c);
            if (r == 2 && c == 1) {
                EXPECT_EQ(copy, nullptr);
                continue;
            }
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->SourceData, table.GetCell(r, c));
            EXPECT_EQ(copy->GetStyle(), &Style);
            // A cell without a colour of its own lets the table show through.
            EXPECT_EQ(copy->Transparent, c == 0);
            EXPECT_EQ(copy->RectColor, c == 0 ? table.GetCellColor(*table.GetCell(r, c)) : bv::clYellow);
            EXPECT_EQ(copy->DX, f.ColStarts[c] + 2 * 3);
            EXPECT_EQ(copy->DY, f.RowStarts[r] + 2 * 3);
            EXPECT_EQ(copy->RectWidth, f.ColWidths[c]);
            EXPECT_EQ(copy->RectHeight, f.RowHeights[r]);
            // Laid out in printer pixels: one line of about twice the screen height, which sets the row's.
            EXPECT_GE(copy->DocumentHeight, 2 * screenDocumentHeight);
            EXPECT_LE(copy->DocumentHeight, 2 * screenDocumentHeight + 2);
            EXPECT_EQ(copy->DocumentHeight, f.RowHeights[r]);
            EXPECT_EQ(copy->GetItemCount(), 1);
        }
    // The empty cell without a copy does not lower its row below the other cell's content.
    EXPECT_EQ(f.RowHeights[2], table.GetPrintCell(f, 2, 0)->DocumentHeight);

    EXPECT_EQ(table.FormattingInfo.ColStarts.Values(), screenColumns);
    EXPECT_EQ(table.FormattingInfo.RowStarts.Values(), screenRows);
    EXPECT_EQ(table.GetCell(0, 1)->Width, screenCellWidth);
    EXPECT_EQ(table.GetCell(0, 0)->DocumentHeight, screenDocumentHeight);
    EXPECT_EQ(table.Resolution, nullptr);
}

TEST_F(TablePrintTest, PrintedRowsTakeTheLargerOfBestHeightAndContent)
{
    TDVTableItemInfo &table = AddTable(3);
    table.GetCell(0, 0)->BestHeight = 100;
    table.GetCell(1, 0)->BestHeight = 2;
    ASSERT_TRUE(FormatPages());
    const TDVTableItemFormattingInfo &f = PrintedTable()->PrintFormatting;
    const int content = table.GetPrintCell(f, 1, 1)->DocumentHeight;
    EXPECT_EQ(f.RowHeights[0], 200);
    EXPECT_EQ(f.RowHeights[1], content);

    table.Options |= dvtoIgnoreContentHeight;
    ASSERT_TRUE(FormatPages());
    const TDVTableItemFormattingInfo &preferBest = PrintedTable()->PrintFormatting;
    EXPECT_EQ(preferBest.RowHeights[0], 200);
    EXPECT_EQ(preferBest.RowHeights[1], 4);
}

// The texts drawn, in drawing order, with their tops.
std::vector<std::pair<QByteArray, int>> TextsAndTops(const std::vector<dv_test::TDrawnText> &drawn)
{
    std::vector<std::pair<QByteArray, int>> result;
    for (const dv_test::TDrawnText &text : drawn)
        result.emplace_back(text.Text, text.Top);
    return result;
}

TEST_F(TablePrintTest, APrintedPageShowsEveryCellThatHoldsSomething)
{
    AddTable(3);
    ASSERT_TRUE(FormatPages());
    const TDVTablePrintInfo &print = *PrintedTable();
    const std::vector<dv_test::TDrawnText> drawn = DrawPage(1);
    std::vector<QByteArray> texts;
    for (const dv_test::TDrawnText &text : drawn)
        texts.push_back(text.Text);
    const std::vector<QByteArray> expected = {"Before the table", "Cell 00", "Cell 01",        "Cell 10",
                                              "Cell 11",          "Cell 20", "After the table"};
    EXPECT_EQ(texts, expected);
    // Each row's text lies inside its printed box.
    const TDVTableItemFormattingInfo &f = print.PrintFormatting;
    const int tableTop = drawn[1].Top - f.RowStarts[0] - 2 * 3;
    EXPECT_EQ(drawn[3].Top, tableTop + f.RowStarts[1] + 2 * 3);
    EXPECT_EQ(drawn[5].Top, tableTop + f.RowStarts[2] + 2 * 3);
}

TEST_F(TablePrintTest, APagePartFollowsTheRepeatedHeadingRow)
{
    TDVTableItemInfo &table = AddTable(6);
    table.HeadingRowCount = 1;
    ASSERT_TRUE(FormatPages());
    TDVTablePrintInfo &print = *PrintedTable();
    const TDVTableItemFormattingInfo &f = print.PrintFormatting;
    ASSERT_TRUE(print.StartParts());
    // Room for the heading row, rows 1 and 2 and the frame below them.
    ASSERT_TRUE(print.BreakLastPartAt(f.RowStarts[3] + 10));
    ASSERT_EQ(print.PartsList.Count(), 2);
    const auto &second = static_cast<const TDVTablePrintPart &>(*print.PartsList.GetPart(1));
    ASSERT_EQ(second.StartRow, 3);

    Drawn.clear();
    const int top = 100;
    table.Print(*Device, 20, top, 0, false, false, print.Res, &print, 1, dvcmColor, &Main());
    const int pad = 2 * 3;
    const std::vector<std::pair<QByteArray, int>> expected = {
        {"Cell 00", top + f.RowStarts[0] + pad}, {"Cell 01", top + f.RowStarts[0] + pad},
        {"Cell 30", top + f.RowStarts[1] + pad}, {"Cell 31", top + f.RowStarts[1] + pad},
        {"Cell 40", top + f.RowStarts[2] + pad}, {"Cell 41", top + f.RowStarts[2] + pad},
        {"Cell 50", top + f.RowStarts[3] + pad}};
    EXPECT_EQ(TextsAndTops(Drawn), expected);
    EXPECT_EQ(table.Resolution, nullptr);
    EXPECT_EQ(table.PrintingCell, nullptr);

    try {
        table.Print(*Device, 20, top, 0, false, false, print.Res, &print, 2, dvcmColor, &Main());
        FAIL() << "no error";
    } catch (const EDocViewError &e) {
        EXPECT_STREQ(e.what(), "Internal printing error");
    }
}

TEST_F(TablePrintTest, ATableTallerThanAPageContinuesOnTheNextPagesBetweenRows)
{
    TDVTableItemInfo &table = AddTable(40);
    ASSERT_TRUE(FormatPages());
    const TDVTablePrintInfo &print = *PrintedTable();
    ASSERT_GE(print.PartsList.Count(), 2);
    ASSERT_EQ(Print.PagesCount(), print.PartsList.Count());
    // Every row is printed once, in order, each on the page of its part, inside the printable area.
    std::vector<QByteArray> texts;
    for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo)
        for (const dv_test::TDrawnText &text : DrawPage(pageNo)) {
            texts.push_back(text.Text);
            EXPECT_GE(text.Top, Margins.Top) << text.Text.constData() << " on page " << pageNo;
            EXPECT_LT(text.Top, PageHeight - Margins.Bottom) << text.Text.constData() << " on page " << pageNo;
        }
    std::vector<QByteArray> expected = {"Before the table"};
    for (int r = 0; r < 40; ++r) {
        expected.push_back("Cell " + QByteArray::number(r) + "0");
        if (r != 39)
            expected.push_back("Cell " + QByteArray::number(r) + "1");
    }
    expected.push_back("After the table");
    EXPECT_EQ(texts, expected);

    // Without row splitting the table is one piece on a page of its own.
    table.PrintOptions = 0;
    ASSERT_TRUE(FormatPages());
    EXPECT_TRUE(PrintedTable()->PartsList.IsEmpty());
}

// A row taller than a page is printed in pieces, the first in the room left below the row before it: every
// cell breaks at a line, each line prints once, and every piece has the row's background and borders. The first
// cell holds 60 lines, the second, coloured, 25; the row between two ordinary rows.
TEST_F(TablePrintTest, ARowTallerThanAPageIsPrintedInPiecesBetweenLines)
{
    constexpr QRgb Colour = qRgb(0x40, 0xC0, 0x40);
    TDVTableItemInfo &table = AddTable(3);
    table.CellBorderWidth = 1;
    table.CellBorderStyle = dvtbColor;
    table.CellBorderColor = bv::clBlack;
    const std::pair<int, int> cells[] = {{0, 60}, {100, 25}};
    for (int c = 0; c < 2; ++c) {
        TDVTableCellData &cell = *table.GetCell(1, c);
        cell.Clear();
        for (int w = cells[c].first; w < cells[c].first + cells[c].second; ++w)
            cell.AddTextItem("w" + QByteArray::number(w), NormalStyle, 0);
    }
    table.GetCell(1, 1)->Color = 0x40C040;
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(Print.PagesCount(), 3);

    QStringList first, second;
    QByteArrayList others;
    for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo) {
        SCOPED_TRACE(pageNo);
        bool pieceOnPage = false;
        for (const dv_test::TDrawnText &text : DrawPage(pageNo)) {
            const QStringList tokens = dv_test::Tokens(text.Text);
            if (tokens.isEmpty()) {
                others.append(text.Text);
                continue;
            }
            pieceOnPage = true;
            (tokens.front().mid(1).toInt() < 100 ? first : second).append(tokens);
        }
        if (!pieceOnPage)
            continue;
        // The coloured cell's piece, inside the printable area, framed above and below by its border.
        const QRect box = bv::testing::ExtentOf(Page, Colour).Box;
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(QRect(Margins.Left, Margins.Top, PageWidth - Margins.Left - Margins.Right,
                          PageHeight - Margins.Top - Margins.Bottom)
                        .contains(box));
        // The border's dark line lies within a few pixels of the fill, above and below.
        auto darkWithin = [&](int from, int step) {
            for (int y = from; y != from + 5 * step; y += step)
                if (qGray(PixelAt(box.center().x(), y)) < 100)
                    return true;
            return false;
        };
        EXPECT_TRUE(darkWithin(box.top() - 1, -1));
        EXPECT_TRUE(darkWithin(box.bottom() + 1, 1));
    }
    QStringList expectedFirst, expectedSecond;
    for (int w = 0; w < 60; ++w)
        expectedFirst.append(QStringLiteral("w%1").arg(w));
    for (int w = 100; w < 125; ++w)
        expectedSecond.append(QStringLiteral("w%1").arg(w));
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(second, expectedSecond);
    EXPECT_EQ(others, (QByteArrayList{"Before the table", "Cell 00", "Cell 01", "Cell 20", "After the table"}));
    // The row is divided over the parts of the printed table.
    const TDVTablePrintInfo &print = *PrintedTable();
    ASSERT_GE(print.PartsList.Count(), 4);
    for (int i = 1; i < print.PartsList.Count() - 1; ++i) {
        const auto &part = static_cast<const TDVTablePrintPart &>(*print.PartsList.GetPart(i));
        EXPECT_EQ(part.StartRow, 1);
        EXPECT_NE(part.PieceOf(1), nullptr);
        EXPECT_LE(part.Height, PageHeight - Margins.Top - Margins.Bottom);
    }
}

// The empty paragraph that follows a table at the end of a document adds no blank page when the table ends at
// the foot of a page: for tables of every length, it prints on as many pages as the table alone.
TEST_F(TablePrintTest, AnEmptyLastParagraphAfterATableAddsNoBlankPage)
{
    for (int rows = 10; rows <= 40; ++rows) {
        SCOPED_TRACE(rows);
        View->Clear();
        Data().AddTextItem("Before the table", NormalStyle, 0);
        auto table = std::make_unique<TDVTableItemInfo>(rows, 1, &Data());
        for (int r = 0; r < rows; ++r) {
            table->GetCell(r, 0)->Clear();
            table->GetCell(r, 0)->AddTextItem("Cell " + QByteArray::number(r), NormalStyle, 0);
        }
        Data().AddItem(QByteArray(), std::move(table));
        View->Format();
        ASSERT_TRUE(FormatPages());
        const int pages = Print.PagesCount();
        Data().AddTextItem("", NormalStyle, 0);
        Data().AddTextItem("", NormalStyle, 0);
        View->Format();
        ASSERT_TRUE(FormatPages());
        EXPECT_EQ(Print.PagesCount(), pages);
    }
}

TEST_F(TablePrintTest, PrintedBordersGrowOnAFinerDeviceAndHalftoneOnesAreWideLines)
{
    struct Case
    {
        const char *Name;
        TDVTableBorderStyle Style;
        bool LeftVisible;
        TDVTablePrintOptions Options;
        QRgb LeftColour;
    };
    // The frame's left side: 1 screen pixel is 2 device pixels, plus 1 outwards on the finer device.
    const std::vector<Case> cases = {
        {"flat, all sides", dvtbColor, true, 0, 0x0000FF},
        {"flat, halftone, all sides", dvtbColor, true, dvtoHalftoneBorders, 0x0000FF},
        {"flat, halftone, left side hidden", dvtbColor, false, dvtoHalftoneBorders, 0xFFFFFF},
        {"raised in colours, halftone", dvtbRaisedColor, true, dvtoHalftoneBorders, 0xFF0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Data().Clear();
        TDVTableItemInfo &table = AddTable(2);
        table.Color = bv::clNone;
        table.BorderStyle = c.Style;
        table.BorderWidth = 1;
        table.BorderColor = 0xFF0000;      // blue
        table.BorderLightColor = 0x0000FF; // red
        table.VisibleBorders.Left = c.LeftVisible;
        table.PrintOptions = c.Options;
        ASSERT_TRUE(FormatPages());
        TDVTablePrintInfo &print = *PrintedTable();
        Page.fill(Qt::white);
        const int left = 20;
        const int top = 100;
        table.Print(*Device, left, top, 0, false, false, print.Res, &print, -1, dvcmColor, &Main());
        const int y = top + print.Height / 2;
        EXPECT_EQ(PixelAt(left - 2, y), 0xFFFFFFu);
        for (int x = left - 1; x <= left + 1; ++x)
            EXPECT_EQ(PixelAt(x, y), c.LeftColour) << "x " << x;
        EXPECT_EQ(PixelAt(left + 2, y), 0xFFFFFFu);
        // The top side shows in every case, over the same three rows.
        const int x = left + print.Width / 2;
        EXPECT_EQ(PixelAt(x, top - 2), 0xFFFFFFu);
        EXPECT_NE(PixelAt(x, top - 1), 0xFFFFFFu);
        EXPECT_NE(PixelAt(x, top + 1), 0xFFFFFFu);
        EXPECT_EQ(PixelAt(x, top + 2), 0xFFFFFFu);
    }
}

// A picture of 4 red columns and 4 blue ones, tiled under the table or under a cell, printed on a device of
// three pixels per screen pixel: each stripe prints 12 device pixels wide, as on the screen at that scale.
TEST_F(TablePrintTest, BackgroundPicturesPrintScaledToTheDevice)
{
    TBitmap stripes;
    stripes.SetSize(8, 8);
    stripes.Pixels().fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            stripes.Pixels().setPixel(x, y, qRgb(255, 0, 0));
    struct Case
    {
        const char *Name;
        bool Cell;
    };
    for (const Case c : {Case{"table", false}, Case{"cell", true}}) {
        SCOPED_TRACE(c.Name);
        Data().Clear();
        TDVTableItemInfo &table = AddTable(2);
        table.Color = bv::clNone;
        table.BorderWidth = 0;
        table.CellBorderWidth = 0;
        TDVTableCellData &cell = *table.GetCell(1, 1);
        if (c.Cell) {
            cell.SetBackgroundImage(&stripes);
            cell.SetBackgroundStyle(dvbsTiled);
        } else {
            table.SetBackgroundImage(&stripes);
            table.SetBackgroundStyle(dvbsTiled);
        }
        Device->SetPixelsPerInch(288, 288);
        ASSERT_TRUE(FormatPages());
        TDVTablePrintInfo &print = *PrintedTable();
        Page.fill(Qt::white);
        const int left = 20;
        const int top = 40;
        table.Print(*Device, left, top, 0, false, false, print.Res, &print, -1, dvcmColor, &Main());
        // Along a line through the empty last cell, every stripe that starts and ends in it is 12 pixels wide.
        const TDVTableItemFormattingInfo &f = print.PrintFormatting;
        const int y = top + f.RowStarts[1] + f.RowHeights[1] / 2;
        std::vector<int> runs;
        int run = 0;
        QRgb previous = 0;
        for (int x = left + f.ColStarts[1]; x < left + f.ColStarts[1] + f.ColWidths[1]; ++x) {
            const QRgb pixel = PixelAt(x, y);
            if (pixel != previous && run > 0 && (previous == 0xFF0000u || previous == 0x0000FFu))
                runs.push_back(run);
            run = pixel == previous ? run + 1 : 1;
            previous = pixel;
        }
        ASSERT_GT(runs.size(), 3u);
        // The first and last stripes may be cut by the area's edges.
        for (size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_EQ(runs[i], 12) << "stripe " << i;
    }
}

} // namespace
} // namespace dv
