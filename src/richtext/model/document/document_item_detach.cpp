/*
 * Moves items and checkpoints out of a document by unique_ptr, so the caller owns what it
 * receives, and attaches checkpoints to it. A checkpoint sits on its item, or in the chain's
 * NotAddedCP place for item number -1, and CPCount follows each attach and detach.
 */
#include "richtext/model/document/custom_dv_data.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/checkpoint_info.h"

namespace dv {

std::unique_ptr<TCustomDVItemInfo> TCustomDVData::DetachItem(int itemNo)
{
    if (itemNo < 0 || itemNo >= GetItemCount())
        throw EListError(itemNo);
    std::unique_ptr<TCustomDVItemInfo> item = FItems->TakeItem(itemNo);
    // TakeItem removes only the item object; its slot, with the text, stays until this erase.
    FItems->Erase(itemNo, 1);
    return item;
}

void TCustomDVData::AttachCheckpoint(int itemNo, std::unique_ptr<TDVCPInfo> checkpoint)
{
    TCheckpointChain &chain = Checkpoints();
    std::unique_ptr<TDVCPInfo> &place = itemNo == -1 ? chain.NotAddedCP : GetItem(itemNo)->Checkpoint;
    if (place)
        throw EDocViewError("Checkpoint error");
    // A null checkpoint changes nothing, but an occupied place has already thrown.
    if (!checkpoint)
        return;
    TDVCPInfo *raw = checkpoint.get();
    raw->ItemInfo = itemNo == -1 ? nullptr : GetItem(itemNo);
    place = std::move(checkpoint);
    ++chain.CPCount;
    LinkCheckpoint(raw, itemNo);
}

std::unique_ptr<TDVCPInfo> TCustomDVData::DetachCheckpoint(int itemNo)
{
    TCheckpointChain &chain = Checkpoints();
    std::unique_ptr<TDVCPInfo> &place = itemNo == -1 ? chain.NotAddedCP : GetItem(itemNo)->Checkpoint;
    if (!place)
        throw EDocViewError("Checkpoint error");
    if (itemNo != -1)
        UnlinkCheckpoint(place.get(), false);
    --chain.CPCount;
    return std::move(place);
}

} // namespace dv
