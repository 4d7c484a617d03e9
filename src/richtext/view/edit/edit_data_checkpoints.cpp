/*
 * Adds, removes and moves checkpoints as undoable steps. Item number -1 stands for the document's
 * pending checkpoint, so the same methods serve items and the pending place alike. A move is made
 * of the delete and add steps, so it leaves their undo records and none of its own.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_records_checkpoints.h"

namespace dv {

namespace {

TDVCPInfo *CheckpointAt(const TCustomDVData &document, int itemNo)
{
    return itemNo == -1 ? document.GetPendingCheckpoint() : document.GetItemCheckpoint(itemNo);
}

} // namespace

void TDVEditDVData::DoAddCheckpoint(int itemNo, std::unique_ptr<TDVCPInfo> checkpoint)
{
    if (CheckpointAt(*this, itemNo) != nullptr)
        throw EDocViewError("Checkpoint error");
    if (!checkpoint)
        return;
    if (auto *record = NewRecord<TDVUndoAddCPInfo>())
        record->ItemNo = itemNo;
    AttachCheckpoint(itemNo, std::move(checkpoint));
}

void TDVEditDVData::DoDeleteCheckpoint(int itemNo)
{
    if (CheckpointAt(*this, itemNo) == nullptr)
        throw EDocViewError("Checkpoint error");
    auto *record = NewRecord<TDVUndoDeleteCPInfo>();
    // With a record, the detached checkpoint passes to it for undo; without one it is destroyed
    // when this function ends.
    std::unique_ptr<TDVCPInfo> checkpoint = DetachCheckpoint(itemNo);
    if (record != nullptr) {
        record->ItemNo = itemNo;
        record->Checkpoint = std::move(checkpoint);
    }
}

void TDVEditDVData::DoMoveCheckpoint(int from, int to)
{
    const TDVCPInfo *source = CheckpointAt(*this, from);
    if (source == nullptr)
        return;
    if (CheckpointAt(*this, to) != nullptr)
        DoDeleteCheckpoint(to);
    // The copy goes in first, because deleting the source hands the original to the undo record or
    // destroys it.
    DoAddCheckpoint(to, source->Clone(TagsAreStrings()));
    DoDeleteCheckpoint(from);
}

} // namespace dv
