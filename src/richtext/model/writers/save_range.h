#pragma once

#include "richtext/model/items/store_sub_dv_data.h"

#include <QByteArray>

#include <memory>

namespace dv {

class TCustomDVData;

// The items a writer saves: the whole document, its selection or one printed page, with caret offsets in the
// first and last item and, where the range begins or ends inside an item's nested documents (a page that begins
// or ends inside a table), the stored places there.
struct TDVSaveRange
{
    // The kind of range that gives the items of one printed page (after the whole document, 0, and the
    // selection, 1).
    static constexpr int PageKind = 2;

    int StartNo = -1;
    int EndNo = -1;
    int StartOffs = 0;
    int EndOffs = 0;
    // Where the range begins inside item StartNo and ends inside item EndNo; none: at the item's edge.
    std::shared_ptr<const TDVStoreSubDVData> StartStore;
    std::shared_ptr<const TDVStoreSubDVData> EndStore;

    // The range of that kind the document gives (TCustomDVData::GetSaveRange).
    static TDVSaveRange Get(TCustomDVData &document, int kind);
    bool IsEmpty() const { return StartNo < 0 || StartNo > EndNo; }
    // False for the first item when the range starts at its end and for the last when it ends at its start,
    // unless the range is a single text item or the item is an empty text (it carries its paragraph). A picture
    // or other item the range starts after or ends before is not in it.
    bool Covers(const TCustomDVData &document, int itemNo) const;
    // True when the range holds all of the item (a non-text item counts only when it is wholly inside).
    bool CoversWhole(const TCustomDVData &document, int itemNo) const;
    // The part of the item's nested documents the range holds: from StartStore in the first item, to EndStore
    // in the last; all of it for the other items.
    TDVNestedRange NestedRange(int itemNo) const
    {
        return {itemNo == StartNo ? StartStore.get() : nullptr, itemNo == EndNo ? EndStore.get() : nullptr};
    }
    // The item's text (raw: UTF-16 units for a Unicode item) cut to the range.
    QByteArray ItemText(const TCustomDVData &document, int itemNo) const;
};

} // namespace dv
