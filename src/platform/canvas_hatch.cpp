/*
 * Builds one small tile with its diagonal set and lets a textured brush repeat it over the
 * rectangle, after an optional solid background.
 */
#include "platform/canvas_hatch.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

namespace bv::platform {

void FillFDiagonalHatch(Canvas &canvas, const TRect &rect, TColor lineColor, TColor backColor, TPoint origin)
{
    constexpr int kHatchPeriod = 8;
    QImage pattern(kHatchPeriod, kHatchPeriod, QImage::Format_ARGB32);
    pattern.fill(Qt::transparent);
    const QRgb line = ToQColor(lineColor).rgb();
    for (int i = 0; i < kHatchPeriod; ++i)
        pattern.setPixel(i, i, line);
    canvas.PaintWith([&](QPainter &painter) {
        if (backColor != clNone)
            painter.fillRect(rect.ToQRect(), ToQColor(backColor));
        // Pixel (x, y) lies on a line when x - origin.X and y - origin.Y are equal modulo 8.
        painter.setBrushOrigin(origin.X, origin.Y);
        painter.fillRect(rect.ToQRect(), QBrush(pattern));
    });
}

} // namespace bv::platform
