// What the Backspace and Delete keys remove: characters of a text, an item that leaves an empty text item in
// its place, an item whose neighbours close up, an empty paragraph.
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/full_format_flags.h"

namespace dv {

// Removes what Backspace and Delete have picked out: part of a text, a whole item or an empty
// paragraph. Each method asks the editor first, then checks protection, and only then notes the
// caret's paragraph range and the old widths, because the edit makes them impossible to measure.
// After the edit come the reformat, told how many items went, and the caret. Where list markers
// may vanish, the touched lists are collected before and refreshed after, unless a full format is
// due.
void TDVEditDVData::DeleteCharacters(int itemNo, int offs, int count)
{
    {
        // The editor sees the change as typing.
        const TStateBitGuard typing(State, dvstTypingKey);
        if (!EditorAllowsChange())
            return;
    }
    if (IsItemProtected(itemNo, dvprModifyProtect)) {
        Beep();
        return;
    }
    // offs is the end of the removed range: offs 5 with count 2 deletes characters 3 and 4 and
    // leaves the caret at 3.
    const int from = offs - count;
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    const bool wasWidest = GetLineMinWidthDefault(itemNo) >= DocumentWidth;
    DoDeleteSubstring(itemNo, from, count);
    ItemTextChanged(itemNo, from, true);
    ReformatAfterEdit(wasWidest, firstDNo, lastDNo, 0);
    CaretAfterKey(itemNo, from, false);
}

void TDVEditDVData::ReplaceByEmptyText(int itemNo)
{
    if (!EditorAllowsChange())
        return;
    if (IsItemParaReadOnly(itemNo) || IsItemProtected(itemNo, dvprDeleteProtect)) {
        Beep();
        return;
    }
    // Flags, tag and checkpoint must all be taken from the item before DoDeleteItem removes it.
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    std::unique_ptr<TCustomDVItemInfo> empty =
        CreateTextItem(item.StyleNo >= 0 ? CopyTag(item.Tag(), TagsAreStrings()) : TDVTag{}, CurParaStyleNo,
                       item.GetLineBreakBefore(), item.GetContinuesPara(), CurTextStyleNo);
    // The page break stays with the paragraph.
    empty->SetPageBreakBefore(item.GetPageBreakBefore());
    std::unique_ptr<TDVCPInfo> checkpoint;
    // Cloned before it is deleted with the old item; the copy can be attached only once the empty
    // item is in place.
    if (item.Checkpoint != nullptr) {
        checkpoint = item.Checkpoint->Clone(TagsAreStrings());
        DoDeleteCheckpoint(itemNo);
    }
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    const bool wasWidest = GetLineMinWidthOnCanvas(itemNo) >= DocumentWidth;
    TDVFullFormatFlags fullFormat;
    DoDeleteItem(itemNo, fullFormat.Next());
    DoInsertItem(itemNo, QByteArray(), std::move(empty), false, fullFormat.Next());
    if (checkpoint)
        DoAddCheckpoint(itemNo, std::move(checkpoint));
    ItemTextChanged(itemNo);
    ReformatAfterEdit(fullFormat.Value() || wasWidest, firstDNo, lastDNo, 0);
    CaretAfterKey(itemNo, 1, false);
}

void TDVEditDVData::DeleteItemByKey(int itemNo)
{
    if (!EditorAllowsChange())
        return;
    // The checkpoint move stands last, so a refusal by protection leaves the checkpoint untouched.
    if (IsItemParaReadOnly(itemNo) || IsItemProtected(itemNo, dvprDeleteProtect) ||
        !MovePersistentCheckpoint(itemNo, false)) {
        Beep();
        return;
    }
    int caretNo = itemNo - 1;
    // This old end offset also marks the seam if the neighbours are joined later.
    int caretOffs = caretNo >= 0 ? GetItemEndOffset(caretNo) : 0;
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    const bool continued = item.GetContinuesPara();
    const bool lineBreak = item.GetLineBreakBefore();
    const bool pageBreak = item.GetPageBreakBefore();
    const bool wasWidest = GetLineMinWidthOnCanvas(itemNo) >= DocumentWidth;
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    const TDVTouchedLists lists = CollectTouchedLists(itemNo, itemNo);
    TDVFullFormatFlags fullFormat;
    DoDeleteItem(itemNo, fullFormat.Next());
    int removed = 1;
    // itemNo now names the former next item. Removing a picture between "ab" and "cd" of one style
    // can join them to "abcd": two items fewer, caret at offset 3.
    if (itemNo < GetItemCount() && GetItem(itemNo)->GetContinuesPara()) {
        if (continued && CanJoinNext(itemNo - 1, false)) {
            DoJoinItems(itemNo - 1);
            ItemTextChanged(itemNo - 1, caretOffs, true);
            ++removed;
        } else if (!continued) {
            // The next item takes over the paragraph (or line) start and its breaks.
            DoSetParaStart(itemNo, false, fullFormat.Next(), -1);
            DoSetLineBreak(itemNo, lineBreak, fullFormat.Next());
            DoSetPageBreak(itemNo, pageBreak);
            caretNo = itemNo;
            caretOffs = GetItemStartOffset(itemNo);
        }
    }
    ReformatAfterEdit(fullFormat.Value() || wasWidest, firstDNo, lastDNo, -removed);
    // No item precedes the deleted one and none took over its start, so there is no caret place to
    // set.
    if (caretNo < 0)
        return;
    CaretAfterKey(caretNo, caretOffs, false);
    if (!fullFormat.Value())
        RefreshTouchedLists(lists, caretNo);
}

void TDVEditDVData::DeleteEmptyItem(int itemNo, bool own)
{
    if (!EditorAllowsChange())
        return;
    const bool afterMarker = IsListMarkerAt(itemNo - 1);
    if (IsItemProtected(itemNo, dvprDeleteProtect) || IsItemParaReadOnly(itemNo) ||
        ParaHasPersistentCheckpoint(itemNo) || (afterMarker && IsItemProtected(itemNo - 1, dvprDeleteProtect))) {
        Beep();
        return;
    }
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    const TDVTouchedLists lists = afterMarker ? CollectTouchedLists(itemNo - 1, itemNo - 1) : TDVTouchedLists{};
    TDVFullFormatFlags fullFormat;
    // The next item would otherwise stay a line of the paragraph whose first line is going;
    // clearing the flag makes it the paragraph's start.
    if (own && !GetItem(itemNo)->GetLineBreakBefore() && itemNo + 1 < GetItemCount())
        DoSetLineBreak(itemNo + 1, false, fullFormat.Next());
    DoDeleteItem(itemNo, fullFormat.Next());
    int removed = 1;
    int deletedAt = itemNo;
    // The higher number goes first, so the marker's number still holds. With the marker at 4 and
    // the empty item at 5, deletedAt ends at 4 and removed at 2.
    if (afterMarker) {
        --deletedAt;
        DoDeleteItem(deletedAt, fullFormat.Next());
        ++removed;
    }
    if (deletedAt < GetItemCount())
        ItemTextChanged(deletedAt);
    int caretNo = deletedAt - 1;
    int caretOffs = caretNo >= 0 ? GetItemEndOffset(caretNo) : 0;
    // When the caret's own paragraph went, the caret moves to the start of what followed;
    // otherwise it stays at the end of the item before.
    if (own && deletedAt < GetItemCount()) {
        caretNo = deletedAt;
        caretOffs = GetItemStartOffset(caretNo);
    }
    ReformatAfterEdit(fullFormat.Value(), firstDNo, lastDNo, -removed);
    if (caretNo < 0)
        return;
    CaretAfterKey(caretNo, caretOffs, !own);
    if (!fullFormat.Value())
        RefreshTouchedLists(lists, caretNo);
}

} // namespace dv
