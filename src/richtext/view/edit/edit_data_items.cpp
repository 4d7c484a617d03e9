/*
 * Inserts, deletes and joins document items as undoable steps. A change first asks NewRecord for a
 * record; when that returns null, the change is still made but nothing is kept for undo. Deletion
 * moves items and their text into the record, while insertion notes only positions. Checkpoints go
 * through recorded steps of their own, before an item is deleted and after it is inserted.
 */
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_records_items.h"

namespace dv {

void TDVEditDVData::DoDeleteItem(int itemNo, bool &fullFormat)
{
    // Measured while the item is still there: an item as wide as the document may be the one that
    // sets its width. With a DocumentWidth of 500, deleting an item of 500 asks for a full format,
    // one of 300 does not.
    fullFormat = GetLineMinWidthOnCanvas(itemNo) == DocumentWidth;
    // This step is recorded ahead of the item's deletion, so undoing in reverse order brings the
    // item back before its checkpoint needs it.
    if (GetItemCheckpoint(itemNo) != nullptr)
        DoDeleteCheckpoint(itemNo);
    auto *record = NewRecord<TDVUndoDeleteItemInfo>();
    if (record == nullptr) {
        TCustomDVData::DeleteItems(itemNo, 1);
        return;
    }
    record->ItemNo = itemNo;
    // The text and BeforeMoveToUndo both need the item under its number, so they come before
    // DetachItem.
    record->Kept.Text = GetItemTextRaw(itemNo);
    GetItem(itemNo)->BeforeMoveToUndo(itemNo, this);
    record->Kept.Item = DetachItem(itemNo);
}

void TDVEditDVData::DoDeleteItems(int first, int last, bool &fullFormat)
{
    fullFormat = false;
    if (last < first)
        return;
    fullFormat = GetMinWidthOfChange(first, last) == DocumentWidth;
    for (int i = last; i >= first; --i)
        if (GetItemCheckpoint(i) != nullptr)
            DoDeleteCheckpoint(i);
    auto *record = NewRecord<TDVUndoDeleteItemsInfo>();
    if (record == nullptr) {
        TCustomDVData::DeleteItems(first, last - first + 1);
        return;
    }
    record->StartItemNo = first;
    // Going from last to first keeps the numbers still to be visited valid. Deleting items 2 to 4
    // fills the list as 4, 3, 2, the order DoInsertItemList expects.
    for (int i = last; i >= first; --i) {
        QByteArray text = GetItemTextRaw(i);
        GetItem(i)->BeforeMoveToUndo(i, this);
        record->List.push_back(TDVKeptItem{std::move(text), DetachItem(i)});
    }
}

void TDVEditDVData::InsertItemSteps(int itemNo, QByteArray text, std::unique_ptr<TCustomDVItemInfo> item,
                                    bool restoring)
{
    // InsertItem receives the owning pointer by reference and may empty it, so the item is reached
    // through this plain pointer afterwards.
    TCustomDVItemInfo *raw = item.get();
    int listNo = -1;
    bool flag = false;
    TCustomDVData::InsertItem(itemNo, text, listNo, flag, true, item);
    if (restoring)
        raw->AfterMoveFromUndo(itemNo, this);
    raw->UpdatePaletteInfo(GetDoInPaletteMode(), false, GetLogPalette());
}

// Gives the items that continue the paragraph after lastInserted the paragraph number of that
// item. If item 3 was inserted and 4 and 5 continue its paragraph, the range 4 to 5 is changed and
// 5 is returned. The result is -1 when no item follows or the next one starts a paragraph itself.
int TDVEditDVData::JoinFollowingRun(int lastInserted, bool &fullFormat)
{
    fullFormat = false;
    const int next = lastInserted + 1;
    if (next >= GetItemCount() || GetItem(next)->IsParaStart())
        return -1;
    const int end = GetParaEnd(next);
    DoSetParaRange(next, end, fullFormat, GetItemPara(lastInserted));
    return end;
}

void TDVEditDVData::DoInsertItem(int itemNo, QByteArray text, std::unique_ptr<TCustomDVItemInfo> item, bool restoring,
                                 bool &fullFormat)
{
    fullFormat = false;
    // Decided before the insertion, while itemNo still names the item that will be pushed behind
    // the new one.
    const bool joinsRun = item->IsParaStart() && itemNo < GetItemCount() && !GetItem(itemNo)->IsParaStart();
    auto *record = NewRecord<TDVUndoInsertItemInfo>();
    if (record != nullptr)
        record->ItemNo = itemNo;
    // The checkpoint is taken off the item so that DoAddCheckpoint can attach it as a recorded
    // step once the item is in place.
    std::unique_ptr<TDVCPInfo> checkpoint = std::move(item->Checkpoint);
    if (checkpoint)
        checkpoint->ItemInfo = nullptr;
    InsertItemSteps(itemNo, std::move(text), std::move(item), restoring);
    // The run that continued the paragraph now continues the new item's paragraph.
    const int runEnd = joinsRun ? JoinFollowingRun(itemNo, fullFormat) : -1;
    if (record != nullptr)
        record->LastItemNo = runEnd;
    if (checkpoint)
        DoAddCheckpoint(itemNo, std::move(checkpoint));
}

// Opens a group insertion. The record, null for an empty group or without recording, must be
// passed to EndInsertItems after all count items are in.
TDVUndoInsertItemsInfo *TDVEditDVData::BeginInsertItems(int itemNo, int count)
{
    if (count == 0)
        return nullptr;
    auto *record = NewRecord<TDVUndoInsertItemsInfo>();
    if (record != nullptr) {
        record->ItemNo = itemNo;
        record->Count = count;
    }
    return record;
}

void TDVEditDVData::EndInsertItems(int itemNo, int count, bool &fullFormat, TDVUndoInsertItemsInfo *record)
{
    fullFormat = false;
    if (count == 0)
        return;
    const int end = JoinFollowingRun(itemNo + count - 1, fullFormat);
    if (record != nullptr && end >= 0)
        record->LastItemNo = end;
    for (int i = itemNo; i < itemNo + count; ++i) {
        std::unique_ptr<TDVCPInfo> &place = GetItem(i)->Checkpoint;
        if (!place)
            continue;
        // The checkpoint came in with its item, unknown to the document: it is added the recorded way.
        std::unique_ptr<TDVCPInfo> checkpoint = std::move(place);
        checkpoint->ItemInfo = nullptr;
        DoAddCheckpoint(i, std::move(checkpoint));
    }
}

void TDVEditDVData::DoInsertItemList(int itemNo, TDVKeptItems &list, bool &fullFormat, bool restoring)
{
    const int count = static_cast<int>(list.size());
    TDVUndoInsertItemsInfo *record = BeginInsertItems(itemNo, count);
    // Each entry goes in at the same number and pushes the earlier ones back, so the list must run
    // from last to first: 4, 3, 2 inserted at 2 ends up as 2, 3, 4.
    for (TDVKeptItem &entry : list)
        InsertItemSteps(itemNo, std::move(entry.Text), std::move(entry.Item), restoring);
    list.clear();
    EndInsertItems(itemNo, count, fullFormat, record);
}

void TDVEditDVData::DoInsertTextItem(int itemNo, const QByteArray &text, bool lineBreak, bool continuesPara,
                                     int styleNo, int paraNo, const TDVTag &tag, bool &fullFormat)
{
    DoInsertItem(itemNo, text, CreateTextItem(tag, paraNo, lineBreak, continuesPara, styleNo), false, fullFormat);
}

void TDVEditDVData::DoInsertTextItem(int itemNo, const QByteArray &text, bool lineBreak, bool continuesPara,
                                     const TCustomDVItemInfo &source, const TDVTag &tag, bool &fullFormat)
{
    std::unique_ptr<TCustomDVItemInfo> item =
        CreateTextItem(tag, source.ParaNo, lineBreak, continuesPara, source.StyleNo);
    // The options CreateTextItem set for this item, the Unicode flag among them, must survive
    // AssignProperties, which may bring in those of the source.
    const uint8_t options = item->ItemOptions;
    item->AssignProperties(source);
    item->ItemOptions = options;
    DoInsertItem(itemNo, text, std::move(item), false, fullFormat);
}

// Merges item itemNo + 1 into itemNo; both must exist. Normally the first item survives and takes
// the text. When the Unicode flags differ and the second item has text, the second survives and
// the first is deleted with its text, so the first must then be empty.
void TDVEditDVData::DoJoinItems(int itemNo)
{
    bool fullFormat = false;
    TCustomDVItemInfo *first = GetItem(itemNo);
    TCustomDVItemInfo *second = GetItem(itemNo + 1);
    if (IsUnicodeItem(first->ItemOptions) != IsUnicodeItem(second->ItemOptions) &&
        !GetItemTextRaw(itemNo + 1).isEmpty()) {
        // The empty first item gives way: the second one takes its paragraph start, line break and checkpoint.
        if (!first->GetContinuesPara())
            DoSetParaStart(itemNo + 1, false, fullFormat, first->ParaNo);
        if (first->GetLineBreakBefore())
            DoSetLineBreak(itemNo + 1, true, fullFormat);
        // The surviving item's own checkpoint wins; the other one moves over only into a free
        // place, and must do so before its item is deleted.
        if (GetItemCheckpoint(itemNo + 1) == nullptr)
            DoMoveCheckpoint(itemNo, itemNo + 1);
        DoDeleteItem(itemNo, fullFormat);
        return;
    }
    int styleNo = -1;
    const bool firstEmpty = GetItemTextRaw(itemNo).isEmpty();
    if (firstEmpty) {
        // Read now because the second item is gone by the time DoSetStyleNo applies it.
        styleNo = second->StyleNo;
        DoSetTag(itemNo, second->Tag(), false);
    }
    // Positions count from 1, so a first item of 5 characters receives the text at 6, right behind
    // its last character.
    DoInsertSubstring(itemNo, GetItemLength(itemNo) + 1, GetItemTextRaw(itemNo + 1));
    if (GetItemCheckpoint(itemNo) == nullptr)
        DoMoveCheckpoint(itemNo + 1, itemNo);
    DoDeleteItem(itemNo + 1, fullFormat);
    if (firstEmpty)
        DoSetStyleNo(itemNo, styleNo);
}

} // namespace dv
