#pragma once

#include "platform/canvas_types.h"

class QPainter;

namespace dv {

// Draws the soft black shadow of a page rectangle: a 4-pixel band along its right and bottom edges,
// fading outwards, with rounded-off corners at the top right and bottom left.
void DrawPageShadow(QPainter &painter, const bv::platform::TRect &page);

} // namespace dv
