/*
 * Changes how items are grouped into paragraphs: whether an item starts one, the line or page
 * break before it, and its paragraph number. The Do methods store the old values in an undo
 * record, if NewRecord gives one, before they touch an item; SetParaRangeRaw makes its change
 * without a record. DoSetParaStart builds on the others. A fullFormat argument is reset on entry,
 * so a caller making several calls has to combine the answers itself.
 */
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_item_helpers.h"
#include "richtext/view/edit/undo_records_para.h"

namespace dv {

namespace {

// Whether the item's break flag (or its continuing the paragraph, which excludes any break) is set.
bool BreakOrContinues(const TCustomDVItemInfo &item, bool breakFlag)
{
    return item.GetContinuesPara() || breakFlag;
}

bool IsFullWidth(const TCustomDVItemInfo &item)
{
    return item.GetBoolProperty(dvbpFullWidth);
}

} // namespace

// Joining (continuesPara true) takes the paragraph number of the item before; splitting takes
// paraNo, where -1 keeps the present number. Full-width items are left alone, and so is a split at
// an item that already does not continue a paragraph.
void TDVEditDVData::DoSetParaStart(int itemNo, bool continuesPara, bool &fullFormat, int paraNo)
{
    fullFormat = false;
    TCustomDVItemInfo *item = GetItem(itemNo);
    if (IsFullWidth(*item) || (!continuesPara && !item->GetContinuesPara()))
        return;
    if (continuesPara) {
        bool ignored = false;
        DoSetLineBreak(itemNo, false, ignored);
        DoSetPageBreak(itemNo, false);
    }
    if (auto *record = NewRecord<TDVUndoNewLineInfo>()) {
        record->ItemNo = itemNo;
        record->OldContinuesPara = item->GetContinuesPara();
        record->OldParaNo = item->ParaNo;
        const int next = itemNo + 1;
        record->LastItemNo = next < GetItemCount() && GetItem(next)->GetContinuesPara() ? GetParaEnd(next) : -1;
    }
    const int end = GetParaEnd(itemNo);
    if (continuesPara && itemNo > 0)
        DoSetParaRange(itemNo, end, fullFormat, GetItemPara(itemNo - 1));
    else if (!continuesPara && paraNo != -1)
        DoSetParaRange(itemNo, end, fullFormat, paraNo);
    item->SetContinuesPara(continuesPara);
}

void TDVEditDVData::DoSetLineBreak(int itemNo, bool lineBreak, bool &fullFormat)
{
    fullFormat = false;
    TCustomDVItemInfo *item = GetItem(itemNo);
    // A continuing item counts as having the break, so a request to set one is dropped, while a
    // request to clear one goes on even if the flag is already false.
    if (lineBreak == BreakOrContinues(*item, item->GetLineBreakBefore()))
        return;
    if (auto *record = NewRecord<TDVUndoBRInfo>()) {
        record->ItemNo = itemNo;
        record->OldLineBreak = item->GetLineBreakBefore();
    }
    const int oldWidth = GetLineMinWidthOnCanvas(itemNo);
    item->SetLineBreakBefore(lineBreak);
    fullFormat = ItemWidthChanged(itemNo, oldWidth, *this);
}

void TDVEditDVData::DoSetPageBreak(int itemNo, bool pageBreak)
{
    // A list marker carries the page break of its paragraph.
    if (itemNo > 0 && GetItem(itemNo - 1)->StyleNo == dvsListMarker)
        --itemNo;
    TCustomDVItemInfo *item = GetItem(itemNo);
    if (pageBreak == BreakOrContinues(*item, item->GetPageBreakBefore()))
        return;
    if (auto *record = NewRecord<TDVUndoPageBreakInfo>()) {
        record->ItemNo = itemNo;
        record->OldPageBreak = item->GetPageBreakBefore();
    }
    item->SetPageBreakBefore(pageBreak);
}

void TDVEditDVData::DoSetParaRange(int first, int last, bool &fullFormat, int paraNo)
{
    fullFormat = false;
    if (last < first)
        return;
    if (auto *record = NewRecord<TDVUndoParaListInfo>()) {
        record->StartItemNo = first;
        for (int i = first; i <= last; ++i)
            record->List.Add(GetItemPara(i));
    }
    SetParaRangeRaw(first, last, paraNo, fullFormat);
}

bool TDVEditDVData::SetParaRangeRaw(int first, int last, int paraNo, bool &fullFormat)
{
    fullFormat = false;
    const int before = GetMinWidthOfItemsDefault(first, last);
    bool changed = false;
    // The loop has to ascend, as a protected item looks at its neighbour's new number. For paraNo
    // 7, unprotected item 4 becomes 7, and protected item 5, continuing the same paragraph,
    // follows it; had item 4 kept its number, item 5 would keep its own too.
    for (int i = first; i <= last; ++i) {
        TCustomDVItemInfo *item = GetItem(i);
        if (item->ParaNo == paraNo)
            continue;
        // A protected paragraph style stays; only the middle of a paragraph follows its new head.
        if (IsParaOptionSet(item->ParaNo, dvpaoStyleProtect) &&
            !(i > 0 && !item->IsParaStart() && GetItemPara(i - 1) == paraNo))
            continue;
        item->ParaNo = paraNo;
        changed = true;
    }
    if (changed) {
        const int after = GetMinWidthOfItemsDefault(first, last);
        // With DocumentWidth 500, going from 300 to 400 needs no full format; 300 to 600 does, and
        // so does 500 to 300, since this range may have been what set the width.
        fullFormat = after > DocumentWidth || before >= DocumentWidth;
    }
    return changed;
}

bool TDVEditDVData::DoSetParaList(int itemNo, const TDVIntegerList &list, bool &fullFormat)
{
    fullFormat = false;
    const int count = list.Count();
    if (count == 0)
        return false;
    const int last = itemNo + count - 1;
    if (auto *record = NewRecord<TDVUndoParaInfo>()) {
        record->ItemNo = itemNo;
        record->Count = count;
        int source = itemNo;
        // The record holds one number for the whole run, taken from the first item that is not
        // full-width, or from the first item if all are.
        while (source <= last && IsFullWidth(*GetItem(source)))
            ++source;
        record->ParaNo = GetItemPara(source <= last ? source : itemNo);
    }
    const int before = GetMinWidthOfChange(itemNo, last);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        TCustomDVItemInfo *item = GetItem(itemNo + i);
        if (item->ParaNo != list.Get(i)) {
            item->ParaNo = list.Get(i);
            changed = true;
        }
    }
    fullFormat = ChangesDocumentWidth(before, GetMinWidthOfChange(itemNo, last), DocumentWidth);
    return changed;
}

} // namespace dv
