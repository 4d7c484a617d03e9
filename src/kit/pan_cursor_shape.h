#pragma once

#include "kit/pan_cursor.h"

#include <QCursor>

namespace kit {

// The panning cursor drawn as a dot with one arrow toward the pointer, or four for pcMoveAll;
// the hot spot is the dot.
QCursor PanCursorShape(TPanCursor cursor);

} // namespace kit
