/*
 * Moves, places and hides the marker that shows where dragged data would land. A move takes the
 * old mark off the screen, finds the innermost document under the pointer, stores the item
 * position and its geometry in the shared caret record, and asks for a repaint of the new place.
 * Hiding has to come before the record changes, because the area to repaint is computed from the
 * fields stored in it.
 */
#include "richtext/view/controls/drag_drop_caret.h"

#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/drop_caret_paint.h"
#include "richtext/view/edit/caret_stops.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

void MoveDragDropCaret(TCustomDVFormattedData &document, int x, int y)
{
    TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr)
        return;
    HideDragDropCaret(document);
    // The lookup wants document coordinates, so the scroll offset is added: client y 10 with a
    // scroll offset of 200 looks up 210.
    const TDVDeepestPosition found =
        FindDeepestPositionAtPoint(document, {x + document.GetScrollX(), y + document.GetScrollY()});
    if (found.Document != nullptr)
        SetDragDropCaretPos(*found.Document, found.ItemNo, found.ItemOffs);
    // Still null when no position has been found since the record was created; a caret placed
    // earlier is shown again at its old place.
    if (caret->DVData == nullptr)
        return;
    caret->Shown = true;
    InvalidateDragDropCaret(*caret);
    // On a table between its cells the view stays where it is.
    if (found.Document != nullptr && !found.Document->GetItem(found.ItemNo)->GetBoolProperty(dvbpHasSubDocuments))
        caret->DVData->ShowRectangle(caret->X, caret->Y, 1, caret->Height);
}

void SetDragDropCaretPos(TCustomDVFormattedData &document, int itemNo, int itemOffs)
{
    TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr)
        return;
    caret->DVData = &document;
    caret->ItemNo = itemNo;
    caret->ItemOffs = itemOffs;
    int dNo = -1;
    int dOffs = 0;
    document.Item2DrawItem(itemNo, itemOffs, dNo, dOffs);
    if (dNo < 0)
        return;
    const TDVDrawLineInfo &drawItem = document.DrawItem(dNo);
    caret->Y = drawItem.Top;
    caret->Height = drawItem.Height;
    // The left edge of the draw item is the fallback when BuildCaretStops gives no usable stop
    // index.
    caret->X = drawItem.Left;
    TDVCaretPlace place{dNo, -1};
    TDVCharPosCollection stops;
    BuildCaretStops(document, dOffs - 2, place, stops);
    if (place.Stop >= 0 && place.Stop < stops.Count())
        caret->X = stops.GetItem(place.Stop)->StopX;
}

void HideDragDropCaret(TCustomDVFormattedData &document)
{
    TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr || !caret->Shown)
        return;
    InvalidateDragDropCaret(*caret);
    caret->Shown = false;
}

} // namespace dv
