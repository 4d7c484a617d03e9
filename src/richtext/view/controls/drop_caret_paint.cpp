/*
 * Draws the drop caret as a dotted upright mark and requests its repaint. Both functions convert
 * the caret's position from its own, possibly nested, document. The invalidated area has to cover
 * the rows that drawing touches.
 */
#include "richtext/view/controls/drop_caret_paint.h"

#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/edit/inverted_outline.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

namespace {

// Every mark is this many pixels wide.
constexpr int MarkWidth = 2;

} // namespace

void DrawDragDropCaret(TCustomDVFormattedData &document, bv::platform::Canvas &canvas, int offX, int offY)
{
    const TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr || !caret->Shown || caret->DVData == nullptr || &WindowDocument(*caret->DVData) != &document)
        return;
    const QPoint top = DocumentToWindowDocument(*caret->DVData, {caret->X, caret->Y});
    for (int y = top.y(); y <= top.y() + caret->Height; ++y) {
        // Parity follows the client row, not the document row: with a scroll offset of 3, document
        // rows 5, 7 and 9 are marked.
        if ((y - document.GetScrollY()) % 2 == 0)
            InvertLine(canvas, top.x() - offX, y - offY, top.x() - offX + MarkWidth, y - offY, false);
    }
}

void InvalidateDragDropCaret(const TDVDragDropCaretInfo &caret)
{
    if (caret.DVData == nullptr)
        return;
    const QPoint top = DocumentToClient(*caret.DVData, {caret.X, caret.Y});
    // The extra pixel takes in the last row drawn: top 10 and height 20 cover rows 10 to 30, so
    // the bottom is 31.
    WindowDocument(*caret.DVData)
        .InvalidateClientRect({top.x(), top.y(), top.x() + MarkWidth, top.y() + caret.Height + 1});
}

} // namespace dv
