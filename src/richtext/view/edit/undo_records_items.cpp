/*
 * Puts deleted items back and deletes inserted ones. Records of deletions own the removed items
 * and hand them over in Perform; what is still kept is freed with the record. Deletions by Perform
 * are measured beforehand, while the items still exist, and insertions afterwards.
 */
#include "richtext/view/edit/undo_records_items.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_item_helpers.h"

#include <algorithm>

namespace dv {

void FreeKeptItems(TDVKeptItems &items, TCustomDVData *ownerDocument)
{
    for (TDVKeptItem &entry : items)
        FreeUndoItem(std::move(entry.Item), ownerDocument);
    items.clear();
}

TDVUndoItemInfo::~TDVUndoItemInfo()
{
    FreeUndoItem(std::move(Kept.Item), OwnerDocument());
}

void TDVUndoDeleteItemInfo::Perform(TDVUndoEditData &editData)
{
    // Text and item are moved out, so the record is good for one Perform; FullFormat is read by
    // NeedsFullFormatAfter.
    EditDataOf(editData).DoInsertItem(ItemNo, std::move(Kept.Text), std::move(Kept.Item), true, FullFormat);
}

bool TDVUndoDeleteItemInfo::NeedsFullFormatAfter(TDVUndoEditData &data)
{
    return FullFormat || data.GetLineMinWidthOnCanvas(ItemNo) > data.FormattedData().DocumentWidth;
}

void TDVUndoInsertItemInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoDeleteItem(ItemNo, FullFormat);
}

bool TDVUndoInsertItemInfo::NeedsFullFormatBefore(TDVUndoEditData &data)
{
    // A line as wide as the document may be the one that sets its width, so removing the item can
    // narrow the document.
    return data.GetLineMinWidthOnCanvas(ItemNo) >= data.FormattedData().DocumentWidth;
}

void TDVUndoInsertItemsInfo::Perform(TDVUndoEditData &editData)
{
    // Both ends are inclusive: ItemNo 4 with Count 3 deletes items 4 to 6.
    EditDataOf(editData).DoDeleteItems(ItemNo, ItemNo + Count - 1, FullFormat);
}

void TDVUndoInsertItemsInfo::GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const
{
    TDVUndoItemNoInfo::GetAffectedItems(first, last, data);
    // The base's answer is only widened: with ItemNo 4, Count 3 and a base answer of 4, last
    // becomes 6. A negative ItemNo leaves it alone.
    if (ItemNo >= 0)
        last = std::max(last, ItemNo + Count - 1);
}

bool TDVUndoInsertItemsInfo::NeedsFullFormatBefore(TDVUndoEditData &data)
{
    TCustomDVFormattedData &document = data.FormattedData();
    return document.GetMinWidthOfChange(ItemNo, ItemNo + Count - 1) >= document.DocumentWidth;
}

TDVUndoStringItemListInfo::~TDVUndoStringItemListInfo()
{
    FreeKeptItems(List, OwnerDocument());
}

void TDVUndoItemRangeInfo::GetAffectedItems(int &first, int &last, TDVUndoEditData &) const
{
    first = StartItemNo;
    // Depends on List still being full, so it has to be asked before Perform, as ItemCountDelta
    // does.
    last = LastItemNo == -1 ? StartItemNo + static_cast<int>(List.size()) : LastItemNo;
}

void TDVUndoDeleteItemsInfo::Perform(TDVUndoEditData &editData)
{
    // Counted first because the insertion is handed List itself and may empty it.
    const int count = static_cast<int>(List.size());
    EditDataOf(editData).DoInsertItemList(StartItemNo, List, FullFormat, true);
    // Two items put back at 3 give 4, the inclusive end that NeedsFullFormatAfter measures.
    EndItemNo = StartItemNo + count - 1;
}

bool TDVUndoDeleteItemsInfo::NeedsFullFormatAfter(TDVUndoEditData &data)
{
    TCustomDVFormattedData &document = data.FormattedData();
    return FullFormat || document.GetMinWidthOfChange(StartItemNo, EndItemNo) > document.DocumentWidth;
}

} // namespace dv
