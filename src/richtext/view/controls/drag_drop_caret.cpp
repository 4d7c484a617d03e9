#include "richtext/view/controls/drag_drop_caret.h"

#include "richtext/model/draw/draw_line_info.h"
#include "richtext/view/edit/caret_stops.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

void MoveDragDropCaret(TCustomDVFormattedData &document, int x, int y)
{
    TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr)
        return;
    int dNo = -1;
    int dOffs = -1;
    document.FindPositionAtPoint(x + document.GetScrollX(), y + document.GetScrollY(), dNo, dOffs, false);
    if (dNo < 0)
        return;
    int itemNo = -1;
    int itemOffs = 0;
    document.DrawItem2Item(dNo, dOffs, itemNo, itemOffs);
    SetDragDropCaretPos(document, itemNo, itemOffs);
    document.ShowRectangle(caret->X, caret->Y, 1, caret->Height);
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
    caret->X = drawItem.Left;
    TDVCaretPlace place{dNo, -1};
    TDVCharPosCollection stops;
    BuildCaretStops(document, dOffs - 2, place, stops);
    if (place.Stop >= 0 && place.Stop < stops.Count())
        caret->X = stops.GetItem(place.Stop)->StopX;
}

} // namespace dv
