// MetafileCanvas: pictures and raster operations.
#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/metafile_record_types.h"

#include <QPainter>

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

QImage Inverted(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    result.invertPixels();
    return result;
}

} // namespace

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
    // The picture is stretched over the destination as the mapping places it: a rectangle whose corners
    // the mapping swaps shows the picture mirrored.
    const QTransform unitToDest(dest.width(), 0, 0, dest.height(), dest.x(), dest.y());
    const QTransform toTarget = unitToDest * LogicalToDevice() * TargetTransform();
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

} // namespace bv::platform
