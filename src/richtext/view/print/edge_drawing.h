#pragma once

#include <QRect>

class QPainter;

namespace dv {

// Edges of the classic 3-D look, in the system colours.
enum class TDVEdge { Raised, Sunken };

// Draws a two-pixel edge just inside rect and shrinks rect by the two pixels it took (the
// BF_RECT | BF_ADJUST form of the platform's edge drawing).
void DrawEdge(QPainter &canvas, QRect &rect, TDVEdge edge);

// A push button's face and raised soft edge over rect.
void DrawPushButtonFrame(QPainter &canvas, const QRect &rect);

} // namespace dv
