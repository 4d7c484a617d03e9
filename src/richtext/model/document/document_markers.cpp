#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/styles/style_sheet.h"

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

// Whether every document from document up to the root holds the item that holds the one below it: false for a
// cell of a table that is not in a document yet.
bool InDocumentTree(TCustomDVData &document)
{
    for (TCustomDVData *current = &document;;) {
        TCustomDVData *parent = current->GetAbsoluteParentData();
        if (parent == nullptr)
            return true;
        int parentItemNo = -1;
        std::unique_ptr<TDVStoreSubDVData> place;
        current->GetParentInfo(parentItemNo, place);
        if (parentItemNo < 0 || !place)
            return false;
        current = parent->GetSourceData();
    }
}

// Registers the markers of the documents of item (a table's cells) in document order.
void AddMarkersInside(const TCustomDVItemInfo &item)
{
    std::unique_ptr<TDVStoreSubDVData> store;
    for (TCustomDVData *nested = item.GetNestedDocument(store, dvndFirst); nested != nullptr;
         nested = item.GetNestedDocument(store, dvndNext))
        for (int i = 0; i < nested->GetItemCount(); ++i)
            nested->AddMarkerToList(i);
}

} // namespace

namespace {

TDVMarkerItemInfo *AsMarker(TCustomDVItemInfo *item)
{
    return item != nullptr && item->StyleNo == dvsListMarker ? dynamic_cast<TDVMarkerItemInfo *>(item) : nullptr;
}

// Renumbers from position when the document has a style sheet to number with.
void Renumber(TCustomDVData &document, TDVMarkerList &list, int position)
{
    if (TDVStyle *style = document.GetStyle(); style != nullptr && position >= 0)
        RenumberMarkers(list, position, *style);
}

} // namespace

// An item holding documents (a table) has the markers of its documents registered in their order. A marker of a
// document that is not in the tree yet (a cell of a table being built) has no place in document order: it is
// registered with its table.
void TCustomDVData::AddMarkerToList(int itemNo)
{
    if (itemNo < 0 || itemNo >= GetItemCount())
        return;
    TCustomDVItemInfo *item = GetItem(itemNo);
    if (item->StyleNo != dvsListMarker) {
        AddMarkersInside(*item);
        return;
    }
    TDVMarkerItemInfo *marker = AsMarker(item);
    TDVMarkerList *list = GetMarkerList(true);
    if (marker == nullptr || list == nullptr || marker->GetIndexInList(list) >= 0 || !InDocumentTree(*this))
        return;
    TDVMarkerItemInfo *previous = AsMarker(FindPreviousMarker(itemNo - 1));
    Renumber(*this, *list, InsertMarkerAfter(*list, *marker, previous));
}

void TCustomDVData::RemoveMarkerFromList(TCustomDVItemInfo *item, bool noRenumber)
{
    TDVMarkerItemInfo *marker = AsMarker(item);
    TDVMarkerList *list = marker != nullptr ? GetMarkerList(false) : nullptr;
    if (list == nullptr)
        return;
    const int position = list->Remove(marker);
    if (list->Count() == 0)
        DestroyMarkerList();
    else if (!noRenumber && position >= 0 && position < list->Count())
        Renumber(*this, *list, position);
}

void TCustomDVData::RenumberMarkersFrom(int itemNo, bool create)
{
    TDVMarkerItemInfo *marker = AsMarker(GetItem(itemNo));
    TDVMarkerList *list = marker != nullptr ? GetMarkerList(create) : nullptr;
    if (list != nullptr)
        Renumber(*this, *list, marker->GetIndexInList(list));
}

int TCustomDVData::FindLastMarkerOfLists(int from, const TDVIntegerList &listNumbers)
{
    TDVMarkerList *list = GetMarkerList(false);
    if (list == nullptr)
        return -1;
    for (int i = list->Count() - 1; i > from; --i)
        if (listNumbers.IndexOf(list->Items(i)->ListNo) >= 0)
            return i;
    return -1;
}

void TCustomDVData::DoControlAction(int controlAction, int itemNo, TCustomDVItemInfo *item)
{
    const auto *controlItem = dynamic_cast<const TDVControlItemInfo *>(item);
    // A document being destroyed frees its controls with it: the host's override is already gone.
    if (controlItem == nullptr || FDestroying)
        return;
    QObject *control = controlItem->GetControl() != nullptr ? controlItem->GetControl()->Object() : nullptr;
    ControlAction(controlAction, itemNo, control);
}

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
