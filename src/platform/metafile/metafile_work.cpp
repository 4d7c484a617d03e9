#include "platform/metafile/metafile_work.h"

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace bv::platform {

namespace {

// The length of the part of line inside box (the line clipped to it, parameter by parameter).
double ClippedLength(const QLineF &line, const QRectF &box)
{
    double from = 0;
    double to = 1;
    const auto clip = [&from, &to](double delta, double distance) {
        // The side the line crosses: where it enters (delta < 0) or leaves (delta > 0) the inside.
        if (delta == 0)
            return distance >= 0;
        const double at = distance / delta;
        if (delta < 0)
            from = std::max(from, at);
        else
            to = std::min(to, at);
        return from <= to;
    };
    const double dx = line.dx();
    const double dy = line.dy();
    if (clip(-dx, line.x1() - box.left()) && clip(dx, box.right() - line.x1()) && clip(-dy, line.y1() - box.top()) &&
        clip(dy, box.bottom() - line.y1()))
        return (to - from) * line.length();
    return 0;
}

} // namespace

MetafileWork::MetafileWork(const QPainter &painter, const QRectF &target)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || engine->type() != QPaintEngine::Raster)
        return;
    const QTransform &toDevice = painter.deviceTransform();
    FVisible = toDevice.mapRect(target) & QRectF(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        FVisible &= toDevice.mapRect(painter.clipBoundingRect());
}

void MetafileWork::AddDrawn(const QTransform &toDevice, const QRectF &bounds)
{
    const QRectF covered = toDevice.mapRect(bounds) & FVisible;
    if (!covered.isEmpty())
        AddPixels(covered.width() * covered.height());
}

void MetafileWork::AddStroke(const QTransform &toDevice, const QPainterPath &path, const QPen &pen)
{
    if (FVisible.isEmpty() || pen.style() == Qt::NoPen)
        return;
    // The outline's pieces (a curve's control polygon, which is no shorter than the curve) as far as they
    // lie inside what the play may draw on, times the pen's width in pixels.
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const double width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale;
    double length = 0;
    QPointF previous;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point = toDevice.map(QPointF(element));
        if (!element.isMoveTo())
            length += ClippedLength(QLineF(previous, point), FVisible);
        previous = point;
    }
    const double pixels = StrokeCost * length * std::max(1.0, width);
    if (std::isfinite(pixels))
        AddPixels(pixels);
}

void MetafileWork::AddText(qsizetype characters, double pixelHeight)
{
    if (!FVisible.isEmpty())
        AddPixels(static_cast<double>(characters) * CharacterCost * std::max(1.0, pixelHeight * pixelHeight));
}

void MetafileWork::AddImage(const QImage &image)
{
    AddPixels(static_cast<double>(image.width()) * image.height());
}

} // namespace bv::platform
