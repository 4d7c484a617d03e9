#include "platform/paint_surface.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace bv::platform {

qreal PaintSurfaceRatio(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *surface = engine != nullptr ? engine->paintDevice() : painter.device();
    return surface != nullptr ? surface->devicePixelRatioF() : 1.0;
}

} // namespace bv::platform
