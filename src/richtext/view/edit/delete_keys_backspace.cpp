// The Backspace key at the caret without a selection.
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/full_format_flags.h"
#include "richtext/view/edit/undo_list.h"

namespace dv {

void TDVEditDVData::BackspaceChar(bool ctrl, bool clusterAware, bool afterWrap)
{
    int itemNo = 0;
    int offs = 0;
    if (!CaretOnItem(itemNo, offs))
        return;
    // Characters of the item hidden at the wrap count as before the caret.
    if (afterWrap && GetItemStyle(itemNo) >= 0 &&
        (CaretDrawIndex + 1 >= DrawItemCount() || DrawItem(CaretDrawIndex + 1).ItemNo != itemNo))
        offs = GetItemEndOffset(itemNo);
    if (IsItemParaReadOnly(itemNo)) {
        Beep();
        return;
    }
    const bool atItemStart = offs <= GetItemStartOffset(itemNo);
    if (IsCaretAtFirstStop() && atItemStart) {
        if (itemNo == 0)
            return;
        // A table or break line is never deleted by Backspace: the caret walks over it.
        if (IsFullLineAt(itemNo) || (IsFullLineAt(itemNo - 1) && !IsEmptyTextAt(itemNo))) {
            CaretLeft(false, false);
            return;
        }
        if (GetItem(itemNo)->GetContinuesPara() && !IsListMarkerAt(itemNo - 1)) {
            // A soft-wrapped line: Backspace runs at the end of the line before.
            --CaretDrawIndex;
            BuildCaretStops(-1);
            CaretStop = CaretStops.Count() - 1;
            CaretDrawIndex = CaretStops.GetItem(CaretStop)->StopDrawIndex;
            BackspaceChar(ctrl, clusterAware, true);
            UpdateCaret(true, false, false);
            return;
        }
    }
    OpenUndoGroup(dvugDeletion, QString(), true);
    if (IsCaretAtHardLineStart()) {
        BackspaceAtParaStart(itemNo);
    } else if (atItemStart && itemNo > 0) {
        // Between two items on a line: what lies before the caret is the end of the previous item.
        BackspaceInside(itemNo - 1, GetItemEndOffset(itemNo - 1), ctrl, clusterAware);
    } else {
        BackspaceInside(itemNo, offs, ctrl, clusterAware);
    }
}

void TDVEditDVData::BackspaceInside(int itemNo, int offs, bool ctrl, bool clusterAware)
{
    if (GetItemStyle(itemNo) >= 0) {
        const QByteArray &text = GetItemTextRaw(itemNo);
        const uint8_t options = GetItem(itemNo)->ItemOptions;
        int count = 1;
        if (ctrl) {
            // Back to the start of the word before the caret, with the spaces that follow it.
            for (int j = offs - 1; j >= 2; --j) {
                if (IsItemTextSpace(text, j - 1, options) && !IsItemTextSpace(text, j, options))
                    break;
                ++count;
            }
            // The word's first character keeps its combining marks: the whole cluster goes.
            count = offs - SnapToCharBoundary(text, itemNo, offs - count, false);
        } else if (clusterAware || !IsUnicodeItem(options)) {
            // 8-bit text loses a whole character: one byte, or all bytes of one in a multi-byte code page.
            count = offs - GetPrevCharOffset(text, itemNo, offs);
        }
        if (count < GetItemLength(itemNo)) {
            DeleteCharacters(itemNo, offs, count);
            return;
        }
    }
    const bool startsLine = !GetItem(itemNo)->GetContinuesPara() || IsListMarkerAt(itemNo - 1);
    const bool nextStartsLine = itemNo + 1 >= GetItemCount() || !GetItem(itemNo + 1)->GetContinuesPara();
    if (startsLine && nextStartsLine)
        ReplaceByEmptyText(itemNo);
    else
        DeleteItemByKey(itemNo);
}

void TDVEditDVData::BackspaceAtParaStart(int itemNo)
{
    if (GetPageBreakBefore(itemNo)) {
        if (!EditorAllowsChange())
            return;
        DoSetPageBreak(itemNo, false);
        InvalidateDocView();
        NotifyHostChanged();
        return;
    }
    if (IsListMarkerAt(itemNo - 1)) {
        // The paragraph leaves its list; its first item takes over the marker's paragraph start.
        DeleteItemByKey(itemNo - 1);
        return;
    }
    if (!EditorAllowsChange())
        return;
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    TDVFullFormatFlags fullFormat;
    if (IsEmptyTextAt(itemNo)) {
        if (IsItemProtected(itemNo, dvprDeleteProtect) || IsItemParaReadOnly(itemNo) ||
            HasPersistentCheckpoint(itemNo)) {
            Beep();
            return;
        }
        DoDeleteItem(itemNo, fullFormat.Next());
        ReformatAfterEdit(fullFormat.Value(), firstDNo, lastDNo, -1);
        CaretAfterKey(itemNo - 1, GetItemEndOffset(itemNo - 1), true);
        return;
    }
    const int prev = itemNo - 1;
    if (IsEmptyTextAt(prev)) {
        const bool prevAfterMarker = IsListMarkerAt(prev - 1);
        if (IsItemProtected(prev, dvprDeleteProtect) || IsItemParaReadOnly(prev) || IsItemParaReadOnly(itemNo) ||
            ParaHasPersistentCheckpoint(prev) || (prevAfterMarker && ParaHasPersistentCheckpoint(itemNo))) {
            Beep();
            return;
        }
        if (!GetItem(prev)->GetLineBreakBefore())
            DoSetLineBreak(itemNo, false, fullFormat.Next());
        if (prevAfterMarker)
            DoSetParaStart(itemNo, true, fullFormat.Next(), -1);
        DoDeleteItem(prev, fullFormat.Next());
        ReformatAfterEdit(fullFormat.Value(), firstDNo, lastDNo, -1);
        CaretAfterKey(prev, GetItemStartOffset(prev), false);
        return;
    }
    if (!CanMergeParagraphsAt(itemNo))
        return;
    if (CanJoinNext(prev, true)) {
        const int joinAt = GetItemLength(prev) + 1;
        DoJoinItems(prev);
        ItemTextChanged(prev, joinAt, true);
        ReformatAfterEdit(false, firstDNo, lastDNo, -1);
        CaretAfterKey(prev, joinAt, true);
        return;
    }
    DoSetParaStart(itemNo, true, fullFormat.Next(), -1);
    ReformatAfterEdit(fullFormat.Value(), firstDNo, lastDNo, 0);
    CaretAfterKey(itemNo, GetItemStartOffset(itemNo), true);
}

} // namespace dv
