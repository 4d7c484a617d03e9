// MetafileCanvas: triangles shaded between the colours of their corners.
#include "platform/metafile/metafile_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bv::platform {

namespace {

// The most pixels one shaded triangle is computed at; a larger one is computed coarser and stretched.
constexpr double MaxShadedPixels = 4 << 20;

} // namespace

void MetafileCanvas::ShadeTriangle(const std::array<QPointF, 3> &corners, const std::array<QColor, 3> &colours)
{
    if (FPathOpen)
        return;
    // The corners on the painter's device, where the colours are blended pixel by pixel.
    const QTransform toDevice = LogicalToDevice() * FPainter.deviceTransform();
    std::array<QPointF, 3> p;
    for (size_t i = 0; i < 3; ++i)
        p[i] = toDevice.map(corners[i]);
    const double area = (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y());
    if (!std::isfinite(area) || area == 0)
        return;
    const QTransform worldToDevice = FPainter.worldTransform().inverted() * FPainter.deviceTransform();
    const QRectF visible = worldToDevice.mapRect(FPainter.clipBoundingRect());
    const QRect box = QPolygonF({p[0], p[1], p[2]}).boundingRect().intersected(visible).toAlignedRect();
    if (box.isEmpty())
        return;
    FWork.AddPixels(double(box.width()) * box.height());
    // Pixels of the device per pixel computed.
    const double step = std::max(1.0, std::sqrt(double(box.width()) * box.height() / MaxShadedPixels));
    const int width = std::max(1, static_cast<int>(std::ceil(box.width() / step)));
    const int height = std::max(1, static_cast<int>(std::ceil(box.height() / step)));
    QImage shaded(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shaded.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The weights of the corners at the pixel's centre; all of them at least 0 inside.
            const QPointF at(box.left() + (x + 0.5) * step, box.top() + (y + 0.5) * step);
            const double w1 =
                ((at.x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (at.y() - p[0].y())) / area;
            const double w2 =
                ((p[1].x() - p[0].x()) * (at.y() - p[0].y()) - (at.x() - p[0].x()) * (p[1].y() - p[0].y())) / area;
            const double w0 = 1 - w1 - w2;
            if (w0 < 0 || w1 < 0 || w2 < 0) {
                line[x] = 0;
                continue;
            }
            const auto blend = [&](int (QColor::*channel)() const) {
                return std::clamp(
                    static_cast<int>(std::lround(w0 * (colours[0].*channel)() + w1 * (colours[1].*channel)() +
                                                 w2 * (colours[2].*channel)())),
                    0, 255);
            };
            line[x] = qRgb(blend(&QColor::red), blend(&QColor::green), blend(&QColor::blue));
        }
    }
    FPainter.save();
    FPainter.setTransform(worldToDevice.inverted());
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, step > 1);
    FPainter.drawImage(QRectF(box.left(), box.top(), width * step, height * step), shaded);
    FPainter.restore();
}

} // namespace bv::platform
