#pragma once

#include "base/color.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <optional>

class QPainter;

// Drawing and geometry helpers shared by the kit's controls. Rectangles follow the window
// system's convention: Right and Bottom are exclusive (Right = x + width).
namespace kit {

using bv::TColor;

// The rectangle with the given edges; Right and Bottom exclusive.
QRect KitRect(int left, int top, int right, int bottom);
inline int KitRight(const QRect &r)
{
    return r.x() + r.width();
}
inline int KitBottom(const QRect &r)
{
    return r.y() + r.height();
}
inline int KitRectWidth(const QRect &r)
{
    return r.width();
}
inline int KitRectHeight(const QRect &r)
{
    return r.height();
}
// True when the width or the height is zero or negative.
bool KitIsRectEmpty(const QRect &r);

// A solid fill.
void KitFillRect(QPainter &painter, const QRect &r, TColor color);
// One-pixel frame: topLeft on the left column (Top..Bottom-2) and the top row (Left..Right-2),
// bottomRight on the right column (from Top) and the whole bottom row.
void KitDrawFrame(QPainter &painter, const QRect &r, TColor topLeft, TColor bottomRight);
// The kit's two-pixel edit border, from the palette.
void KitDrawEditBorder(QPainter &painter, const QRect &r);
// The keyboard focus of a control with a two-pixel border: the border in the highlight colour, so
// that the focus shows however empty the control is.
void KitDrawFocusBorder(QPainter &painter, const QRect &r);

// Arrow directions of KitDrawArrow.
enum TKitArrowDirection : int { kadLeft = 0, kadUp = 1, kadRight = 2, kadDown = 3 };
// The three corners of the arrow triangle centred in r, or none for a direction outside 0..3.
std::optional<std::array<QPoint, 3>> KitArrowPoints(const QRect &r, int direction);
// A filled arrow triangle centred in r; any other direction draws nothing.
void KitDrawArrow(QPainter &painter, const QRect &r, int direction, TColor color);

// A linear gradient from `from` to `to`: top row to bottom row when vertical, left column to
// right column otherwise; one solid strip per row or column.
void KitGradientFill(QPainter &painter, const QRect &r, TColor from, TColor to, bool vertical);

// The thickness of every kit scroll bar.
int KitScrollBarSize();

} // namespace kit
