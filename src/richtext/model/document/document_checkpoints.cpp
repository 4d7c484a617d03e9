#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/nested_documents.h"

namespace dv {

int TCustomDVData::AddCheckpoint(const QByteArray &name, bool raiseEvent, const TDVTag &tag)
{
    if (FNotAddedCP)
        return FCPCount - 1;
    FNotAddedCP = std::make_unique<TDVCPInfo>();
    FNotAddedCP->Name = name;
    FNotAddedCP->RaiseEvent = raiseEvent;
    FNotAddedCP->Tag = tag;
    return FCPCount++;
}

void TCustomDVData::AttachPendingCheckpoint(TCustomDVItemInfo &item)
{
    if (!FNotAddedCP)
        return;
    TDVCPInfo *pending = FNotAddedCP.get();
    TDVCPInfo *after = FLastCP;
    pending->Prev = after;
    pending->ItemInfo = &item;
    if (after == nullptr) {
        if (FFirstCP != nullptr)
            FFirstCP->Prev = pending;
        pending->Next = FFirstCP;
        FFirstCP = pending;
    } else {
        pending->Next = after->Next;
        after->Next = pending;
    }
    if (pending->Next != nullptr)
        pending->Next->Prev = pending;
    if (after == FLastCP)
        FLastCP = pending;
    item.Checkpoint = std::move(FNotAddedCP);
}

void TCustomDVData::LinkCheckpoint(TDVCPInfo *checkpoint, int itemNo)
{
    if (checkpoint == nullptr || itemNo == -1)
        return;
    UpdateCheckpointItemNumbers();
    checkpoint->ItemNo = itemNo;
    checkpoint->Next = checkpoint->Prev = nullptr;
    if (FFirstCP == nullptr) {
        FFirstCP = FLastCP = checkpoint;
        return;
    }
    if (itemNo < FFirstCP->ItemNo) {
        checkpoint->Next = FFirstCP;
        FFirstCP->Prev = checkpoint;
        FFirstCP = checkpoint;
        return;
    }
    TDVCPInfo *after = FLastCP;
    if (itemNo < FLastCP->ItemNo) {
        after = FFirstCP;
        while (after->Next != nullptr && after->Next->ItemNo <= itemNo)
            after = after->Next;
    }
    checkpoint->Prev = after;
    checkpoint->Next = after->Next;
    if (after->Next != nullptr)
        after->Next->Prev = checkpoint;
    after->Next = checkpoint;
    if (after == FLastCP)
        FLastCP = checkpoint;
}

void TCustomDVData::UnlinkCheckpoint(TDVCPInfo *checkpoint, bool decCount)
{
    if (checkpoint == nullptr)
        return;
    checkpoint->ItemInfo = nullptr;
    if (FFirstCP == checkpoint)
        FFirstCP = checkpoint->Next;
    if (FLastCP == checkpoint)
        FLastCP = checkpoint->Prev;
    if (checkpoint->Prev != nullptr)
        checkpoint->Prev->Next = checkpoint->Next;
    if (checkpoint->Next != nullptr)
        checkpoint->Next->Prev = checkpoint->Prev;
    checkpoint->Next = checkpoint->Prev = nullptr;
    if (decCount)
        --FCPCount;
}

void TCustomDVData::FreeCheckpoint(std::unique_ptr<TDVCPInfo> &checkpoint, bool unlink, bool decCount)
{
    if (!checkpoint)
        return;
    if (unlink)
        UnlinkCheckpoint(checkpoint.get(), false);
    checkpoint.reset();
    if (decCount)
        --FCPCount;
}

void TCustomDVData::ResetCheckpoints()
{
    FFirstCP = FLastCP = nullptr;
    FNotAddedCP.reset();
    FCPCount = 0;
}

void TCustomDVData::UpdateCheckpointItemNumbers()
{
    if (FCPCount == 0)
        return;
    int found = 0;
    for (int i = 0; i < GetItemCount() && found < FCPCount; ++i)
        if (TDVCPInfo *checkpoint = GetItemCheckpoint(i)) {
            checkpoint->ItemNo = i;
            ++found;
        }
}

TDVCPInfo *TCustomDVData::FindCheckpointBefore(int itemNo)
{
    UpdateCheckpointItemNumbers();
    if (FFirstCP == nullptr || FFirstCP->ItemNo >= itemNo)
        return nullptr;
    TDVCPInfo *checkpoint = FFirstCP;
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
    if (a.Place)
        return 1;
    return b.Place ? -1 : 0;
}

} // namespace dv
