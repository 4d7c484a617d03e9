/*
 * Hands a run of items with their texts to another document, keeping this document's checkpoint
 * chain consistent.
 */
#include "richtext/model/document/custom_dv_data.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/item_list.h"

namespace dv {

void TCustomDVData::MoveItemsTo(int firstItemNo, int count, TCustomDVData &target)
{
    if (count <= 0)
        return;
    // Subtracting count avoids overflow: with 5 items and count 3, first item 2 passes and 3
    // throws for index 5.
    if (firstItemNo < 0 || firstItemNo > GetItemCount() - count)
        throw EListError(firstItemNo < 0 ? firstItemNo : firstItemNo + count - 1);
    if (&target == this || BorrowsItems())
        throw EDocViewError("Items can be moved only from a document that owns them to another document");
    if (TagsAreStrings() != target.TagsAreStrings())
        throw EDocViewError("Can't assign DocView to DocView - tags types mismatch");
    for (int i = firstItemNo; i < firstItemNo + count; ++i) {
        std::unique_ptr<TCustomDVItemInfo> item = FItems->TakeItem(i);
        // The target makes its own checkpoint from this one; this chain must not keep it.
        if (item->Checkpoint)
            UnlinkCheckpoint(item->Checkpoint.get(), true);
        target.AddItemAsIs(FItems->Text(i), std::move(item));
    }
    // Erasing after the loop keeps i valid for both the item and its text.
    FItems->Erase(firstItemNo, count);
    UpdateCheckpointItemNumbers();
}

} // namespace dv
