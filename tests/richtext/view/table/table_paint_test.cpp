#include "table_test_document.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_paint.h"
#include "support/pixel_count.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::TRect;

constexpr QRgb Paper = 0xFF123456;

class PaintDocument : public testing::TableTestDocument
{
public:
    bool Focused = false;
    bool IsControlFocused() override { return Focused; }
};

// A table of rows x cols laid out 200 wide in a document, painted at (0, 0) onto an image.
class TablePaintTest : public ::testing::Test
{
protected:
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }

    TDVTableItemInfo &MakeTable(int rows, int cols)
    {
        TDVTableItemInfo *table = Document.AddTable(rows, cols);
        table->UpdateLayout(200, table->FormattingInfo, &Document.Canvas, true, false);
        return *table;
    }
    // Paints table onto a fresh image; the whole image is the clip rectangle unless one is given.
    QImage Paint(TDVTableItemInfo &table, int state = 0, std::optional<TRect> clip = std::nullopt)
    {
        QImage image(220, 120, QImage::Format_ARGB32);
        image.fill(Paper);
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        table.PaintTo(0, 0, canvas, state, clip.value_or(TRect{0, 0, 220, 120}), dvcmColor);
        return image;
    }
    static int Count(const QImage &image, bv::TColor color, const TRect &area = {0, 0, 220, 120})
    {
        return bv::testing::CountExactly(image, bv::platform::ToQColor(color).rgb(), area.Left, area.Top, area.Right,
                                         area.Bottom);
    }

    PaintDocument Document;
};

TEST_F(TablePaintTest, DottedGridLinesOnlyWhileTheTableCanBeEdited)
{
    struct Case
    {
        bool InEditor;
        int State;
        bool Dotted;
    };
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {true, dvtdsPrinting, false}};
    for (const Case &c : cases) {
        Document.Flags = c.InEditor ? static_cast<uint16_t>(Document.Flags | dvflEditor) : 0x0D03;
        TDVTableItemInfo &table = MakeTable(2, 2);
        table.State = c.InEditor ? dvtsInEditor : 0;
        const QImage image = Paint(table, c.State);
        EXPECT_EQ(Count(image, DVTableGridLineColor) > 0, c.Dotted) << c.InEditor << " " << c.State;
        // The table and its cells are drawn in clWindow, the table frame by its border spacing.
        EXPECT_GT(Count(image, bv::clWindow), 0);
    }
}

TEST_F(TablePaintTest, DeclinedBorderDrawsNeitherLinesNorDots)
{
    Document.Flags |= dvflEditor;
    TDVTableItemInfo &table = MakeTable(1, 2);
    table.State = dvtsInEditor;
    table.BorderWidth = 1;
    table.BorderStyle = dvtbColor;
    table.BorderColor = bv::clRed;
    table.UpdateLayout(200, table.FormattingInfo, &Document.Canvas, true, false);
    std::vector<std::pair<int, int>> asked;
    table.OnDrawBorder = [&](TDVTableItemInfo &, bv::platform::Canvas &, int, int, int, int, int, bv::TColor,
                             bv::TColor, bv::TColor, TDVTableBorderStyle, bool, const TDVBooleanRect &, int row,
                             int col, bool &doDefault) {
        asked.emplace_back(row, col);
        doDefault = row >= 0;
    };
    const QImage image = Paint(table);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{-1, -1}, {0, 0}, {0, 1}}));
    EXPECT_EQ(Count(image, bv::clRed), 0);
    EXPECT_GT(Count(image, DVTableGridLineColor), 0);
    table.OnDrawBorder = nullptr;
    EXPECT_GT(Count(Paint(table), bv::clRed), 0);
}

TEST_F(TablePaintTest, HiddenSideNextToANeighboursBorderGetsNoDots)
{
    // Two cells overlapping by their border width (negative spacing): the right cell hides its left side
    // while the left one shows its right side, so no dots run along the shared border.
    Document.Flags |= dvflEditor;
    TDVTableItemInfo &table = MakeTable(1, 2);
    table.State = dvtsInEditor;
    table.CellBorderWidth = 1;
    table.CellHSpacing = -1;
    table.CellBorderStyle = dvtbColor;
    table.CellBorderColor = bv::clRed;
    table.GetCell(0, 1)->VisibleBorders.Left = false;
    table.UpdateLayout(200, table.FormattingInfo, &Document.Canvas, true, false);
    const TDVTableCellData &right = *table.GetCell(0, 1);
    const TRect sharedSide{right.Left - 1, right.Top, right.Left, right.Top + right.Height};
    EXPECT_EQ(Count(Paint(table), DVTableGridLineColor, sharedSide), 0);
    table.GetCell(0, 0)->VisibleBorders.Right = false;
    EXPECT_GT(Count(Paint(table), DVTableGridLineColor, sharedSide), 0);
}

TEST_F(TablePaintTest, SelectedCellsTakeTheSelectionColourOfTheFocus)
{
    Document.Style.SelColor = bv::clBlue;
    Document.Style.InactiveSelColor = bv::clRed;
    TDVTableItemInfo &table = MakeTable(1, 2);
    table.State |= dvtsCellsSelected;
    table.SelStartRow = 0;
    table.SelStartCol = 1;
    const TDVTableCellData &cell = *table.GetCell(0, 1);
    const TRect box{cell.Left, cell.Top, cell.Left + cell.Width, cell.Top + cell.Height};
    const TRect other{table.GetCell(0, 0)->Left, box.Top, table.GetCell(0, 0)->Left + 10, box.Bottom};
    const int area = cell.Width * cell.Height;
    EXPECT_GT(Count(Paint(table), bv::clRed, box), area / 2);
    EXPECT_EQ(Count(Paint(table), bv::clRed, other), 0);
    Document.Focused = true;
    EXPECT_GT(Count(Paint(table), bv::clBlue, box), area / 2);
    // Selected as a whole, every cell is; the cell's own state is restored afterwards.
    EXPECT_GT(Count(Paint(table, dvtdsSelected), bv::clBlue, other), 0);
    EXPECT_EQ(table.GetCell(0, 0)->State & dvstCompletelySelected, 0u);
    // A selection reaching past the grid (left behind by a deletion) selects nothing.
    table.SelRowOffs = 5;
    EXPECT_EQ(Count(Paint(table), bv::clBlue, box), 0);
}

TEST_F(TablePaintTest, RaisedAndLoweredBordersTakeTheirTwoColours)
{
    struct Case
    {
        TDVTableBorderStyle Style;
        bv::TColor TableColor, TopLeft, BottomRight;
    };
    // The cell border's light colour is yellow and its colour blue. A raised or lowered border on a background
    // that already has the highlight's colour (clWindow is white, like clBtnHighlight) uses clBtnFace instead.
    const Case cases[] = {
        {dvtbRaised, bv::clRed, bv::clBtnHighlight, bv::clBtnShadow},
        {dvtbRaised, bv::clWindow, bv::clBtnFace, bv::clBtnShadow},
        {dvtbLowered, bv::clWindow, bv::clBtnShadow, bv::clBtnFace},
        {dvtbRaisedColor, bv::clRed, bv::clYellow, bv::clBlue},
        {dvtbLoweredColor, bv::clRed, bv::clBlue, bv::clYellow},
    };
    for (const Case &c : cases) {
        TDVTableItemInfo &table = MakeTable(1, 1);
        table.CellBorderWidth = 1;
        table.CellBorderStyle = c.Style;
        table.CellBorderLightColor = bv::clYellow;
        table.CellBorderColor = bv::clBlue;
        table.Color = c.TableColor;
        table.UpdateLayout(200, table.FormattingInfo, &Document.Canvas, true, false);
        const TDVTableCellData &cell = *table.GetCell(0, 0);
        const QImage image = Paint(table);
        const int x = cell.Left + 5;
        EXPECT_EQ(image.pixel(x, cell.Top - 1), bv::platform::ToQColor(c.TopLeft).rgb()) << int(c.Style);
        EXPECT_EQ(image.pixel(x, cell.Top + cell.Height), bv::platform::ToQColor(c.BottomRight).rgb()) << int(c.Style);
        EXPECT_EQ(image.pixel(cell.Left - 1, cell.Top + 5), bv::platform::ToQColor(c.TopLeft).rgb()) << int(c.Style);
    }
}

TEST_F(TablePaintTest, WhiteBackgroundsOnPaperWhenAsked)
{
    TDVTableItemInfo &table = MakeTable(1, 1);
    table.Color = bv::clRed;
    table.GetCell(0, 0)->Color = bv::clBlue;
    EXPECT_GT(Count(Paint(table, dvtdsPrinting), bv::clBlue), 0);
    table.PrintOptions |= dvtoWhiteBackground;
    const QImage image = Paint(table, dvtdsPrinting);
    EXPECT_EQ(Count(image, bv::clBlue) + Count(image, bv::clRed), 0);
    EXPECT_GT(Count(image, bv::clWhite), 0);
}

TEST_F(TablePaintTest, OddRulesAreCentredAndOutermostOnesMoveIn)
{
    TDVTableItemInfo &table = MakeTable(1, 2);
    table.VRuleWidth = 3;
    table.VRuleColor = bv::clRed;
    table.VOutermostRule = true;
    const QImage image = Paint(table);
    const int y = table.GetHeight() / 2;
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == bv::platform::ToQColor(bv::clRed).rgb())
            columns.push_back(x);
    // Left rule at 0 + (0 + 2 div 2) = 1: pixels 0..2. Inner rule at ColStarts[1] - (2 + 1) div 2. Right rule
    // at width - 1, one further in for the odd width: width - 2, pixels width - 3 .. width - 1.
    const int inner = table.FormattingInfo.ColStarts[1] - 1;
    const int w = table.GetWidth();
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, inner - 1, inner, inner + 1, w - 3, w - 2, w - 1}));
}

TEST_F(TablePaintTest, LowerPartOfARowSpanningCellIsPaintedWhenScrolled)
{
    TDVTableItemInfo &table = MakeTable(2, 2);
    table.Rows->MergeCells(0, 0, false, true, 2, 1);
    table.UpdateLayout(200, table.FormattingInfo, &Document.Canvas, true, false);
    table.GetCell(0, 0)->Color = bv::clRed;
    const TDVTableCellData &span = *table.GetCell(0, 0);
    // Only the second row is in the clip rectangle: painting starts at it.
    const TRect clip{0, table.FormattingInfo.RowStarts[1] + 1, 220, 120};
    const QImage image = Paint(table, 0, clip);
    EXPECT_GT(Count(image, bv::clRed, {span.Left, clip.Top, span.Left + span.Width, span.Top + span.Height}), 0);
}

TEST_F(TablePaintTest, ContentAlignmentShift)
{
    struct Case
    {
        TDVCellVAlign Align;
        int Shift;
    };
    for (const Case &c : {Case{dvcTop, 0}, Case{dvcMiddle, 15}, Case{dvcBottom, 30}, Case{dvcVDefault, 0}})
        EXPECT_EQ(TDVTableItemInfo::VAlignShift(20, 50, c.Align), c.Shift) << int(c.Align);
}

} // namespace
} // namespace dv
