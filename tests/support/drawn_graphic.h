#pragma once

#include "platform/canvas.h"
#include "richtext/model/draw/graphic.h"

#include <QImage>
#include <QPainter>

namespace bv::testing {

// The graphic stretched through a canvas over size logical pixels of a white image at a pixel ratio.
inline QImage DrawnOnWhite(const dv::TGraphic &graphic, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    bv::platform::Canvas canvas(&painter);
    graphic.StretchDraw(canvas, bv::platform::TRect{0, 0, size.width(), size.height()});
    return image;
}

} // namespace bv::testing
