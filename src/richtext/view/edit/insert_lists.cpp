/*
 * Copies a paragraph's list marker to another place and redraws list numbers behind an edited
 * range. RefreshListsAfter ties the second part together: CollectRangeLists widens the range to
 * whole paragraphs and gathers its numbered lists, then RefreshListNumbers reformats from behind
 * the range to the last marker of those lists.
 */
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/edit/edit_data.h"

#include <algorithm>

namespace dv {

// Returns false, with nothing inserted, if the paragraph of itemNo does not begin with a marker.
bool TDVEditDVData::CopyListMarker(int itemNo, int at, bool recorded, bool &fullFormat)
{
    fullFormat = false;
    if (itemNo < 0)
        return false;
    const int markerNo = FindParaStart(itemNo);
    const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(GetItem(markerNo));
    if (marker == nullptr)
        return false;
    std::unique_ptr<TCustomDVItemInfo> copy = CreateItemCopy(*marker, this, false);
    auto &copiedMarker = static_cast<TDVMarkerItemInfo &>(*copy);
    // The copy continues the list: it neither restarts the numbering nor inherits the protection.
    copiedMarker.DeleteProtect = false;
    copiedMarker.Reset = false;
    // The text is read before the insertion, which can shift markerNo.
    QByteArray text = GetItemTextRaw(markerNo);
    if (recorded) {
        DoInsertItem(at, text, std::move(copy), false, fullFormat);
        return true;
    }
    int listNo = -1;
    bool flag = false;
    // The unrecorded path calls the base class directly and drops its outputs, so fullFormat stays
    // false.
    TCustomDVData::InsertItem(at, text, listNo, flag, false, copy);
    return true;
}

void TDVEditDVData::CollectRangeLists(int &first, int &last, TDVIntegerList &listNos, int &markerIndex)
{
    listNos.Clear();
    markerIndex = -1;
    TDVMarkerList *markers = GetMarkerList(false);
    const TDVStyle *style = GetStyle();
    if (markers == nullptr || style == nullptr || first < 0 || GetItemCount() == 0)
        return;
    // Pulls a range that lies past the end back into the document: with 10 items, 12 to 14 becomes
    // 9 to 9. Limiting first before last also keeps the bounds of std::clamp in order.
    first = std::min(first, GetItemCount() - 1);
    last = std::clamp(last, first, GetItemCount() - 1);
    ExpandToParas(first, last, first, last);
    const TDVListInfos &lists = style->ListStyles();
    for (int i = first; i <= last; ++i) {
        const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(GetItem(i));
        if (marker == nullptr || marker->ListNo < 0 || marker->ListNo >= lists.Count() ||
            !lists[marker->ListNo]->HasTextNumberedLevels())
            continue;
        listNos.AddUnique(marker->ListNo);
        // Overwritten on each match, so the last numbered marker of the range remains, or -1 if
        // there is none.
        markerIndex = markers->IndexOf(marker);
    }
}

void TDVEditDVData::RefreshListNumbers(int last, int markerIndex, const TDVIntegerList &listNos)
{
    if (listNos.Count() == 0)
        return;
    const int position = FindLastMarkerOfLists(markerIndex, listNos);
    if (position < 0)
        return;
    const TDVMarkerItemInfo *marker = GetMarkerList(false)->Items(position);
    const int holder = FindItemContaining(last + 1, marker);
    if (holder < 0) {
        // The marker lies in another document of the tree: only a complete layout redraws its number.
        RecordReformatRange(-1, -1, true);
        FormatRootDocument();
        return;
    }
    // Relies on last being the end of a paragraph, so that the widening below does not reach back
    // into the edited range. With last 6 and holder 15, items 7 to the end of item 15's paragraph
    // are reformatted.
    int first = last + 1;
    int end = holder;
    ExpandToParas(first, holder, first, end);
    RecordReformatRange(first, end, false);
    ReformatAfterEdit(false, GetFirstDrawItemOfItem(first), GetLastDrawItemOfItem(end), 0);
}

void TDVEditDVData::RefreshListsAfter(int first, int last)
{
    TDVIntegerList listNos;
    int markerIndex = -1;
    // Widens the local first and last, so the next call gets the end of the whole paragraph.
    CollectRangeLists(first, last, listNos, markerIndex);
    RefreshListNumbers(last, markerIndex, listNos);
}

} // namespace dv
