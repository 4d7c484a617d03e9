/*
 * Carries the drop caret across the deletion of the selection by turning its item position into a
 * character index. The constructor has to run while the selection still exists, Apply once it is
 * gone. Between the two only a plain number is kept, because the deletion may renumber items.
 */
#include "richtext/view/controls/drag_drop_caret_shift.h"

#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/controls/linear_positions.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

namespace {

// The character index of the item position counted from the start of document's first item.
int LinearInDocument(TCustomDVFormattedData &document, int itemNo, int offs)
{
    // Subtracting the index of the first item's start makes the result zero there, whatever base
    // ItemPosToLinear counts from.
    int start = 0;
    ItemPosToLinear(document, &document, start, document.GetItemStartOffset(0), 0);
    int position = 0;
    ItemPosToLinear(document, &document, position, offs, itemNo);
    return position - start;
}

} // namespace

TDVDropCaretShift::TDVDropCaretShift(TCustomDVFormattedData &document) : FDocument(document)
{
    TDVDragDropCaretInfo *caret = document.GetDragDropCaretInfo();
    if (caret == nullptr || caret->DVData != &document || caret->ItemNo < 0)
        return;
    if (document.IsItemPositionInSelection(caret->ItemNo, caret->ItemOffs)) {
        FInside = true;
        return;
    }
    int startNo = 0;
    int endNo = 0;
    int startOffs = 0;
    int endOffs = 0;
    document.GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    const int start = LinearInDocument(document, startNo, startOffs);
    const int end = LinearInDocument(document, endNo, endOffs);
    const int position = LinearInDocument(document, caret->ItemNo, caret->ItemOffs);
    if (position < end)
        return;
    FCaret = caret;
    // With a selection from 5 to 9 and the caret at 12, the new index is 12 - (9 - 5) = 8.
    FLinear = position - (end - start);
}

void TDVDropCaretShift::Apply()
{
    if (FCaret == nullptr || FDocument.GetDragDropCaretInfo() != FCaret)
        return;
    int linear = FLinear;
    int itemNo = -1;
    int offs = 0;
    TCustomDVData *found = nullptr;
    // A place in a nested document is refused, since the item numbers stored below are meant for
    // FDocument.
    if (!LinearToItemPos(FDocument, linear, offs, itemNo, found) || found != &FDocument)
        return;
    FCaret->ItemNo = itemNo;
    FCaret->ItemOffs = offs;
}

} // namespace dv
