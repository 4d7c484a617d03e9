// A table's outer borders take room of their own: however wide, they are drawn between the lines around the
// table, not over them.
#include "../controls/doc_view_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QImage>

#include <cstdlib>
#include <vector>

namespace dv {
namespace {

constexpr bv::TColor BorderRed = 0x0000FF;

struct TBorderCase
{
    const char *Name;
    int TableBorder;   // the table's own border width
    int CellBorder;    // every cell's border width
    int BorderSpacing; // between the table's border and the cells (-1: they overlap by a pixel, as imported)
    int CellSpacing;   // between cells
    TDVTableBorderStyle Style;
};

class TableBorderRoomTest : public dv_test::DocViewFixture, public ::testing::WithParamInterface<TBorderCase>
{
};

// The lines above and below the table hold descenders and capitals that reach their line box's edges; no
// pixel of the table's red borders may lie inside those line boxes.
TEST_P(TableBorderRoomTest, WideBordersStayOutOfTheLinesAroundTheTable)
{
    const TBorderCase &c = GetParam();
    Data().AddTextItem("gjpqy above", dv_test::NormalStyle, 0);
    auto owned = std::make_unique<TDVTableItemInfo>(2, 2, &Data());
    TDVTableItemInfo &table = *owned;
    table.BorderWidth = c.TableBorder;
    table.BorderStyle = c.Style;
    table.BorderColor = BorderRed;
    table.BorderLightColor = BorderRed;
    table.CellBorderWidth = c.CellBorder;
    table.CellBorderStyle = c.Style;
    table.CellBorderColor = BorderRed;
    table.CellBorderLightColor = BorderRed;
    table.BorderVSpacing = c.BorderSpacing;
    table.BorderHSpacing = c.BorderSpacing;
    table.CellVSpacing = c.CellSpacing;
    table.CellHSpacing = c.CellSpacing;
    table.CellPadding = 2;
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) {
            TDVTableCellData &cell = *table.GetCell(r, col);
            cell.Clear();
            cell.AddTextItem("Cell", dv_test::NormalStyle, 0);
        }
    Data().AddItem(QByteArray(), std::move(owned));
    Data().AddTextItem("ABCDE below", dv_test::NormalStyle, 0);
    Show(320, 200);
    View->Format();
    View->viewport()->repaint();

    const QImage shown = View->viewport()->grab().toImage();
    if (const char *dir = std::getenv("BV_SHOT_DIR"))
        shown.save(QString::fromLocal8Bit(dir) + "/table-border-room-" + c.Name + ".png");
    const TDVDrawLineInfo &above = Data().DrawItem(Data().GetFirstDrawItemOfItem(0));
    const TDVDrawLineInfo &tableLine = Data().DrawItem(Data().GetFirstDrawItemOfItem(1));
    const TDVDrawLineInfo &below = Data().DrawItem(Data().GetFirstDrawItemOfItem(2));
    // The table's own line box holds its borders whole.
    EXPECT_GE(tableLine.Top, above.Top + above.Height);
    EXPECT_GE(below.Top, tableLine.Top + tableLine.Height);
    const auto redRowsIn = [&](int top, int bottom) {
        std::vector<int> rows;
        for (int y = std::max(top, 0); y < std::min(bottom, shown.height()); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(255, 0, 0)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const int scrollY = Data().GetScrollY();
    EXPECT_EQ(redRowsIn(above.Top - scrollY, above.Top + above.Height - scrollY), std::vector<int>{});
    EXPECT_EQ(redRowsIn(below.Top - scrollY, below.Top + below.Height - scrollY), std::vector<int>{});
    // The borders are drawn: red rows right inside the table's top and bottom.
    EXPECT_FALSE(redRowsIn(tableLine.Top - scrollY, tableLine.Top - scrollY + 3).empty());
    EXPECT_FALSE(
        redRowsIn(tableLine.Top + tableLine.Height - scrollY - 3, tableLine.Top + tableLine.Height - scrollY).empty());
}

INSTANTIATE_TEST_SUITE_P(Borders, TableBorderRoomTest,
                         ::testing::Values(TBorderCase{"cells8collapsed", 0, 8, -1, -1, dvtbColor},
                                           TBorderCase{"table8collapsed", 8, 1, -1, -1, dvtbColor},
                                           TBorderCase{"table8cells8collapsed", 8, 8, -1, -1, dvtbColor},
                                           TBorderCase{"cells8spaced", 0, 8, 0, 2, dvtbColor},
                                           TBorderCase{"cells1collapsed", 0, 1, -1, -1, dvtbColor},
                                           TBorderCase{"raisedcells6collapsed", 0, 6, -1, -1, dvtbRaisedColor}),
                         [](const ::testing::TestParamInfo<TBorderCase> &info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace dv
