// The Delete key at the caret without a selection: Backspace after one step to the right, or the joining of
// the paragraph at the caret with the next one.
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/full_format_flags.h"
#include "richtext/view/edit/undo_list.h"

namespace dv {

void TDVEditDVData::DeleteChar(bool ctrl, bool again)
{
    int itemNo = 0;
    int offs = 0;
    if (!CaretOnItem(itemNo, offs))
        return;
    if (IsItemParaReadOnly(itemNo)) {
        Beep();
        return;
    }
    const bool atItemEnd = offs >= GetItemEndOffset(itemNo);
    const bool hasNext = itemNo + 1 < GetItemCount();
    const bool nextContinues = hasNext && GetItem(itemNo + 1)->GetContinuesPara();
    if (IsCaretAtLastStop() && atItemEnd) {
        // A table or break line is never deleted by Delete: the caret walks over it.
        if (IsFullLineAt(itemNo) || (IsFullLineAt(itemNo + 1) && !IsEmptyTextAt(itemNo))) {
            CaretRight(false, false);
            return;
        }
        if (!hasNext) {
            if (IsEmptyTextAt(itemNo))
                BackspaceChar(false, false, false);
            return;
        }
        if (nextContinues) {
            // A soft wrap between two items: Delete runs at the start of the next line.
            if (!StepCaretRightOverLineEnd())
                return;
            DeleteChar(ctrl, true);
            UpdateCaret(true, false, false);
            return;
        }
    }
    OpenUndoGroup(dvugDeletion, QString(), true);
    if (!IsCaretAtLastStop() || !atItemEnd || nextContinues)
        DeleteInside(again);
    else
        DeleteAtParaEnd(itemNo);
}

void TDVEditDVData::DeleteInside(bool again)
{
    const int dNo = CaretDrawIndex;
    if (IsCaretAtLastStop()) {
        // The item goes on on the next line.
        const bool continuesDirectly =
            dNo + 1 < DrawItemCount() && DrawItem(dNo + 1).ItemNo == DrawItem(dNo).ItemNo && !HasHiddenTail(dNo);
        if (!StepCaretRightOverLineEnd())
            return;
        if (continuesDirectly) {
            DeleteChar(false, true);
            UpdateCaret(true, false, false);
            return;
        }
    } else {
        const bool hiddenBefore = again && dNo > 0 && DrawItem(dNo - 1).ItemNo != DrawItem(dNo).ItemNo &&
                                  DrawItem(dNo).Offs > GetItemStartOffset(DrawItem(dNo).ItemNo);
        if (!hiddenBefore) {
            ++CaretStop;
            CaretDrawIndex = CaretStops.GetItem(CaretStop)->StopDrawIndex;
            // The stop before a text whose characters this line does not show (a space the wrap hides) is the
            // place the caret stood at: Delete removes that text's first character cluster.
            int itemNo = 0;
            int offs = 0;
            if (CaretOnItem(itemNo, offs) && GetItemStyle(itemNo) >= 0 && offs <= GetItemStartOffset(itemNo) &&
                GetItemLength(itemNo) > 0) {
                BackspaceInside(itemNo, GetNextCharOffset(GetItemTextRaw(itemNo), itemNo, offs), false, true);
                UpdateCaret(true, false, false);
                return;
            }
        }
    }
    BackspaceChar(false, true, false);
    UpdateCaret(true, false, false);
}

void TDVEditDVData::DeleteAtParaEnd(int itemNo)
{
    const int next = itemNo + 1;
    if (IsEmptyTextAt(itemNo)) {
        DeleteEmptyItem(itemNo, true);
        return;
    }
    if (IsEmptyTextAt(next)) {
        DeleteEmptyItem(next, false);
        return;
    }
    if (!EditorAllowsChange())
        return;
    const bool joinTexts = CanJoinNext(itemNo, true);
    if (!CanMergeParagraphsAt(next))
        return;
    if (!joinTexts && IsListMarkerAt(next) && IsItemProtected(next, dvprDeleteProtect)) {
        Beep();
        return;
    }
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    const int endOffs = GetItemEndOffset(itemNo);
    const TDVTouchedLists lists = CollectTouchedLists(next, next);
    TDVFullFormatFlags fullFormat;
    int removed = 0;
    if (joinTexts) {
        const bool wasWidest = GetLineMinWidthDefault(itemNo) >= DocumentWidth;
        DoJoinItems(itemNo);
        ItemTextChanged(itemNo, endOffs, true);
        fullFormat.Next() = wasWidest;
        removed = 1;
    } else {
        DoSetParaStart(next, true, fullFormat.Next(), -1);
        if (IsListMarkerAt(next)) {
            DoDeleteItem(next, fullFormat.Next());
            removed = 1;
            if (CanJoinNext(itemNo, false)) {
                DoJoinItems(itemNo);
                ItemTextChanged(itemNo, endOffs, true);
                removed = 2;
            }
        }
    }
    ReformatAfterEdit(fullFormat.Value(), firstDNo, lastDNo, -removed);
    CaretAfterKey(itemNo, endOffs, true);
    if (!fullFormat.Value())
        RefreshTouchedLists(lists, itemNo);
}

} // namespace dv
