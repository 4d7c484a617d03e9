// Speed of drawing a metafile picture: a chart of about 5,000 records played onto a screen-sized image, and
// the repaint of that picture from the image the view keeps of it (drawn once at the device's pixel size).
// The repaint should cost a small fraction of playing the records.

#include "../tests/support/metafile_writer.h"

#include "platform/canvas.h"
#include "platform/metafile_player.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/metafile.h"

#include <QBuffer>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int ChartWidth = 800;
constexpr int ChartHeight = 500;

// A bar chart as a charting program writes one: grid lines, 800 bars each with its own brush (create,
// select, draw, delete), a line series over them, and value labels.
QByteArray Chart(int &records)
{
    bv::testing::EmfWriter emf(QRect(0, 0, ChartWidth, ChartHeight));
    emf.CreatePen(1, 0, 0, qRgb(200, 200, 200)).SelectObject(1);
    for (int y = 20; y < ChartHeight; y += 10)
        emf.Polyline({QPoint(40, y), QPoint(ChartWidth - 10, y)});
    emf.CreateFont(2, -11, QStringLiteral("DejaVu Sans")).SelectObject(2).SetBkMode(1).SetTextAlign(6);
    emf.SelectNullPen();
    for (int i = 0; i < 800; ++i) {
        const int x = 40 + i * (ChartWidth - 50) / 800;
        const int height = 20 + (i * 37) % (ChartHeight - 60);
        emf.CreateBrush(3, qRgb((i * 53) % 256, (i * 97) % 256, 160)).SelectObject(3);
        emf.Rectangle(QRect(x, ChartHeight - 20 - height, 1, height));
        emf.SelectObject(0x80000000).Record(40, {3});
        if (i % 4 == 0)
            emf.TextOut(QPoint(x, ChartHeight - 18), QString::number(height));
    }
    emf.CreatePen(4, 0, 2, qRgb(200, 0, 0)).SelectObject(4);
    for (int i = 0; i + 1 < 800; ++i) {
        const int x = 40 + i * (ChartWidth - 50) / 800;
        emf.Polyline({QPoint(x, 200 + (i * 13) % 80), QPoint(x + 1, 200 + ((i + 1) * 13) % 80)});
    }
    records = emf.RecordCount();
    return emf.Bytes();
}

// Playing the records onto a screen-sized image at a device pixel ratio.
void BM_PlayChart(benchmark::State &state)
{
    int records = 0;
    const QByteArray chart = Chart(records);
    const qreal ratio = static_cast<qreal>(state.range(0));
    QImage image(QSize(ChartWidth, ChartHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        bv::platform::PlayMetafile(painter, chart, QRectF(0, 0, ChartWidth, ChartHeight));
    }
    state.SetLabel(std::to_string(records) + " records, pixel ratio " + std::to_string(state.range(0)));
}
BENCHMARK(BM_PlayChart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The picture drawn the way the view draws it, after its first draw: from the kept image.
void BM_RepaintCachedChart(benchmark::State &state)
{
    dv::ScreenPPIOverride = 96;
    int records = 0;
    QByteArray chart = Chart(records);
    QBuffer buffer(&chart);
    buffer.open(QIODevice::ReadOnly);
    dv::TMetafile metafile;
    metafile.LoadFromStream(buffer);
    const qreal ratio = static_cast<qreal>(state.range(0));
    QImage image(QSize(ChartWidth, ChartHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter);
        metafile.StretchDraw(canvas, bv::platform::TRect{0, 0, ChartWidth, ChartHeight});
    }
    state.SetLabel("pixel ratio " + std::to_string(state.range(0)));
}
BENCHMARK(BM_RepaintCachedChart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
