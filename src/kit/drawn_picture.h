#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

// Pictures drawn by code, sharp on high-density screens: drawn at a device pixel ratio rather than
// drawn once and enlarged.
namespace kit {

using TKitPaint = std::function<void(QPainter &)>;

// The device pixel ratio of the sharpest screen the application shows on (1 without a screen).
qreal KitScreenPixelRatio();

// A picture of size logical pixels made of ratio times as many device pixels (and telling so), filled
// with fill, then drawn by paint in logical coordinates with antialiasing.
QImage KitDrawnImage(QSize size, qreal ratio, const TKitPaint &paint, QColor fill = Qt::transparent);

// The same picture at one and at two device pixels per pixel: Qt shows the one that fits the screen.
QIcon KitDrawnIcon(QSize size, const TKitPaint &paint);

} // namespace kit
