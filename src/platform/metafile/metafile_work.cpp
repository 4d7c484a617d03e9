#include "platform/metafile/metafile_work.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace bv::platform {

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

void MetafileWork::AddImage(const QImage &image)
{
    AddPixels(static_cast<double>(image.width()) * image.height());
}

} // namespace bv::platform
