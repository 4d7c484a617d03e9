#pragma once

#include <cstdint>

namespace dv {

class TCustomDVFormattedData;

// Where data dragged over an editor would be dropped. The editor's outermost document owns it while a drag
// is over the editor; every drag entering raises the count, leaving and dropping lower it.
class TDVDragDropCaretInfo
{
public:
    // The top of the caret and its height, in the coordinates of the document that holds it.
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Height = 0;
    // The item position of the caret in DVData; nullptr: not placed yet.
    int32_t ItemNo = -1;
    int32_t ItemOffs = 0;
    TCustomDVFormattedData *DVData = nullptr;
    int32_t RefCount = 0;
    // The window that shows DVData paints the caret (see DrawDragDropCaret).
    bool Shown = false;
};

// Places the drop caret of document's outermost document at the innermost position at the client point
// (x, y) of document (inside a table cell when the point lies on one), shows it there and scrolls it into
// view (not when the point lies on a table between its cells). Off the lines the caret stays where it was.
// Nothing without a drop caret.
void MoveDragDropCaret(TCustomDVFormattedData &document, int x, int y);
// Places the drop caret at the item position of document (the caret's top-left at the caret stop of that
// position, its height the draw item's). Nothing without a drop caret.
void SetDragDropCaretPos(TCustomDVFormattedData &document, int itemNo, int itemOffs);
// Takes the drop caret off the screen (its place is repainted); it keeps its position.
void HideDragDropCaret(TCustomDVFormattedData &document);

} // namespace dv
