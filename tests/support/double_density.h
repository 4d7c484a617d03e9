#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

// Looking at a widget as a screen of more than one device pixel per pixel (a 200 % screen) shows it.
namespace bvtest {

// The widget as a screen of ratio device pixels per pixel shows it.
inline QImage RenderedAt(QWidget &widget, qreal ratio)
{
    QPixmap pixmap(widget.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::magenta);
    widget.render(&pixmap);
    return pixmap.toImage();
}

// True when every pixel of the logical area of an image rendered at two device pixels per pixel is
// a uniform 2 x 2 block: a picture of one device pixel per pixel enlarged, not one drawn sharp.
inline bool IsEnlarged(const QImage &image, const QRect &area)
{
    for (int y = 2 * area.top(); y < 2 * (area.bottom() + 1); y += 2)
        for (int x = 2 * area.left(); x < 2 * (area.right() + 1); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                return false;
        }
    return true;
}

} // namespace bvtest
