#pragma once

namespace bv::platform {
class Canvas;
}

namespace dv {

// Drawing that inverts the pixels it covers, so that drawing the same figure twice restores the picture
// (the feedback of a drag drawn over the document). Dotted figures invert every other pixel. Nothing is drawn
// on a canvas that cannot draw.

// The outline of the rectangle left..right - 1 x top..bottom - 1.
void InvertOutline(bv::platform::Canvas &canvas, int left, int top, int right, int bottom, bool dotted);
// A horizontal or vertical line from (x0, y0) up to, not including, (x1, y1).
void InvertLine(bv::platform::Canvas &canvas, int x0, int y0, int x1, int y1, bool dotted);

} // namespace dv
