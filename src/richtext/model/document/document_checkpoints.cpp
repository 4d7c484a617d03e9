/*
 * Keeps a document's checkpoints in a linked chain ordered by item, and searches, walks and
 * compares positions across nested documents. A checkpoint starts out pending, already counted,
 * and later joins the chain's end. Each item owns its checkpoint, while the chain holds plain
 * pointers. The ItemNo in a checkpoint can fall behind as items move, so linking and searching
 * refresh it from the item list first.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/nested_documents.h"

namespace dv {

TCustomDVData::TCheckpointChain &TCustomDVData::Checkpoints()
{
    if (!FCheckpoints)
        FCheckpoints = std::make_unique<TCheckpointChain>();
    return *FCheckpoints;
}

// Returns the new checkpoint's index, which is the count before adding: with 3 counted it returns
// 3 and the count becomes 4. While one is already pending, that one's index is returned and the
// new name, flag and tag are ignored.
int TCustomDVData::AddCheckpoint(const QByteArray &name, bool raiseEvent, const TDVTag &tag)
{
    TCheckpointChain &chain = Checkpoints();
    if (chain.NotAddedCP)
        return chain.CPCount - 1;
    chain.NotAddedCP = std::make_unique<TDVCPInfo>();
    chain.NotAddedCP->Name = name;
    chain.NotAddedCP->RaiseEvent = raiseEvent;
    chain.NotAddedCP->Tag = tag;
    return chain.CPCount++;
}

// The count stays unchanged, because AddCheckpoint counted the checkpoint already. It goes to the
// chain's end without a search, so item must come after the items that already have checkpoints.
void TCustomDVData::AttachPendingCheckpoint(TCustomDVItemInfo &item)
{
    if (GetPendingCheckpoint() == nullptr)
        return;
    TCheckpointChain &chain = *FCheckpoints;
    TDVCPInfo *pending = chain.NotAddedCP.get();
    TDVCPInfo *after = chain.LastCP;
    pending->Prev = after;
    pending->ItemInfo = &item;
    if (after == nullptr) {
        if (chain.FirstCP != nullptr)
            chain.FirstCP->Prev = pending;
        pending->Next = chain.FirstCP;
        chain.FirstCP = pending;
    } else {
        pending->Next = after->Next;
        after->Next = pending;
    }
    if (pending->Next != nullptr)
        pending->Next->Prev = pending;
    if (after == chain.LastCP)
        chain.LastCP = pending;
    item.Checkpoint = std::move(chain.NotAddedCP);
}

// Neither the count nor ItemInfo is changed; both are left to the caller.
void TCustomDVData::LinkCheckpoint(TDVCPInfo *checkpoint, int itemNo)
{
    if (checkpoint == nullptr || itemNo == -1)
        return;
    UpdateCheckpointItemNumbers();
    TCheckpointChain &chain = Checkpoints();
    checkpoint->ItemNo = itemNo;
    checkpoint->Next = checkpoint->Prev = nullptr;
    if (chain.FirstCP == nullptr) {
        chain.FirstCP = chain.LastCP = checkpoint;
        return;
    }
    if (itemNo < chain.FirstCP->ItemNo) {
        checkpoint->Next = chain.FirstCP;
        chain.FirstCP->Prev = checkpoint;
        chain.FirstCP = checkpoint;
        return;
    }
    TDVCPInfo *after = chain.LastCP;
    if (itemNo < chain.LastCP->ItemNo) {
        after = chain.FirstCP;
        // With checkpoints on items 2, 5 and 9, itemNo 6 stops at 5 and is linked between 5 and 9.
        while (after->Next != nullptr && after->Next->ItemNo <= itemNo)
            after = after->Next;
    }
    checkpoint->Prev = after;
    checkpoint->Next = after->Next;
    if (after->Next != nullptr)
        after->Next->Prev = checkpoint;
    after->Next = checkpoint;
    if (after == chain.LastCP)
        chain.LastCP = checkpoint;
}

void TCustomDVData::UnlinkCheckpoint(TDVCPInfo *checkpoint, bool decCount)
{
    if (checkpoint == nullptr)
        return;
    TCheckpointChain &chain = Checkpoints();
    checkpoint->ItemInfo = nullptr;
    if (chain.FirstCP == checkpoint)
        chain.FirstCP = checkpoint->Next;
    if (chain.LastCP == checkpoint)
        chain.LastCP = checkpoint->Prev;
    if (checkpoint->Prev != nullptr)
        checkpoint->Prev->Next = checkpoint->Next;
    if (checkpoint->Next != nullptr)
        checkpoint->Next->Prev = checkpoint->Prev;
    checkpoint->Next = checkpoint->Prev = nullptr;
    if (decCount)
        --chain.CPCount;
}

void TCustomDVData::FreeCheckpoint(std::unique_ptr<TDVCPInfo> &checkpoint, bool unlink, bool decCount)
{
    if (!checkpoint)
        return;
    // Passes false because decCount is handled below; passing it on would subtract twice.
    if (unlink)
        UnlinkCheckpoint(checkpoint.get(), false);
    checkpoint.reset();
    if (decCount)
        --Checkpoints().CPCount;
}

void TCustomDVData::ResetCheckpoints()
{
    // Also frees the pending checkpoint, which the chain owns; those on items belong to their
    // items and survive.
    FCheckpoints.reset();
}

void TCustomDVData::UpdateCheckpointItemNumbers()
{
    const int count = GetCheckpointCount();
    if (count == 0)
        return;
    int found = 0;
    // A pending checkpoint is counted but sits on no item, so while there is one the loop runs
    // through the whole list.
    for (int i = 0; i < GetItemCount() && found < count; ++i)
        if (TDVCPInfo *checkpoint = GetItemCheckpoint(i)) {
            checkpoint->ItemNo = i;
            ++found;
        }
}

// With checkpoints on items 2, 5 and 9, itemNo 5 gives the one on 2, and itemNo 2 gives nullptr.
TDVCPInfo *TCustomDVData::FindCheckpointBefore(int itemNo)
{
    UpdateCheckpointItemNumbers();
    TDVCPInfo *checkpoint = GetFirstCheckpoint();
    if (checkpoint == nullptr || checkpoint->ItemNo >= itemNo)
        return nullptr;
    while (checkpoint->Next != nullptr && checkpoint->Next->ItemNo < itemNo)
        checkpoint = checkpoint->Next;
    return checkpoint;
}

int TCustomDVData::FindItemContaining(int startNo, const TCustomDVItemInfo *item)
{
    for (int i = startNo < 0 ? 0 : startNo; i < GetItemCount(); ++i) {
        const TCustomDVItemInfo *candidate = GetItem(i);
        if (candidate == item)
            return i;
        // The callback returns false on a match, which cuts the walk short, so an incomplete walk
        // means the item was found.
        const bool holds = !ForEachNestedDocument(
            *candidate, [item](TCustomDVData *nested) { return nested->FindItemContaining(0, item) < 0; });
        if (holds)
            return i;
    }
    return -1;
}

bool TCustomDVData::EnumItems(const TDVEnumItemsProc &callback, void *userData1, void *userData2, QObject *view)
{
    for (int i = 0; i < GetItemCount(); ++i) {
        bool doContinue = true;
        callback(view, this, i, doContinue, userData1, userData2);
        if (!doContinue)
            return false;
        // Nested items follow the item that holds them, and a stop at any depth returns false
        // through each level above. The item is fetched again by index, so the callback must not
        // remove it.
        const bool completed = ForEachNestedDocument(*GetItem(i), [&](TCustomDVData *nested) {
            return nested->GetContentData()->EnumItems(callback, userData1, userData2, view);
        });
        if (!completed)
            return false;
    }
    return true;
}

namespace {

// One side of a position climbing towards the document root.
struct TDVPositionSide
{
    TCustomDVData *Document;
    int ItemNo;
    // Where inside item ItemNo the starting position lies; null before the first climb.
    std::unique_ptr<TDVStoreSubDVData> Place;

    // Moves to the item that holds this document in its parent; false at a root.
    bool Climb()
    {
        int parentItemNo = -1;
        std::unique_ptr<TDVStoreSubDVData> place;
        Document->GetParentInfo(parentItemNo, place);
        TCustomDVData *parent = Document->GetAbsoluteParentData();
        if (parentItemNo < 0 || parent == nullptr)
            return false;
        ItemNo = parentItemNo;
        Place = std::move(place);
        Document = parent->GetSourceData();
        return true;
    }
};

} // namespace

// For each document around side a, b climbs again from its start, so the first match is the
// innermost shared document. Two cells of table item 3 meet in the parent with ItemNo 3 on both
// sides, and their places decide.
int CompareDocumentPositions(TCustomDVData *document1, int itemNo1, TCustomDVData *document2, int itemNo2)
{
    TDVPositionSide a{document1->GetSourceData(), itemNo1, nullptr};
    TDVPositionSide b{document2->GetSourceData(), itemNo2, nullptr};
    while (b.Document != a.Document) {
        if (b.Climb())
            continue;
        if (!a.Climb())
            throw EDocViewError("Error when comparing positions in the document");
        b = TDVPositionSide{document2->GetSourceData(), itemNo2, nullptr};
    }
    if (a.ItemNo != b.ItemNo)
        return a.ItemNo - b.ItemNo;
    if (a.Place && b.Place)
        return a.Place->Compare(*b.Place);
    // An item comes before its own contents: item 4 compared with text in a cell of item 4 gives
    // -1.
    if (a.Place)
        return 1;
    return b.Place ? -1 : 0;
}

} // namespace dv
