#pragma once

#include <QtGlobal>

class QPainter;

namespace bv::platform {

// Device pixels per logical pixel of the surface a painter paints on: the screen's backing store while a
// widget paints, or the picture a grab renders into (a painter redirected from a widget reports the
// widget as its device, so the paint engine's surface is asked).
qreal PaintSurfaceRatio(const QPainter &painter);

} // namespace bv::platform
