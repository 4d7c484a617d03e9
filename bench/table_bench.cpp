// Speed of table layout and painting: a forced layout of a whole table (every cell document formatted), and
// painting the top of a table (only the rows in the clip rectangle should cost anything, however many
// rows follow).

#include "../tests/richtext/view/table/table_test_document.h"

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

dv::TDVTableItemInfo &MakeTable(dv::testing::TableTestDocument &document, int rows)
{
    dv::TDVTableItemInfo &table = *document.AddTable(rows, 4);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            dv::TDVTableCellData &cell = *table.GetCell(r, c);
            cell.Clear();
            cell.AddTextItem("cell " + QByteArray::number(r * 4 + c), 0, 0);
        }
    table.UpdateLayout(600, table.FormattingInfo, &document.Canvas, true, false);
    return table;
}

void BM_TableLayout(benchmark::State &state)
{
    dv::testing::TableTestDocument document;
    dv::TDVTableItemInfo &table = MakeTable(document, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        table.UpdateLayout(600, table.FormattingInfo, &document.Canvas, true, false);
        benchmark::DoNotOptimize(table.FormattingInfo.Height);
    }
}
BENCHMARK(BM_TableLayout)->Arg(10)->Arg(100)->Arg(1000);

void BM_TablePaintTop(benchmark::State &state)
{
    dv::testing::TableTestDocument document;
    dv::TDVTableItemInfo &table = MakeTable(document, static_cast<int>(state.range(0)));
    QImage image(600, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
    for (auto _ : state)
        table.PaintTo(0, 0, canvas, 0, {0, 0, 600, 200}, dv::dvcmColor);
}
BENCHMARK(BM_TablePaintTop)->Arg(100)->Arg(10000);

} // namespace
