// The layout around one item whose size changed, keeping the caret at its item position.
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TDVEditDVData::ReformatAfterItemChange(int itemNo, int oldWidth)
{
    const int width = GetLineMinWidthOnCanvas(itemNo);
    const bool fullFormat = width != oldWidth && (oldWidth >= DocumentWidth || width > DocumentWidth);
    ReformatAroundItem(fullFormat, true, false, itemNo, true);
}

void TDVEditDVData::ReformatAroundItem(bool fullFormat, bool forceFormat, bool noScroll, int itemNo, bool caretFlag)
{
    // Without a caret there is no position to keep; the layout still follows the item.
    int caretItemNo = -1;
    int caretOffs = 0;
    if (HasCaretStops())
        CaretItemPosition(CurrentCaretStop(), caretItemNo, caretOffs);
    if (fullFormat) {
        Format(true, forceFormat, noScroll, 0, GetCanvas(), false, false, false);
        InvalidateDocView();
    } else {
        const int dNo = itemNo == caretItemNo ? CaretDrawIndex : GetFirstDrawItemOfItem(itemNo);
        ReformatLines(dNo, dNo, 0);
    }
    if (caretItemNo < 0 || caretItemNo >= GetItemCount())
        return;
    int dNo = 0;
    int dOffs = 0;
    Item2DrawItem(caretItemNo, caretOffs, dNo, dOffs);
    PlaceCaretAt(dNo, dOffs);
    UpdateCaret(caretFlag, false, caretFlag);
}

} // namespace dv
