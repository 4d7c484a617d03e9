#pragma once

#include <QCursor>

#include <cstdint>

namespace bv::platform {

// The screen's table of numbered cursors, as controls name their mouse cursors by number. The built-in
// numbers 0 and -2 .. -22 (crDefault .. crSizeAll) give the matching standard shapes; the program may set
// others (positive numbers) and replace any.
QCursor ScreenCursor(int16_t id);
void SetScreenCursor(int16_t id, const QCursor &cursor);

} // namespace bv::platform
