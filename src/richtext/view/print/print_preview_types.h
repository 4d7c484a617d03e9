#pragma once

#include "base/color.h"
#include "platform/canvas_tools.h"

#include <cstdint>

namespace dv {

// How the preview chooses its zoom: the whole page fits the window, the page width fits the window, or
// the zoom stays at the percentage set.
enum TDVZoomMode : uint8_t { zmWholePage, zmPageWidth, zmPercent };

// What a click on the preview does: nothing, or switch between 100 % and the previous zoom.
enum TDVClickMode : uint8_t { dvcmNone, dvcmSwitchZoom };

// The pen of the preview's margin lines; by default clear (no margin lines) and light grey.
struct TDVMarginsPen : bv::platform::TPen
{
    TDVMarginsPen() : bv::platform::TPen{0xC0C0C0, 1, bv::platform::TPenStyle::psClear} {}
};

} // namespace dv
