// MetafileCanvas: the mix mode, with which pens and fills combine with what is drawn already.
#include "platform/metafile/metafile_canvas.h"

#include <QPainter>

#include <algorithm>

namespace bv::platform {

namespace {

// One channel of the pen (or brush) combined with one of the destination. The mix modes 1..16 are truth
// tables: bit 2 * pen + destination of (mode - 1) is the result for those two bits.
int MixChannel(uint32_t mode, int pen, int destination)
{
    const uint32_t table = mode - 1;
    const auto bits = [](uint32_t set) { return set ? 0xFF : 0; };
    return (bits(table & 1) & ~pen & ~destination) | (bits(table & 2) & ~pen & destination) |
           (bits(table & 4) & pen & ~destination) | (bits(table & 8) & pen & destination);
}

QColor Mix(uint32_t mode, const QColor &pen, const QColor &destination)
{
    return QColor(MixChannel(mode, pen.red(), destination.red()) & 0xFF,
                  MixChannel(mode, pen.green(), destination.green()) & 0xFF,
                  MixChannel(mode, pen.blue(), destination.blue()) & 0xFF, pen.alpha());
}

// An image the painter draws into directly, whose pixels can be combined in place; none for any other
// device (a PDF, a printer) or an image shared with another.
QImage *MixableImage(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (!image->isDetached() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                                 format != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return image;
}

} // namespace

void MetafileCanvas::Mixed(const QRectF &bounds, const std::function<void(QPainter &)> &draw)
{
    const uint32_t mode = FDC.Rop2;
    if (mode == MetafileDeviceContext::R2_COPYPEN || mode < MetafileDeviceContext::R2_BLACK ||
        mode > MetafileDeviceContext::R2_WHITE) {
        draw(FPainter);
        return;
    }
    QImage *image = MixableImage(FPainter);
    const QRect area = image ? FPainter.deviceTransform().mapRect(bounds).toAlignedRect() & image->rect() : QRect();
    if (image == nullptr) {
        // Nothing to combine with: the colours are combined with the white of a page and drawn.
        const MetafilePen pen = FDC.Pen;
        const MetafileBrush brush = FDC.Brush;
        const QColor background = FDC.BkColor;
        FDC.Pen.Color = Mix(mode, pen.Color, Qt::white);
        FDC.Brush.Color = Mix(mode, brush.Color, Qt::white);
        FDC.BkColor = Mix(mode, background, Qt::white);
        draw(FPainter);
        FDC.Pen = pen;
        FDC.Brush = brush;
        FDC.BkColor = background;
        return;
    }
    if (area.isEmpty())
        return;
    FWork.AddPixels(double(area.width()) * area.height());
    // What the pen and brush paint, drawn apart over the area in the image's pixels, clipped as the canvas is.
    // A mix mode works on whole pixels, each painted or not: without smoothed edges, painting a shape twice
    // in an inverting mode gives back every pixel, which gradients masked by inverting passes rely on.
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHints(FPainter.renderHints());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.topLeft());
        // The clip as the canvas keeps it, in device pixels: the painter's clip read back in the picture's
        // units comes rounded to them, which in a coarse mapping loses pixels at its edges or all of it.
        painter.setClipPath(FDeviceClip);
        if (FDC.Clip)
            painter.setClipPath(FPainter.deviceTransform().map(*FDC.Clip), Qt::IntersectClip);
        painter.setTransform(FPainter.deviceTransform() * painter.transform());
        draw(painter);
    }
    // Each painted pixel combines its colour with the one under it, in the share it covers. A pixel that
    // nothing covers yet stands for the white page the picture is shown on.
    for (int y = 0; y < area.height(); ++y) {
        const auto *painted = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const int coverage = qAlpha(painted[x]);
            if (coverage == 0)
                continue;
            QRgb under = line[x];
            if (image->format() == QImage::Format_ARGB32_Premultiplied)
                under = qUnpremultiply(under);
            if (image->format() == QImage::Format_RGB32)
                under |= 0xFF000000;
            const int underAlpha = qAlpha(under);
            const auto onPage = [&](int channel) { return (channel * underAlpha + 255 * (255 - underAlpha)) / 255; };
            const QColor destination(onPage(qRed(under)), onPage(qGreen(under)), onPage(qBlue(under)));
            const QColor mixed = Mix(mode, QColor::fromRgba(qUnpremultiply(painted[x])), destination);
            const auto blend = [&](int to, int from) { return (to * coverage + from * (255 - coverage)) / 255; };
            const int alpha = std::min(255, underAlpha + coverage * (255 - underAlpha) / 255);
            QRgb result = qRgba(blend(mixed.red(), destination.red()), blend(mixed.green(), destination.green()),
                                blend(mixed.blue(), destination.blue()), alpha);
            if (image->format() == QImage::Format_ARGB32_Premultiplied)
                result = qPremultiply(result);
            line[x] = result;
        }
    }
}

} // namespace bv::platform
