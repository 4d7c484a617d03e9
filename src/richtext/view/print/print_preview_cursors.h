#pragma once

#include "richtext/model/styles/font_info_types.h"

namespace dv {

// Screen-cursor numbers of the preview's zoom-in and zoom-out cursors.
constexpr TCursor DefaultZoomInCursor = 102;
constexpr TCursor DefaultZoomOutCursor = 103;

// Puts the magnifier cursors (with a plus and with a minus) into the screen's cursor table as
// DefaultZoomInCursor and DefaultZoomOutCursor. Cursors are pixmaps, so nothing happens outside a GUI
// application.
void InstallZoomCursors();

} // namespace dv
