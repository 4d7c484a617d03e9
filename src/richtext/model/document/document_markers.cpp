#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/store_sub_dv_data.h"

namespace dv {

namespace {

TCustomDVItemInfo *LastMarkerInside(const TCustomDVItemInfo &item);

// The last marker of document at or before itemNo, looking into the nested documents of its items.
TCustomDVItemInfo *LastMarkerDown(TCustomDVData &document, int itemNo)
{
    if (itemNo >= document.GetItemCount())
        itemNo = document.GetItemCount() - 1;
    for (int i = itemNo; i >= 0; --i) {
        TCustomDVItemInfo *item = document.GetItem(i);
        if (item->StyleNo == dvsListMarker)
            return item;
        if (TCustomDVItemInfo *marker = LastMarkerInside(*item))
            return marker;
    }
    return nullptr;
}

// Nested documents from a stored place backwards (or from the last one when store is empty).
TCustomDVItemInfo *LastMarkerBefore(const TCustomDVItemInfo &item, std::unique_ptr<TDVStoreSubDVData> &store)
{
    for (TCustomDVData *nested = item.GetNestedDocument(store, store ? dvndPrev : dvndLast); nested != nullptr;
         nested = item.GetNestedDocument(store, dvndPrev))
        if (TCustomDVItemInfo *marker = LastMarkerDown(*nested, nested->GetItemCount() - 1))
            return marker;
    return nullptr;
}

TCustomDVItemInfo *LastMarkerInside(const TCustomDVItemInfo &item)
{
    std::unique_ptr<TDVStoreSubDVData> store;
    return LastMarkerBefore(item, store);
}

} // namespace

TCustomDVItemInfo *TCustomDVData::FindPreviousMarker(int itemNo)
{
    TCustomDVData *document = this;
    for (;;) {
        if (TCustomDVItemInfo *marker = LastMarkerDown(*document, itemNo))
            return marker;
        int parentItemNo = -1;
        std::unique_ptr<TDVStoreSubDVData> place;
        document->GetParentInfo(parentItemNo, place);
        TCustomDVData *parent = document->GetAbsoluteParentData();
        if (parentItemNo < 0 || parent == nullptr || !place)
            return nullptr;
        parent = parent->GetSourceData();
        if (TCustomDVItemInfo *marker = LastMarkerBefore(*parent->GetItem(parentItemNo), place))
            return marker;
        document = parent;
        itemNo = parentItemNo - 1;
    }
}

} // namespace dv
