#pragma once

#include "richtext/view/edit/undo_measured_info.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TCustomDVItemInfo;

// An item taken out of a document with its text, kept by a record until it goes back.
struct TDVKeptItem
{
    QByteArray Text;
    std::unique_ptr<TCustomDVItemInfo> Item;
};
using TDVKeptItems = std::vector<TDVKeptItem>;

// Frees the kept items that did not go back into a document.
void FreeKeptItems(TDVKeptItems &items, TCustomDVData *ownerDocument);

// The base of the records that keep one removed item; the item is freed with the record unless Perform
// gave it back to the document.
class TDVUndoItemInfo : public TDVUndoItemNoInfo
{
public:
    ~TDVUndoItemInfo() override;
    TDVKeptItem Kept;
};

// An item was deleted: Perform inserts it again at ItemNo.
class TDVUndoDeleteItemInfo : public TDVUndoItemInfo
{
public:
    TDVUndoDeleteItemInfo() { RecordKind = dvukDeleteItem; }
    bool FullFormat = false;
    void Perform(TDVUndoEditData &editData) override;
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override;
    int ItemCountDelta() const override { return 1; }
};

// An item was inserted at ItemNo: Perform deletes it.
class TDVUndoInsertItemInfo : public TDVUndoFullFormatInfo
{
public:
    TDVUndoInsertItemInfo() { RecordKind = dvukInsertItem; }
    void Perform(TDVUndoEditData &editData) override;
    bool NeedsFullFormatBefore(TDVUndoEditData &data) override;
    int ItemCountDelta() const override { return -1; }
};

// Count items were inserted at ItemNo: Perform deletes them.
class TDVUndoInsertItemsInfo : public TDVUndoFullFormatInfo
{
public:
    TDVUndoInsertItemsInfo() { RecordKind = dvukInsertItems; }
    int32_t Count = 0;
    void Perform(TDVUndoEditData &editData) override;
    bool NeedsFullFormatBefore(TDVUndoEditData &data) override;
    // Every item Perform deletes, and the run it joined up to LastItemNo.
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
    int ItemCountDelta() const override { return -Count; }
};

// The base of the records that keep several removed items (in removal order: last item first).
class TDVUndoStringItemListInfo : public TDVUndoInfo
{
public:
    ~TDVUndoStringItemListInfo() override;
    TDVKeptItems List;
};

// The kept items came from StartItemNo on; the affected items are StartItemNo .. LastItemNo, or as many as
// are kept when LastItemNo is -1.
class TDVUndoItemRangeInfo : public TDVUndoStringItemListInfo
{
public:
    int32_t StartItemNo = 0;
    int32_t LastItemNo = -1;
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
};

// Items were deleted: Perform inserts them again from StartItemNo on.
class TDVUndoDeleteItemsInfo : public TDVUndoItemRangeInfo
{
public:
    TDVUndoDeleteItemsInfo() { RecordKind = dvukDeleteItems; }
    // The last reinserted item, set by Perform.
    int32_t EndItemNo = -1;
    bool FullFormat = false;
    void Perform(TDVUndoEditData &editData) override;
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override;
    int ItemCountDelta() const override { return static_cast<int>(List.size()); }
};

} // namespace dv
