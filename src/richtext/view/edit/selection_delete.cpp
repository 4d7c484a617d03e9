// Deleting the selection of an editable document.
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/chosen_link.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/drag_drop_caret_shift.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/full_format_flags.h"
#include "richtext/view/edit/selection_delete_holder.h"
#include "richtext/view/edit/undo_list.h"

#include <algorithm>

namespace dv {

namespace {

TDVHeldSelectionDeletion *HeldSelectionDeletion(TCustomDVItemInfo *holder)
{
    return dynamic_cast<TDVHeldSelectionDeletion *>(holder);
}

// The deletion's running state: the item position the caret goes to and the change of the item count.
struct TDVSelectionCut
{
    int CaretNo = 0;
    int CaretOffs = 0;
    int Removed = 0;
    int MaxWidth = 0;
    bool NextStartsPara = true;
    bool TailCut = false;
    TDVFullFormatFlags FullFormat;
};

// With the tail of the last paragraph kept (TailCut), what follows item itemNo (the end of the first
// paragraph) joins that paragraph, except after a table or a break line: those take a whole line, so what
// follows one starts a paragraph, keeping its style. That holds too when the deletion took the first item of
// the paragraph after one whole and the rest of that paragraph now follows it.
void JoinTail(TDVEditDVData &data, TDVSelectionCut &cut, int itemNo)
{
    if (itemNo + 1 >= data.GetItemCount())
        return;
    const bool afterFullLine = data.GetItem(itemNo)->GetBoolProperty(dvbpFullWidth);
    if (cut.TailCut || afterFullLine)
        data.DoSetParaStart(itemNo + 1, !afterFullLine, cut.FullFormat.Next(), -1);
}

// The selected part of the first item goes: characters startOffs..endOffs - 1 of a text, or the whole item,
// which leaves an empty text item in its place when its paragraph would be left empty.
void CutFirstItem(TDVEditDVData &data, TDVSelectionCut &cut, int startNo, int startOffs, int endOffs, TDVTag &tag)
{
    cut.MaxWidth = std::max(cut.MaxWidth, data.GetLineMinWidthOnCanvas(startNo));
    const TCustomDVItemInfo &item = *data.GetItem(startNo);
    if (startOffs > data.GetItemStartOffset(startNo) || endOffs < data.GetItemEndOffset(startNo)) {
        if (item.StyleNo >= 0 && endOffs > startOffs)
            data.DoDeleteSubstring(startNo, startOffs, endOffs - startOffs);
        cut.CaretNo = startNo;
        cut.CaretOffs = startOffs;
        JoinTail(data, cut, startNo);
        return;
    }
    const bool lineBreak = item.GetLineBreakBefore();
    const bool continues = item.GetContinuesPara();
    const int paraNo = data.GetItemPara(startNo);
    const bool leavesEmptyPara = cut.NextStartsPara && (!continues || data.IsListMarkerAt(startNo - 1));
    std::unique_ptr<TDVCPInfo> kept;
    if (leavesEmptyPara && data.HasPersistentCheckpoint(startNo))
        kept = data.GetItemCheckpoint(startNo)->Clone(data.TagsAreStrings());
    if (!leavesEmptyPara)
        data.MovePersistentCheckpoint(startNo, false);
    data.DoDeleteItem(startNo, cut.FullFormat.Next());
    ++cut.Removed;
    if (leavesEmptyPara) {
        data.DoInsertTextItem(startNo, QByteArray(), lineBreak, continues, data.CurTextStyleNo, paraNo, tag,
                              cut.FullFormat.Next());
        tag = TDVTag{};
        if (kept)
            data.DoAddCheckpoint(startNo, std::move(kept));
        --cut.Removed;
        cut.CaretNo = startNo;
        cut.CaretOffs = 1;
    } else if ((continues || startNo >= data.GetItemCount()) && startNo > 0) {
        cut.CaretNo = startNo - 1;
        cut.CaretOffs = data.GetItemEndOffset(startNo - 1);
        JoinTail(data, cut, startNo - 1);
    } else {
        // The next item takes over the paragraph start, unless it may not start one (then it joins the
        // paragraph before).
        // It also takes the deleted item's line break, or the lack of one: a line break of its own would make
        // it a line of the paragraph before.
        if (startNo == 0 || !data.IsItemProtected(startNo, dvprParaStartProtect)) {
            data.DoSetParaStart(startNo, false, cut.FullFormat.Next(), -1);
            data.DoSetLineBreak(startNo, lineBreak, cut.FullFormat.Next());
        }
        cut.CaretNo = startNo;
        cut.CaretOffs = data.GetItemStartOffset(startNo);
    }
}

} // namespace

bool TDVEditDVData::CanDeletePart(int a, int b, int itemNo) const
{
    const int start = GetItemStartOffset(itemNo);
    const int end = GetItemEndOffset(itemNo);
    if (a == b || b <= start || a >= end)
        return true;
    if (GetItemStyle(itemNo) < 0)
        return !IsItemProtected(itemNo, dvprDeleteProtect);
    if (a <= start && b >= end)
        return !IsItemProtected(itemNo, dvprDeleteProtect);
    return !IsItemProtected(itemNo, dvprModifyProtect);
}

bool TDVEditDVData::SelectionMergesPinnedParagraph(int startNo, int endNo) const
{
    int paraStart = startNo + 1;
    while (paraStart <= endNo && !IsParaStart(paraStart))
        ++paraStart;
    if (paraStart > endNo)
        return false;
    const int last = GetParaEnd(endNo);
    for (int i = paraStart; i <= last; ++i)
        if (HasPersistentCheckpoint(i))
            return true;
    return false;
}

bool TDVEditDVData::CanDeleteSelection()
{
    if (!SelectionExists(false, false)) {
        if (SelectionHolder == nullptr)
            return true;
        TDVHeldSelectionDeletion *held = HeldSelectionDeletion(SelectionHolder);
        return held != nullptr && held->CanDeleteHeldSelection();
    }
    if (TDVChosenData *chosen = DocView.GetChosenDVData()) {
        auto *nested = dynamic_cast<TDVEditDVData *>(chosen->GetContentData());
        return nested != nullptr && nested != this && nested->CanDeleteSelection();
    }
    int startNo = 0;
    int endNo = 0;
    int startOffs = 0;
    int endOffs = 0;
    GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    if (startNo < 0 || endNo < 0)
        return true;
    for (int i = startNo + 1; i < endNo; ++i)
        if (IsItemProtected(i, dvprDeleteProtect))
            return false;
    if (startNo == endNo) {
        if (!CanDeletePart(startOffs, endOffs, startNo))
            return false;
    } else if (!CanDeletePart(startOffs, GetItemEndOffset(startNo), startNo) ||
               !CanDeletePart(GetItemStartOffset(endNo), endOffs, endNo)) {
        return false;
    }
    if (IsItemParaReadOnly(startNo)) {
        if (GetItem(startNo)->GetContinuesPara() || startOffs > GetItemStartOffset(startNo))
            return false;
        if (startNo == endNo && startOffs == endOffs)
            return false;
    }
    if (IsItemParaReadOnly(endNo)) {
        const bool nextStartsPara = endNo + 1 >= GetItemCount() || !GetItem(endNo + 1)->GetContinuesPara();
        if (endOffs < GetItemEndOffset(endNo) || !nextStartsPara)
            return false;
    }
    if (IsParaOptionSet(CurParaStyleNo, dvpaoReadOnly))
        return false;
    return !SelectionMergesPinnedParagraph(startNo, endNo);
}

void TDVEditDVData::RescuePersistentCheckpoint(int startNo, int startOffs, int endNo, int endOffs)
{
    int pinned = -1;
    if (HasPersistentCheckpoint(startNo) && startOffs < GetItemEndOffset(startNo)) {
        pinned = startNo;
    } else {
        bool reachedParaStart = false;
        for (int i = startNo + 1; i < endNo && pinned < 0; ++i) {
            reachedParaStart = IsParaStart(i);
            if (reachedParaStart)
                break;
            if (HasPersistentCheckpoint(i))
                pinned = i;
        }
        // The last item wins over one found in between when it goes completely and stays in the paragraph.
        if (!reachedParaStart && startNo < endNo && !IsParaStart(endNo) && endOffs >= GetItemEndOffset(endNo) &&
            HasPersistentCheckpoint(endNo))
            pinned = endNo;
    }
    int target = startNo;
    if (startOffs <= GetItemStartOffset(startNo) && startNo > 0 && !IsParaStart(startNo))
        target = startNo - 1;
    if (pinned > target)
        DoMoveCheckpoint(pinned, target);
}

bool TDVEditDVData::DeleteSelection()
{
    if (!SelectionExists(true, false)) {
        if (SelectionHolder == nullptr)
            return true;
        TDVHeldSelectionDeletion *held = HeldSelectionDeletion(SelectionHolder);
        if (held == nullptr || !held->CanDeleteHeldSelection()) {
            Beep();
            return false;
        }
        held->DeleteHeldSelection();
        return true;
    }
    // A drop into this document waits at a place after the selection; the deletion keeps it there.
    TDVDropCaretShift dropCaret(*this);
    if (!CanDeleteSelection() || DocView.GetChosenDVData() != nullptr || dropCaret.InsideSelection()) {
        Beep();
        return false;
    }
    OpenUndoGroup(dvugDeletion, QString(), true);
    int selFirstDNo = 0;
    int selLastDNo = 0;
    int selFirstOffs = 0;
    int selLastOffs = 0;
    GetSelectionBounds(selFirstDNo, selLastDNo, selFirstOffs, selLastOffs, true);
    int firstDNo = 0;
    int lastDNo = 0;
    GetReformatParaRange(selFirstDNo, selLastDNo, firstDNo, lastDNo);

    int startNo = 0;
    int endNo = 0;
    int startOffs = 0;
    int endOffs = 0;
    // The empty paragraph left behind takes the tag of the text the caret ended in when it has the current
    // text style.
    GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, false);
    TDVTag tag;
    if (GetItemStyle(endNo) == CurTextStyleNo)
        tag = CopyTag(GetItem(endNo)->Tag(), TagsAreStrings());
    GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    Deselect(nullptr, false);

    if (startNo > 0 && GetItem(startNo)->GetContinuesPara() && startOffs <= GetItemStartOffset(startNo)) {
        --startNo;
        startOffs = GetItemEndOffset(startNo);
    }
    SkipMarkerAtItem(startNo, startOffs, true);
    SkipMarkerAtItem(endNo, endOffs, true);
    const TDVTouchedLists lists = CollectTouchedLists(startNo, endNo);
    RescuePersistentCheckpoint(startNo, startOffs, endNo, endOffs);

    TDVSelectionCut cut;
    if (startNo < endNo) {
        cut.MaxWidth = GetLineMinWidthOnCanvas(endNo);
        if (endOffs < GetItemEndOffset(endNo)) {
            if (GetItemStyle(endNo) >= 0 && endOffs > 1)
                DoDeleteSubstring(endNo, 1, endOffs - 1);
            cut.TailCut = true;
            cut.NextStartsPara = false;
        } else {
            cut.NextStartsPara = endNo + 1 >= GetItemCount() || !GetItem(endNo + 1)->GetContinuesPara();
            DoDeleteItem(endNo, cut.FullFormat.Next());
            ++cut.Removed;
        }
        if (endNo - startNo > 1) {
            cut.MaxWidth = std::max(cut.MaxWidth, GetMinWidthOfChange(startNo + 1, endNo - 1));
            cut.Removed += endNo - startNo - 1;
            DoDeleteItems(startNo + 1, endNo - 1, cut.FullFormat.Next());
        }
    } else {
        cut.NextStartsPara = startNo + 1 >= GetItemCount() || !GetItem(startNo + 1)->GetContinuesPara();
    }
    CutFirstItem(*this, cut, startNo, startOffs, startNo == endNo ? endOffs : GetItemEndOffset(startNo), tag);

    const int caretNo = cut.CaretNo;
    if (CanJoinNext(caretNo, false)) {
        DoJoinItems(caretNo);
        ++cut.Removed;
    }
    ItemTextChanged(caretNo, 1, true);
    ReformatAfterEdit(cut.FullFormat.Value() || cut.MaxWidth >= DocumentWidth, firstDNo, lastDNo, -cut.Removed);
    PutCaretAtItem(caretNo, cut.CaretOffs, true);
    // A merged paragraph takes the style of its first part throughout.
    ConvertParaStyles(GetItemPara(caretNo), cmParaStyle);
    RefreshTouchedLists(lists, caretNo);
    dropCaret.Apply();
    NotifyHostChanged();
    DoSelect();
    return true;
}

} // namespace dv
