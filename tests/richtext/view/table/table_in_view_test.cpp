#include "../controls/doc_view_fixture.h"

#include "richtext/view/table/table_item_info.h"

#include <QImage>

#include <cstdlib>

namespace dv {
namespace {

class TableInViewTest : public dv_test::DocViewFixture
{
protected:
    // A table of 3 x 3 cells with a word in each, a cell spanning two columns, flat borders.
    TDVTableItemInfo &AddTable()
    {
        Data().AddTextItem("Before the table", dv_test::NormalStyle, 0);
        auto owned = std::make_unique<TDVTableItemInfo>(3, 3, &Data());
        TDVTableItemInfo &table = *owned;
        table.BorderWidth = 1;
        table.BorderStyle = dvtbColor;
        table.CellBorderWidth = 1;
        table.CellBorderStyle = dvtbColor;
        table.CellPadding = 4;
        table.Rows->MergeCells(1, 0, false, true, 1, 2);
        table.GetCell(0, 0)->Color = bv::clYellow;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (TDVTableCellData *cell = table.GetCell(r, c)) {
                    cell->Clear();
                    cell->AddTextItem("Cell " + QByteArray::number(r) + QByteArray::number(c), dv_test::NormalStyle, 0);
                }
        Data().AddItem(QByteArray(), std::move(owned));
        Data().AddTextItem("After the table", dv_test::NormalStyle, 0);
        return table;
    }
};

TEST_F(TableInViewTest, ViewLaysTheTableOutAcrossItsWidthAndPaintsItsCells)
{
    TDVTableItemInfo &table = AddTable();
    Show(320, 200);
    View->Format();
    // An automatic table fills the text width of the view; every cell is formatted in its box.
    EXPECT_GT(table.GetWidth(), 250);
    EXPECT_LE(table.GetWidth(), 320);
    EXPECT_EQ(table.FormattingInfo.ColWidths.Count(), 3);
    const TDVTableCellData &span = *table.GetCell(1, 0);
    EXPECT_EQ(span.Left + span.Width, table.GetCell(1, 2)->Left - 2 - 2);
    EXPECT_GT(span.DocumentHeight, 0);

    const QImage shown = View->viewport()->grab().toImage();
    if (const char *dir = std::getenv("BV_SHOT_DIR"))
        shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/table-in-view.png"));
    // The yellow cell is painted where its box lies, and its text inside it.
    const TDVTableCellData &yellow = *table.GetCell(0, 0);
    const QPoint origin(table.OriginX, table.OriginY);
    int yellowPixels = 0;
    int textPixels = 0;
    for (int y = yellow.Top; y < yellow.Top + yellow.Height; ++y)
        for (int x = yellow.Left; x < yellow.Left + yellow.Width; ++x) {
            const QRgb pixel = shown.pixel(origin + QPoint(x, y));
            yellowPixels += pixel == qRgb(255, 255, 0) ? 1 : 0;
            textPixels += qGray(pixel) < 100 ? 1 : 0;
        }
    EXPECT_GT(yellowPixels, yellow.Width * yellow.Height / 2);
    EXPECT_GT(textPixels, 0);
}

} // namespace
} // namespace dv
