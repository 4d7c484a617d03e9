// Inserting an item at the caret with layout and caret placement, and the document's item insertion that
// readers use to put the first item of a fragment at the caret.
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

bool TDVEditDVData::InsertItemAtCaret(std::unique_ptr<TCustomDVItemInfo> &item, QByteArray &text, bool takeTags,
                                      bool caretBefore)
{
    const bool pinned = item->Checkpoint != nullptr && item->Checkpoint->Persistent;
    if (item->StyleNo != dvsBreak && !pinned)
        item->ParaNo = CurParaStyleNo;
    int lineFirst = -1;
    int lineLast = -1;
    if (CaretDrawIndex >= 0 && CaretDrawIndex < DrawItemCount()) {
        GetLineBounds(CaretDrawIndex, lineFirst, lineLast);
        // A table or a break line ends the paragraph it goes into: the rest of that paragraph starts a paragraph
        // of its own, so it is laid out again too (its first line no longer follows a soft line end).
        if (item->GetBoolProperty(dvbpFullWidth)) {
            int paraFirst = -1;
            CaretParaRange(paraFirst, lineLast);
        }
    }
    int reusedListNo = -1;
    bool fullFormat = false;
    int itemsAdded = 0;
    int itemNo = -1;
    if (SelectionHolder != nullptr) {
        item.reset();
        Beep();
        return false;
    }
    if (!InsertItemAtCaretRaw(item, text, reusedListNo, fullFormat, itemsAdded, itemNo, takeTags)) {
        Beep();
        return false;
    }
    // A list marker that cannot go here was dropped.
    if (itemNo < 0)
        return true;
    const bool lineFits = !fullFormat && GetLineMinWidthOnCanvas(itemNo) <= DocumentWidth;
    if (lineFirst >= 0 && (lineFits || GetMinDocumentWidth() == DocumentWidth)) {
        ReformatLines(lineFirst, lineLast, itemsAdded);
    } else {
        FormatForced();
        InvalidateDocView();
        UpdateCaret(true, true, false);
    }
    const int offs = caretBefore ? GetItemStartOffset(itemNo) : GetItemEndOffset(itemNo);
    int dNo = 0;
    int dOffs = 0;
    Item2DrawItem(itemNo, offs, dNo, dOffs);
    PlaceCaretAt(dNo, dOffs);
    UpdateCaret(true, false, false);
    return true;
}

bool TDVEditDVData::InsertItem(int &itemNo, QByteArray &text, int &listNo, bool &flag, bool editing,
                               std::unique_ptr<TCustomDVItemInfo> &item)
{
    if (!editing)
        return TDocViewDVData::InsertItem(itemNo, text, listNo, flag, editing, item);
    int itemsAdded = 0;
    const bool inserted = InsertItemAtCaretRaw(item, text, listNo, flag, itemsAdded, itemNo, false);
    ItemsInserted = true;
    if (!inserted)
        Beep();
    return inserted;
}

} // namespace dv
