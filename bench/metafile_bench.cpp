// Speed of drawing a metafile picture: a chart of about 5,000 records, a dense drawing of 6,000 lines and
// 3,000 labels, and 3,000 labels written with their characters' advances played onto a screen-sized image,
// each beside its anchor, the same shapes drawn straight with QPainter in the same run: playing should
// cost at most half as much again as the anchor. Then the repaint
// of the chart from the image the view keeps of it (drawn once at the device's pixel size), which should
// cost a small fraction of playing the records, and a Windows metafile that fills an object table of 65,535
// places, whose play should grow with its records alone. Last, pictures that cost more work than one play
// may, each of a kind of costly record: the time until the player stops them, which should be about the
// same for every kind (a fraction of a second to a second or two).

#include "../tests/support/metafile_writer.h"

#include "platform/canvas.h"
#include "platform/metafile/metafile_player.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/metafile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <optional>
#include <variant>
#include <vector>

namespace {

constexpr int PictureWidth = 800;
constexpr int PictureHeight = 500;
constexpr int LabelHeight = 11;

// The shapes of a drawing: lines drawn with a solid pen (width 0: one pixel), boxes filled with a colour,
// and black labels centred on their point with their tops on it.
struct Line
{
    QRgb Color = 0;
    int Width = 0;
    QPolygonF Points;
};
struct Box
{
    QRgb Color = 0;
    QRect Rect;
};
struct Label
{
    QPoint At;
    QString Text;
    // Written with the advance of each character, as programs that lay text out themselves write it.
    bool Spaced = false;
};
using Shape = std::variant<Line, Box, Label>;

// The drawing as a charting program writes it: one font for the labels; a pen made when the lines change
// colour or width; a brush made, selected, used and deleted for each box.
QByteArray Written(const std::vector<Shape> &shapes, int &records)
{
    bv::testing::EmfWriter emf(QRect(0, 0, PictureWidth, PictureHeight));
    emf.CreateFont(1, -LabelHeight, QStringLiteral("DejaVu Sans")).SelectObject(1).SetBkMode(1).SetTextAlign(6);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(LabelHeight);
    const QFontMetricsF metrics(font);
    std::optional<std::pair<QRgb, int>> pen;
    for (const Shape &shape : shapes) {
        if (const auto *line = std::get_if<Line>(&shape)) {
            if (pen != std::pair(line->Color, line->Width)) {
                if (pen)
                    emf.SelectObject(0x80000007).Record(40, {2});
                emf.CreatePen(2, 0, line->Width, line->Color).SelectObject(2);
                pen = std::pair(line->Color, line->Width);
            }
            bv::testing::MetafileFields body;
            body.I32(0).I32(0).I32(0).I32(0).I32(line->Points.size());
            for (QPointF p : line->Points)
                body.I32(qRound(p.x())).I32(qRound(p.y()));
            emf.Record(4, body.Bytes());
        } else if (const auto *box = std::get_if<Box>(&shape)) {
            if (pen) {
                emf.SelectNullPen().Record(40, {2});
                pen.reset();
            }
            emf.CreateBrush(3, box->Color).SelectObject(3).Rectangle(box->Rect);
            emf.SelectObject(0x80000000).Record(40, {3});
        } else {
            const auto &label = std::get<Label>(shape);
            QList<int> advances;
            if (label.Spaced)
                for (QChar c : label.Text)
                    advances.append(qRound(metrics.horizontalAdvance(c)));
            emf.TextOut(label.At, label.Text, 1, advances);
        }
    }
    records = emf.RecordCount();
    return emf.Bytes();
}

// The same shapes drawn straight with QPainter, antialiased, each with the pen and brush it needs.
void DrawDirectly(QPainter &painter, const std::vector<Shape> &shapes)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(LabelHeight);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    QPen current;
    for (const Shape &shape : shapes) {
        if (const auto *line = std::get_if<Line>(&shape)) {
            const QPen pen(QColor(line->Color), std::max(1, line->Width), Qt::SolidLine,
                           line->Width > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
            if (pen != current)
                painter.setPen(current = pen);
            painter.drawPolyline(line->Points);
        } else if (const auto *box = std::get_if<Box>(&shape)) {
            painter.fillRect(QRectF(box->Rect.x(), box->Rect.y(), box->Rect.width(), box->Rect.height()),
                             QColor(box->Color));
        } else {
            const auto &label = std::get<Label>(shape);
            if (current != QPen(Qt::black))
                painter.setPen(current = QPen(Qt::black));
            painter.drawText(
                QPointF(label.At.x() - metrics.horizontalAdvance(label.Text) / 2, label.At.y() + metrics.ascent()),
                label.Text);
        }
    }
}

// A bar chart: grid lines, 800 bars each with its own brush, a label on every fourth, and a line series.
std::vector<Shape> Chart()
{
    std::vector<Shape> shapes;
    for (int y = 20; y < PictureHeight; y += 10)
        shapes.push_back(Line{qRgb(200, 200, 200), 0, {QPointF(40, y), QPointF(PictureWidth - 10, y)}});
    for (int i = 0; i < 800; ++i) {
        const int x = 40 + i * (PictureWidth - 50) / 800;
        const int height = 20 + (i * 37) % (PictureHeight - 60);
        shapes.push_back(
            Box{qRgb((i * 53) % 256, (i * 97) % 256, 160), QRect(x, PictureHeight - 20 - height, 1, height)});
        if (i % 4 == 0)
            shapes.push_back(Label{QPoint(x, PictureHeight - 18), QString::number(height)});
    }
    for (int i = 0; i + 1 < 800; ++i) {
        const int x = 40 + i * (PictureWidth - 50) / 800;
        shapes.push_back(
            Line{qRgb(200, 0, 0), 2, {QPointF(x, 200 + (i * 13) % 80), QPointF(x + 1, 200 + ((i + 1) * 13) % 80)}});
    }
    return shapes;
}

// A dense drawing: 6,000 polylines of six points in runs of four colours, a label after every second one.
std::vector<Shape> DenseDrawing()
{
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    static constexpr QRgb colours[] = {qRgb(0, 0, 160), qRgb(0, 120, 0), qRgb(160, 0, 0), qRgb(90, 90, 90)};
    std::vector<Shape> shapes;
    for (int i = 0; i < 6000; ++i) {
        Line line{colours[(i / 100) % 4], 1, {}};
        QPoint at(next(PictureWidth), next(PictureHeight));
        for (int p = 0; p < 6; ++p) {
            line.Points.append(at);
            at += QPoint(next(41) - 20, next(41) - 20);
        }
        shapes.push_back(std::move(line));
        if (i % 2 == 1)
            shapes.push_back(Label{QPoint(next(PictureWidth), next(PictureHeight)), QString::number(next(100000))});
    }
    return shapes;
}

// A page of laid-out text: 3,000 labels of words and numbers, each written with its characters' advances.
std::vector<Shape> SpacedText()
{
    static const QString words[] = {QStringLiteral("Revenue"),      QStringLiteral("quarter"),
                                    QStringLiteral("Total"),        QStringLiteral("forecast"),
                                    QStringLiteral("Region North"), QStringLiteral("average")};
    std::vector<Shape> shapes;
    for (int i = 0; i < 3000; ++i) {
        const QPoint at(20 + (i * 131) % (PictureWidth - 40), 10 + (i * 17) % (PictureHeight - 20));
        shapes.push_back(Label{at, words[i % 6] + QStringLiteral(" ") + QString::number(i * 7919 % 100000), true});
    }
    return shapes;
}

const std::vector<Shape> &Drawing(int which)
{
    static const std::vector<Shape> chart = Chart();
    static const std::vector<Shape> dense = DenseDrawing();
    static const std::vector<Shape> spaced = SpacedText();
    return which == 0 ? chart : which == 1 ? dense : spaced;
}

std::string Label(int which, qreal ratio)
{
    static const char *const names[] = {"chart", "dense drawing", "text with advances"};
    return std::string(names[which]) + ", pixel ratio " + std::to_string(int(ratio));
}

// Calls draw with a painter on a white screen-sized image at a device pixel ratio, once per iteration.
template <class Draw> void DrawOnScreenImage(benchmark::State &state, qreal ratio, Draw draw)
{
    QImage image(QSize(PictureWidth, PictureHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter);
    }
}

// Playing the drawing's records onto a screen-sized image at a device pixel ratio; range(0) picks the
// drawing, range(1) the ratio.
void BM_PlayDrawing(benchmark::State &state)
{
    int records = 0;
    const QByteArray metafile = Written(Drawing(static_cast<int>(state.range(0))), records);
    const qreal ratio = static_cast<qreal>(state.range(1));
    DrawOnScreenImage(state, ratio, [&metafile](QPainter &painter) {
        bv::platform::PlayMetafile(painter, metafile, QRectF(0, 0, PictureWidth, PictureHeight));
    });
    state.SetLabel(Label(static_cast<int>(state.range(0)), ratio) + ", " + std::to_string(records) + " records");
}
BENCHMARK(BM_PlayDrawing)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMillisecond);

// The anchor: the same shapes drawn straight onto the same image.
void BM_DrawDrawingDirectly(benchmark::State &state)
{
    const std::vector<Shape> &shapes = Drawing(static_cast<int>(state.range(0)));
    const qreal ratio = static_cast<qreal>(state.range(1));
    DrawOnScreenImage(state, ratio, [&shapes](QPainter &painter) { DrawDirectly(painter, shapes); });
    state.SetLabel(Label(static_cast<int>(state.range(0)), ratio));
}
BENCHMARK(BM_DrawDrawingDirectly)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMillisecond);

// The chart drawn the way the view draws it, after its first draw: from the kept image.
void BM_RepaintCachedChart(benchmark::State &state)
{
    dv::ScreenPPIOverride = 96;
    int records = 0;
    QByteArray chart = Written(Chart(), records);
    QBuffer buffer(&chart);
    buffer.open(QIODevice::ReadOnly);
    dv::TMetafile metafile;
    metafile.LoadFromStream(buffer);
    // The first draw, which makes the kept image.
    metafile.Image();
    DrawOnScreenImage(state, static_cast<qreal>(state.range(0)), [&metafile](QPainter &painter) {
        bv::platform::Canvas canvas(&painter);
        metafile.StretchDraw(canvas, bv::platform::TRect{0, 0, PictureWidth, PictureHeight});
    });
    state.SetLabel("pixel ratio " + std::to_string(state.range(0)));
}
BENCHMARK(BM_RepaintCachedChart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A Windows metafile whose header declares an object table of 65,535 places and whose records make 70,000
// pens without deleting one (the last ones find no free place), then draw a line with the last pen made.
void BM_PlayFullObjectTable(benchmark::State &state)
{
    bv::testing::WmfWriter wmf(QRect(0, 0, 1440, 1440), 1440);
    wmf.DeclareObjects(65535);
    for (int i = 0; i < 70000; ++i)
        wmf.CreatePen(0, 1, qRgb(i % 256, 0, 0));
    wmf.SelectObject(65534).Polyline({QPoint(0, 0), QPoint(1440, 1440)});
    const QByteArray metafile = wmf.Bytes();
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        bv::platform::PlayMetafile(painter, metafile, QRectF(0, 0, 96, 96));
    }
    state.SetLabel("70,000 objects made in a table of 65,535");
}
BENCHMARK(BM_PlayFullObjectTable)->Unit(benchmark::kMillisecond);

// A packed bitmap of side x side pixels of 8 bits, run-length encoded, whose bits end at once: a few bytes
// that decode into a large picture.
QByteArray RunLengthBitmap(int side)
{
    bv::testing::MetafileFields dib;
    dib.I32(40).I32(side).I32(side).I16(1).I16(8).I32(1).I32(2).I32(0).I32(0).I32(2).I32(0);
    dib.I32(0x000000).I32(0xFFFFFF).I16(0x0100).I16(0); // two colours; end of bitmap; padding
    return dib.Bytes();
}

// A picture that costs more than one play may, of count records of one kind over the 800 x 500 frame.
QByteArray OverBudget(int kind, std::string &label)
{
    bv::testing::EmfWriter emf(QRect(0, 0, PictureWidth, PictureHeight));
    const QRect frame(0, 0, PictureWidth, PictureHeight);
    emf.SelectNullPen().CreateBrush(1, qRgb(0, 0, 160)).SelectObject(1);
    switch (kind) {
    case 0:
        label = "4,000,000 records that draw nothing";
        for (int i = 0; i < 4000000; ++i)
            emf.SetBkMode(1 + i % 2);
        break;
    case 1:
        label = "4,000 rectangles over the whole picture";
        for (int i = 0; i < 4000; ++i)
            emf.Rectangle(frame);
        break;
    case 2:
        label = "4,000 ellipses over the whole picture";
        for (int i = 0; i < 4000; ++i)
            emf.Ellipse(frame);
        break;
    case 3: {
        label = "3,000 polylines of 1,000 points across the picture";
        emf.CreatePen(2, 0, 1, qRgb(0, 0, 0)).SelectObject(2);
        bv::testing::MetafileFields body;
        body.I32(0).I32(0).I32(0).I32(0).I32(1000);
        for (int x = 0; x < 1000; ++x)
            body.I32(x * PictureWidth / 1000).I32((x * 37) % PictureHeight);
        for (int i = 0; i < 3000; ++i)
            emf.Record(4, body.Bytes());
        break;
    }
    case 4:
        label = "8,000 labels of 200-pixel letters";
        emf.CreateFont(3, -200, QStringLiteral("DejaVu Sans")).SelectObject(3).SetBkMode(1);
        for (int i = 0; i < 8000; ++i)
            emf.TextOut(QPoint(0, 100), QStringLiteral("WWWWWWWWWW"));
        break;
    default: {
        label = "400 run-length bitmaps of 2048 x 2048 pixels shown 1 pixel large";
        // StretchDIBits: bounds, destination, source, where the bitmap's header and bits are, then the
        // destination's size and the bitmap.
        const QByteArray dib = RunLengthBitmap(2048);
        constexpr int Fixed = 80;
        bv::testing::MetafileFields body;
        body.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(2048).I32(2048);
        body.I32(Fixed).I32(48).I32(Fixed + 48).I32(dib.size() - 48).I32(0).I32(0x00CC0020).I32(1).I32(1).Raw(dib);
        for (int i = 0; i < 400; ++i)
            emf.Record(81, body.Bytes());
        break;
    }
    }
    return emf.Bytes();
}

// One play of the picture of kind state.range(0), which the player must stop.
void BM_PlayOverBudget(benchmark::State &state)
{
    std::string label;
    const QByteArray metafile = OverBudget(static_cast<int>(state.range(0)), label);
    DrawOnScreenImage(state, 1, [&](QPainter &painter) {
        if (bv::platform::PlayMetafile(painter, metafile, QRectF(0, 0, PictureWidth, PictureHeight)) !=
            bv::platform::MetafilePlayback::OverBudget)
            state.SkipWithError("the picture was played to its end");
    });
    state.SetLabel(label);
}
BENCHMARK(BM_PlayOverBudget)->ArgName("kind")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
