#pragma once

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVFormattedData;
class TDVDragDropCaretInfo;

// Paints the shown drop caret when document is the document of the window that shows it (the caret may lie
// in a nested document of document): every even client row from the caret's top to its bottom, both
// included, gets a mark two pixels wide that inverts what lies under it. offX, offY: the document point at
// the canvas origin.
void DrawDragDropCaret(TCustomDVFormattedData &document, bv::platform::Canvas &canvas, int offX, int offY);
// Asks the window that shows the caret to repaint the caret's place.
void InvalidateDragDropCaret(const TDVDragDropCaretInfo &caret);

} // namespace dv
