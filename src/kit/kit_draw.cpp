/*
 * Supplies the drawing primitives the kit's painting is built from: rectangles, frames, arrows and
 * gradients. Frames and gradients are made of filled one-pixel strips rather than pen lines, which
 * gives exact control over the pixels covered. Arrow geometry is worked out apart from its
 * drawing, so KitArrowPoints can be used without a painter. Empty rectangles are skipped by the
 * fills and frames.
 */
#include "kit/kit_draw.h"

#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kit {

using bv::platform::ToQColor;

QRect KitRect(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, unlike QRect::right() and bottom(): KitRect(2, 0, 10, 5) is
    // 8 wide and covers x 2 to 9.
    return QRect(left, top, right - left, bottom - top);
}

bool KitIsRectEmpty(const QRect &r)
{
    // A negative width or height, as left by shrinking a tiny rectangle, counts as empty too.
    return r.width() <= 0 || r.height() <= 0;
}

void KitFillRect(QPainter &painter, const QRect &r, TColor color)
{
    if (!KitIsRectEmpty(r))
        painter.fillRect(r, ToQColor(color));
}

void KitDrawFrame(QPainter &painter, const QRect &r, TColor topLeft, TColor bottomRight)
{
    const int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
    if (right <= left || bottom <= top)
        return;
    const QColor c1 = ToQColor(topLeft);
    const QColor c2 = ToQColor(bottomRight);
    // Lines exclude their end point, so the two colours meet at the top-right and
    // bottom-left corners, which belong to the second colour.
    painter.fillRect(KitRect(left, top, left + 1, bottom - 1), c1);
    painter.fillRect(KitRect(left, top, right - 1, top + 1), c1);
    // The second colour is painted last, so a frame only one pixel wide or high ends up wholly in
    // it.
    painter.fillRect(KitRect(right - 1, top, right, bottom - 1), c2);
    painter.fillRect(KitRect(left, bottom - 1, right, bottom), c2);
}

void KitDrawEditBorder(QPainter &painter, const QRect &r)
{
    KitDrawFrame(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnHighlight));
    KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), KitColor(kcBtnFace), KitColor(kcBtnFace));
}

void KitDrawFocusBorder(QPainter &painter, const QRect &r)
{
    const TColor focus = KitColor(kcHighlight);
    KitDrawFrame(painter, r, focus, focus);
    KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), focus, focus);
}

std::optional<std::array<QPoint, 3>> KitArrowPoints(const QRect &r, int direction)
{
    const int cx = (r.x() + KitRight(r) - 1) / 2;
    const int cy = (r.y() + KitBottom(r) - 1) / 2;
    // The distance from the centre to the nearer edge limits the arrow. A 16 x 16 rectangle at the
    // origin has its centre at (7, 7) and size 7, so h = 21 / 4 - 1 = 4.
    const int size = std::min(cx - r.x(), cy - r.y());
    int h = (3 * size) / 4 - 1;
    // Size 2 gives 6 / 4 - 1 = 0, which would shrink the arrow to a single point.
    if (h == 0)
        h = 1;
    // Moves the base away from the tip so that the arrow looks centred. With h = 4 the offset is
    // 1, and a left arrow around (7, 7) has its tip at (4, 7) and its base at x = 8. The two
    // roundings differ at h = 2, where left and up move by 1 and right and down by 0.
    const int o = (direction == kadLeft || direction == kadUp) ? (h + 1) / 3 : h / 3;
    switch (direction) {
    case kadLeft:
        return std::array<QPoint, 3>{QPoint(cx + o, cy + h), QPoint(cx + o - h, cy), QPoint(cx + o, cy - h)};
    case kadUp:
        return std::array<QPoint, 3>{QPoint(cx + h, cy + o), QPoint(cx, cy + o - h), QPoint(cx - h, cy + o)};
    case kadRight:
        return std::array<QPoint, 3>{QPoint(cx - o, cy + h), QPoint(cx - o + h, cy), QPoint(cx - o, cy - h)};
    case kadDown:
        return std::array<QPoint, 3>{QPoint(cx + h, cy - o), QPoint(cx, cy - o + h), QPoint(cx - h, cy - o)};
    default:
        // An unknown direction has no points, and KitDrawArrow then draws nothing.
        return std::nullopt;
    }
}

void KitDrawArrow(QPainter &painter, const QRect &r, int direction, TColor color)
{
    const auto points = KitArrowPoints(r, direction);
    if (!points)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ToQColor(color));
    painter.setBrush(ToQColor(color));
    painter.drawPolygon(points->data(), static_cast<int>(points->size()));
    painter.restore();
}

void KitGradientFill(QPainter &painter, const QRect &r, TColor from, TColor to, bool vertical)
{
    if (KitIsRectEmpty(r))
        return;
    const QColor a = ToQColor(from);
    const QColor b = ToQColor(to);
    const int steps = vertical ? r.height() : r.width();
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the last strip exactly the end colour: 0 to 100 over five
        // rows gives 0, 25, 50, 75, 100. A single strip takes the start colour and avoids a
        // division by zero.
        auto mix = [&](int x, int y) { return steps == 1 ? x : x + (y - x) * i / (steps - 1); };
        const QColor c(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
        if (vertical)
            painter.fillRect(QRect(r.x(), r.y() + i, r.width(), 1), c);
        else
            painter.fillRect(QRect(r.x() + i, r.y(), 1, r.height()), c);
    }
}

int KitScrollBarSize()
{
    // Asked of the application's style at each call, so a change of style is picked up.
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace kit
