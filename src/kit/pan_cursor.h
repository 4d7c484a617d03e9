#pragma once

// The cursor that middle-button panning shows: a cross while the pointer is near where the
// pan started, otherwise an arrow toward the pointer.
namespace kit {

enum TPanCursor : int { pcMoveAll, pcMoveN, pcMoveNE, pcMoveE, pcMoveSE, pcMoveS, pcMoveSW, pcMoveW, pcMoveNW };

// dx, dy: the pointer's offset from the pan start (y grows downwards).
TPanCursor PanCursorFor(int dx, int dy);

// The cursor's resource name ("VT_MOVEALL", "VT_MOVEN" ...).
const char *PanCursorName(TPanCursor cursor);

} // namespace kit
