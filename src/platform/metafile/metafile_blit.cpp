// MetafileCanvas: pictures and raster operations.
#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/metafile_record_types.h"

#include <QPainter>
#include <QRegion>

#include <vector>

namespace bv::platform {

// Raster operations other than a copy draw the image without the colour that the operation combines
// without changing the destination (white for an and, black for an or or an exclusive or): a painter
// without raster operations draws the rest as it is.
QImage WithoutColour(const QImage &image, QRgb colour)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (colour & 0x00FFFFFF))
                line[x] = 0;
    }
    return result;
}

namespace {

// The index of the operation that leaves the destination as it is.
constexpr uint32_t KeepDestination = 0xAA;

QImage Inverted(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    result.invertPixels();
    return result;
}

// A raster operation's index: the truth table of brush, source and destination its code starts with.
uint32_t OperationIndex(uint32_t rop)
{
    return (rop >> 16) & 0xFF;
}

// The whole code of the raster operation with an index, as the canvas knows the operations it draws; an
// operation it does not know keeps only its index.
uint32_t OperationOfIndex(uint32_t index)
{
    for (uint32_t rop : {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, MERGECOPY, MERGEPAINT, PATCOPY, PATPAINT,
                         BLACKNESS, WHITENESS})
        if (OperationIndex(rop) == index)
            return rop;
    return index << 16;
}

// The pixels of area (source pixels) whose mask pixel is set, or clear. The mask pixel of a source pixel
// lies offset from it; a mask pixel is set where it is white (index 1 of a two-colour mask), and where the
// mask does not reach.
QRegion MaskRegion(const QImage &mask, const QRect &area, QPoint offset, bool set)
{
    const auto isSet = [&](int x, int y) {
        const QPoint m(x + offset.x(), y + offset.y());
        return !mask.valid(m) || (mask.colorCount() == 2 ? mask.pixelIndex(m) == 1 : qGray(mask.pixel(m)) >= 128);
    };
    // One rectangle a run of a row: rows are bands of the region, each run ordered along its row.
    std::vector<QRect> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int start = -1;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            const bool inside = x <= area.right() && isSet(x, y) == set;
            if (inside && start < 0)
                start = x;
            else if (!inside && start >= 0) {
                runs.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace

QTransform MetafileCanvas::UnitToTarget(const QRectF &dest) const
{
    // A rectangle whose corners the mapping swaps shows what is stretched over it mirrored.
    return QTransform(dest.width(), 0, 0, dest.height(), dest.x(), dest.y()) * LogicalToDevice() * TargetTransform();
}

void MetafileCanvas::DrawImage(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop,
                               qreal opacity)
{
    if (image.isNull() || dest.width() == 0 || dest.height() == 0 || FPathOpen)
        return;
    QImage shown;
    switch (rop) {
    case SRCCOPY:
    case MERGECOPY:
        shown = image;
        break;
    case SRCAND:
        shown = WithoutColour(image, 0xFFFFFFFF);
        break;
    case SRCPAINT:
    case SRCINVERT:
        shown = WithoutColour(image, 0xFF000000);
        break;
    case NOTSRCCOPY:
        shown = Inverted(image);
        break;
    case MERGEPAINT:
        shown = WithoutColour(Inverted(image), 0xFF000000);
        break;
    default:
        PatBlt(dest, rop);
        return;
    }
    // The picture is stretched over the destination as the mapping places it.
    const QTransform toTarget = UnitToTarget(dest);
    const QRectF from = source.isEmpty() ? QRectF(shown.rect()) : source;
    FPainter.save();
    // The stretch mode the records set decides: halftone smooths, the others take the nearest pixel. Without
    // one, enlarged pixels keep their edges, as the device's stretching draws them, and reduced ones are
    // smoothed.
    const QTransform worldToDevice = FPainter.worldTransform().inverted() * FPainter.deviceTransform();
    const QRectF onDevice = (toTarget * worldToDevice).mapRect(QRectF(0, 0, 1, 1));
    const bool smooth = FDC.StretchMode == 0 ? onDevice.width() < from.width() && onDevice.height() < from.height()
                                             : FDC.StretchMode == MetafileDeviceContext::HALFTONE;
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    FPainter.setTransform(toTarget);
    FWork.AddDrawn(FPainter.deviceTransform(), QRectF(0, 0, 1, 1));
    FPainter.setOpacity(opacity);
    FPainter.drawImage(QRectF(0, 0, 1, 1), shown, from);
    FPainter.restore();
}

void MetafileCanvas::PatBlt(const QRectF &dest, uint32_t rop)
{
    QPainterPath path;
    path.addRect(dest.normalized());
    const QPainterPath device = LogicalToDevice().map(path);
    FWork.AddDrawn(FPainter.deviceTransform(), device.controlPointRect());
    switch (rop) {
    case PATCOPY:
    case PATPAINT:
        FillDevicePath(FPainter, device, FDC.Brush);
        break;
    case BLACKNESS:
        FPainter.fillPath(device, Qt::black);
        break;
    case WHITENESS:
        FPainter.fillPath(device, Qt::white);
        break;
    default:
        // Operations that only invert or keep the destination have no sound stand-in: nothing is drawn.
        break;
    }
}

void MetafileCanvas::DrawMaskedImage(const QRectF &dest, const QImage &image, const QRectF &source, const QImage &mask,
                                     QPointF maskAt, uint32_t rop4)
{
    // The operations by their indexes: the rest of a code only tells how a device would carry it out.
    const uint32_t foreground = OperationOfIndex(OperationIndex(rop4));
    if (mask.isNull()) {
        if (OperationIndex(foreground) != KeepDestination)
            DrawImage(dest, image, source, foreground);
        return;
    }
    if (image.isNull() || dest.width() == 0 || dest.height() == 0 || FPathOpen)
        return;
    const QRectF from = source.isEmpty() ? QRectF(image.rect()) : source;
    const QRect area = from.toAlignedRect() & image.rect();
    const QPoint offset = maskAt.toPoint() - from.topLeft().toPoint();
    // Source pixels to the painter: the source rectangle is stretched over the destination.
    const QTransform sourceToTarget = QTransform::fromTranslate(-from.x(), -from.y()) *
                                      QTransform::fromScale(1 / from.width(), 1 / from.height()) * UnitToTarget(dest);
    const std::pair<uint32_t, bool> parts[] = {{foreground, true}, {OperationOfIndex(rop4 >> 24), false}};
    for (const auto &[operation, set] : parts) {
        if (OperationIndex(operation) == KeepDestination)
            continue;
        // Each operation draws through the part of the mask it belongs to.
        FPainter.save();
        FPainter.setTransform(sourceToTarget);
        FPainter.setClipRegion(MaskRegion(mask, area, offset, set), Qt::IntersectClip);
        FPainter.setTransform(TargetTransform());
        DrawImage(dest, image, source, operation);
        FPainter.restore();
    }
}

} // namespace bv::platform
