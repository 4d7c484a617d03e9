/*
 * Answers where the caret and the selection are, in draw items or in items, and what lies there:
 * line edges, list markers, checkpoints, a single selected item. CaretStopInfo is the base for
 * most caret questions, and the selection getters fall back to the caret when nothing is selected.
 * Draw item offsets count within one laid-out piece, item offsets within the whole item;
 * CaretOnItem converts the first into the second.
 */
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"

#include <utility>

namespace dv {

// Null means that there is no caret or that CaretStop lies outside the current stops, so callers
// test the result before using it.
const TDVCharPos *TDVEditDVData::CaretStopInfo() const
{
    if (CaretDrawIndex < 0 || CaretStop < 0 || CaretStop >= CaretStops.Count())
        return nullptr;
    return CaretStops.GetItem(CaretStop);
}

void TDVEditDVData::GetSelStartPos(int &dNo, int &dOffs)
{
    TDocViewDVData::GetSelStartPos(dNo, dOffs);
    if (dNo != -1)
        return;
    if (const TDVCharPos *stop = CaretStopInfo()) {
        dNo = stop->StopDrawIndex;
        dOffs = stop->StopOffset;
    }
}

// Without both selection ends, start and end collapse onto the caret's draw item; the offsets are
// -1 if there is no valid caret stop.
void TDVEditDVData::GetSelectionBounds(int &startDNo, int &endDNo, int &startOffs, int &endOffs, bool normalize)
{
    if (SelStartDrawItem >= 0 && SelEndDrawItem >= 0) {
        TDocViewDVData::GetSelectionBounds(startDNo, endDNo, startOffs, endOffs, normalize);
        return;
    }
    const TDVCharPos *stop = CaretStopInfo();
    startDNo = endDNo = CaretDrawIndex;
    startOffs = endOffs = stop != nullptr ? stop->StopOffset : -1;
}

void TDVEditDVData::GetSelectionBoundsEx(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs, bool normalize)
{
    // This asks SelectionExists, where GetSelectionBounds only looks whether both ends are set.
    if (SelectionExists(false, false)) {
        TDocViewDVData::GetSelectionBoundsEx(startItemNo, endItemNo, startOffs, endOffs, normalize);
        return;
    }
    GetCaretItemPosition(startItemNo, startOffs);
    endItemNo = startItemNo;
    endOffs = startOffs;
}

// Starts from the caret and, at the edge of an item, steps to the neighbour in the given
// direction. Stepping off the document leaves itemNo at GetItemCount() or -1 with offs unchanged,
// so the caller has to check the range.
void TDVEditDVData::GetSelectionOrVisibleStart(bool forward, int &itemNo, int &offs)
{
    GetCaretItemPosition(itemNo, offs);
    if (itemNo < 0)
        return;
    if (forward && offs >= GetItemEndOffset(itemNo)) {
        ++itemNo;
        if (itemNo < GetItemCount())
            offs = GetItemStartOffset(itemNo);
    } else if (!forward && offs <= GetItemStartOffset(itemNo)) {
        --itemNo;
        if (itemNo >= 0)
            offs = GetItemEndOffset(itemNo);
    }
}

bool TDVEditDVData::IsCaretOnLastLine() const
{
    return CaretStops.Count() > 0 && CaretStops.Last()->StopDrawIndex == DrawItemCount() - 1;
}

bool TDVEditDVData::CaretOnItem(int &itemNo, int &itemOffset)
{
    const TDVCharPos *stop = CaretStopInfo();
    if (stop == nullptr)
        return false;
    // The stops of a line can lie on different draw items, so the caret's index is brought in line
    // with its stop. Text offsets are 1-based in both systems: a piece starting at item offset 11
    // with stop offset 3 gives 11 + 3 - 1 = 13.
    CaretDrawIndex = stop->StopDrawIndex;
    const TDVDrawLineInfo &drawItem = DrawItem(CaretDrawIndex);
    itemNo = drawItem.ItemNo;
    // A non-text item's stops are its offsets (0 before it, 1 after it).
    itemOffset = GetItemStyle(itemNo) >= 0 ? drawItem.Offs + stop->StopOffset - 1 : stop->StopOffset;
    return true;
}

bool TDVEditDVData::IsCaretAtHardLineStart()
{
    int itemNo = 0;
    int itemOffset = 0;
    if (!CaretOnItem(itemNo, itemOffset))
        return false;
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    const bool afterMarker = item.GetContinuesPara() && IsListMarkerAt(itemNo - 1);
    // A wrapped line is no hard start: its first stop has an item offset beyond the item's start.
    // Text right after a list marker counts as a start although it continues the marker's
    // paragraph.
    return CaretStop == 0 && GetItemStartOffset(itemNo) >= itemOffset && (!item.GetContinuesPara() || afterMarker);
}

bool TDVEditDVData::IsCaretAtHardLineEnd()
{
    int itemNo = 0;
    int itemOffset = 0;
    if (!CaretOnItem(itemNo, itemOffset))
        return false;
    const bool nextStartsLine = itemNo + 1 >= GetItemCount() || !GetItem(itemNo + 1)->GetContinuesPara();
    // Text of length 5 has its end at offset 6. For a non-text item the last-stop test alone
    // decides.
    const bool afterLast = GetItem(itemNo)->StyleNo < 0 || GetItemLength(itemNo) < itemOffset;
    return IsCaretAtLastStop() && nextStartsLine && afterLast;
}

bv::platform::TPoint TDVEditDVData::GetCaretPoint() const
{
    const TDVCharPos *stop = CaretStopInfo();
    if (stop == nullptr)
        return {};
    return {stop->StopX + stop->StopShift - 1 - GetHOffs(), DrawItem(CaretDrawIndex).Top - 1 - GetVOffs()};
}

void TDVEditDVData::SkipMarkerAtItem(int &itemNo, int &offs, bool forward) const
{
    if (!IsListMarkerAt(itemNo))
        return;
    // Going backward leaves the marker for the end of the item before, unless the position is
    // already behind the marker (offs 1) or the marker is the first item; then the text after it
    // is taken. A marker at the very end with nowhere to go stays as it is.
    if (itemNo > 0 && !forward && offs != 1) {
        --itemNo;
        offs = GetItemEndOffset(itemNo);
    } else if (itemNo + 1 < GetItemCount()) {
        ++itemNo;
        offs = GetItemStartOffset(itemNo);
    }
}

bool TDVEditDVData::HasPersistentCheckpoint(int itemNo) const
{
    const TDVCPInfo *checkpoint = GetItemCheckpoint(itemNo);
    return checkpoint != nullptr && checkpoint->Persistent;
}

bool TDVEditDVData::ParaHasPersistentCheckpoint(int itemNo) const
{
    for (int i = itemNo; i >= 0; --i) {
        if (HasPersistentCheckpoint(i))
            return true;
        if (IsParaStart(i))
            break;
    }
    for (int i = itemNo + 1; i < GetItemCount() && !IsParaStart(i); ++i)
        if (HasPersistentCheckpoint(i))
            return true;
    return false;
}

// True means that no persistent checkpoint is left on the item, including when it had none. The
// next item is preferred, then the previous one; the target must be in the same paragraph and have
// no persistent checkpoint of its own, otherwise nothing moves and the answer is false.
bool TDVEditDVData::MovePersistentCheckpoint(int itemNo, bool noForward)
{
    if (!HasPersistentCheckpoint(itemNo))
        return true;
    int target = itemNo + 1;
    if (noForward || target >= GetItemCount() || IsParaStart(target) || HasPersistentCheckpoint(target)) {
        target = itemNo - 1;
        if (target < 0 || IsParaStart(itemNo) || HasPersistentCheckpoint(target))
            return false;
    }
    DoMoveCheckpoint(itemNo, target);
    return true;
}

int TDVEditDVData::GetSingleSelectedItem()
{
    if (SelStartDrawItem < 0 || SelEndDrawItem < 0)
        return -1;
    int first = -1;
    int last = -1;
    int firstOffs = 0;
    int lastOffs = 0;
    GetSelectionBoundsEx(first, last, firstOffs, lastOffs, true);
    // Ends that merely touch an item are pulled inward. A selection from the end of item 2 to the
    // start of item 4 becomes item 3 from start to end, and 3 is returned.
    if (firstOffs >= GetItemEndOffset(first)) {
        if (++first >= GetItemCount())
            return -1;
        firstOffs = GetItemStartOffset(first);
    }
    if (lastOffs <= GetItemStartOffset(last)) {
        if (--last < 0)
            return -1;
        lastOffs = GetItemEndOffset(last);
    }
    const bool coversOne =
        first == last && firstOffs <= GetItemStartOffset(first) && lastOffs >= GetItemEndOffset(first);
    return coversOne ? first : -1;
}

int TDVEditDVData::GetResizableDrawItem()
{
    const int itemNo = GetSingleSelectedItem();
    if (itemNo < 0 || GetItemStyle(itemNo) >= 0 || !GetItem(itemNo)->GetBoolProperty(dvbpResizable))
        return -1;
    return GetFirstDrawItemOfItem(itemNo);
}

} // namespace dv
