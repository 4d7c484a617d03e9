#pragma once

#include "base/color.h"
#include "platform/canvas_types.h"

namespace bv::platform {

class Canvas;

// Fills rect with the forward-diagonal hatch of the device context's hatch brushes (HS_FDIAGONAL): one-pixel
// lines falling from left to right, 8 pixels apart along a row, in lineColor over backColor (clNone: over what
// is there). The pattern starts at origin, so that neighbouring fills line up; the canvas's clip applies.
void FillFDiagonalHatch(Canvas &canvas, const TRect &rect, TColor lineColor, TColor backColor, TPoint origin);

} // namespace bv::platform
