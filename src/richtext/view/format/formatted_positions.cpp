// Conversions between item positions, draw-item positions and document coordinates.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/draw/device_resolution.h"

#include <utility>

namespace dv {

int TCustomDVFormattedData::GetDrawItemStartOffs(int dNo) const
{
    return GetItemStartOffset(DrawItem(dNo).ItemNo);
}

int TCustomDVFormattedData::GetDrawItemEndOffs(int dNo) const
{
    const TDVDrawLineInfo &drawItem = DrawItem(dNo);
    // Text offsets run from 1 to Length + 1, so five characters end at 6; other items have just 0
    // and 1.
    return GetItemStyle(drawItem.ItemNo) < 0 ? 1 : drawItem.Length + 1;
}

// Tells whether two neighbouring positions are the end of one draw item and the start of the next
// with no paragraph break between them. Two equal positions give false, as the draw items have to
// differ.
bool TCustomDVFormattedData::IsOnePlace(int dNo1, int offs1, int dNo2, int offs2) const
{
    if (dNo2 < dNo1)
        return IsOnePlace(dNo2, offs2, dNo1, offs1);
    if (dNo1 < 0 || dNo2 != dNo1 + 1 || offs1 != GetDrawItemEndOffs(dNo1) || offs2 != GetDrawItemStartOffs(dNo2))
        return false;
    const int itemNo = DrawItem(dNo2).ItemNo;
    return itemNo == DrawItem(dNo1).ItemNo || GetItem(itemNo)->GetContinuesPara();
}

int TCustomDVFormattedData::GetDrawItemStyle(int dNo) const
{
    return GetItemStyle(DrawItem(dNo).ItemNo);
}

// Turns an item offset into an offset within one of the item's draw items. At a wrap, where one
// offset is both the end of a line and the start of the next, the earlier line is chosen.
void TCustomDVFormattedData::Item2DrawItem(int itemNo, int offs, int &dNo, int &dOffs) const
{
    dOffs = 0;
    if (itemNo == -1) {
        dNo = -1;
        return;
    }
    const int first = GetFirstDrawItemOfItem(itemNo);
    if (GetItemStyle(itemNo) < 0) {
        dNo = first;
        dOffs = offs - DrawItem(first).Offs;
        return;
    }
    if (offs < DrawItem(first).Offs && first > 0 && GetItem(itemNo)->GetContinuesPara()) {
        // The position lies among characters the wrap before this text hides: the end of the line before.
        dNo = first - 1;
        dOffs = GetDrawItemEndOffs(dNo);
        return;
    }
    const int last = DrawItemCount() - 1;
    int i = first + 1;
    // The item has the document's last draw item and no other, so there is no following one to
    // compare with.
    if (first == last) {
        dNo = first;
        dOffs = offs - DrawItem(first).Offs + 1;
        return;
    }
    for (; i <= last && DrawItem(i).ItemNo == itemNo; ++i) {
        const TDVDrawLineInfo &previous = DrawItem(i - 1);
        // With draw items at Offs 1, Length 5 and at Offs 6, offset 6 stops here at the second
        // one. The candidate is then the first, with draw offset 6, its end.
        if (DrawItem(i).Offs >= offs && previous.Offs + previous.Length >= offs)
            break;
        // No draw item follows to end the search, so the rest of the text belongs to this one.
        // With Offs 6, offset 8 becomes draw offset 3.
        if (i == last) {
            dNo = i;
            dOffs = offs - DrawItem(i).Offs + 1;
            return;
        }
    }
    const int candidate = i - 1;
    const TDVDrawLineInfo &c = DrawItem(candidate);
    dNo = candidate;
    dOffs = offs - c.Offs + 1;
    if (offs <= c.Offs + c.Length)
        return;
    // The position lies among characters a wrap skipped after the candidate's text.
    const TDVDrawLineInfo &next = DrawItem(i);
    // If the next draw item begins past its item's start, it continues wrapped text and the caret
    // stays at the end of the candidate. Otherwise it opens its item, and the caret goes to that
    // start.
    if (next.Offs > GetItemStartOffset(next.ItemNo)) {
        dOffs = GetDrawItemEndOffs(candidate);
    } else {
        dNo = i;
        dOffs = next.Offs;
    }
}

// The way back from Item2DrawItem: draw offset 3 in text starting at Offs 6 is item offset 8.
// Offsets of other items pass through unchanged, and draw item -1 gives item -1.
void TCustomDVFormattedData::DrawItem2Item(int dNo, int dOffs, int &itemNo, int &offs) const
{
    if (dNo == -1) {
        itemNo = -1;
        offs = 0;
        return;
    }
    const TDVDrawLineInfo &drawItem = DrawItem(dNo);
    itemNo = drawItem.ItemNo;
    offs = GetItemStyle(itemNo) < 0 ? dOffs : dOffs + drawItem.Offs - 1;
}

// The bounds are stored as draw item positions, so they hold only for the present list of draw
// items. The start may lie after the end, which keeps the direction of the selection.
void TCustomDVFormattedData::SetSelectionBounds(int startItemNo, int endItemNo, int startOffs, int endOffs)
{
    Item2DrawItem(startItemNo, startOffs, SelStartDrawItem, SelStartOffs);
    Item2DrawItem(endItemNo, endOffs, SelEndDrawItem, SelEndOffs);
}

void TCustomDVFormattedData::GetSelectionBounds(int &startDNo, int &endDNo, int &startOffs, int &endOffs,
                                                bool normalize)
{
    startDNo = SelStartDrawItem;
    endDNo = SelEndDrawItem;
    startOffs = SelStartOffs;
    endOffs = SelEndOffs;
    // Only the returned copies are swapped; the stored selection keeps its direction.
    if (normalize && (endDNo < startDNo || (endDNo == startDNo && endOffs < startOffs))) {
        std::swap(startDNo, endDNo);
        std::swap(startOffs, endOffs);
    }
}

void TCustomDVFormattedData::GetSelectionBoundsItems(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs,
                                                     bool normalize)
{
    int startDNo = 0;
    int endDNo = 0;
    int startDOffs = 0;
    int endDOffs = 0;
    // The order is settled on draw item positions, before the conversion to items.
    GetSelectionBounds(startDNo, endDNo, startDOffs, endDOffs, normalize);
    DrawItem2Item(startDNo, startDOffs, startItemNo, startOffs);
    DrawItem2Item(endDNo, endDOffs, endItemNo, endOffs);
}

// A line runs from a draw item with FromNewLine up to the one before the next such draw item. The
// list must hold dNo; draw item 0 begins a line whatever its flag says.
void TCustomDVFormattedData::GetLineBounds(int dNo, int &firstDNo, int &lastDNo) const
{
    firstDNo = dNo;
    while (firstDNo > 0 && !DrawItem(firstDNo).FromNewLine)
        --firstDNo;
    lastDNo = dNo + 1;
    while (lastDNo < DrawItemCount() && !DrawItem(lastDNo).FromNewLine)
        ++lastDNo;
    // The loop stops one past the line, at the next line's start or at the end of the list.
    --lastDNo;
}

// A binary search for the first draw item with Top at or below y, which relies on Top rising
// through the list. Mode 1 then steps back to take in earlier lines.
int TCustomDVFormattedData::FindDrawItemAtY(int y, int mode) const
{
    const int count = DrawItemCount();
    if (count == 0 || DrawItem(0).Top >= y)
        return 0;
    if (mode == 3 && DrawItem(count - 1).Top < y)
        return count - 1;
    int low = 0;
    int high = count - 1;
    // The draw item at low starts above y throughout. With Tops 0, 20, 40 and 60 and y = 30, the
    // pair goes from 0 and 3 to 1 and 3, then 1 and 2, and the result is 2.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (DrawItem(middle).Top < y)
            low = middle;
        else
            high = middle;
    }
    int found = high;
    if (mode == 1) {
        // Back to the start of the line found, over the whole line before it, and one more draw item: the
        // last one of the line above the line that holds y, so that tall items of earlier lines are painted.
        while (found > 0 && !DrawItem(found).FromNewLine)
            --found;
        if (found == 0)
            return 0;
        --found;
        while (found > 0 && !DrawItem(found).FromNewLine)
            --found;
        // With one draw item on each line, a search that found 4 ends at 2.
        return found > 0 ? found - 1 : 0;
    }
    if (mode == 3) {
        while (found < count - 1 && DrawItem(found).Top < y)
            ++found;
    }
    return found;
}

int TCustomDVFormattedData::FindDrawItemAtPoint(int x, int y) const
{
    const int count = DrawItemCount();
    if (count == 0)
        return -1;
    auto contains = [&](int dNo) {
        const TDVDrawLineInfo &d = DrawItem(dNo);
        return IsPointInBox(x, y, d.Left, d.Top, d.Width, d.Height);
    };
    if (contains(0))
        return 0;
    // Draw items of the same screen line may start higher up: step back over those reaching down to it.
    int dNo = LastDrawItemStartingAtOrAbove(y);
    // The top is kept from before the stepping back, so each earlier draw item is measured against
    // the same height.
    const int chosenTop = DrawItem(dNo).Top;
    while (dNo > 0 && DrawItem(dNo - 1).Top + DrawItem(dNo - 1).Height > chosenTop)
        --dNo;
    // Lines are told apart by height here: a draw item starting below the bottom of the current
    // line's first one opens another line. The search covers two such lines and gives up at the
    // third.
    int lines = 1;
    int lineTop = DrawItem(dNo).Top;
    int lineHeight = DrawItem(dNo).Height;
    for (; dNo < count; ++dNo) {
        const TDVDrawLineInfo &d = DrawItem(dNo);
        if (d.Top > lineTop + lineHeight - 1) {
            if (++lines > 2)
                break;
            lineTop = d.Top;
            lineHeight = d.Height;
        }
        if (contains(dNo))
            return dNo;
    }
    return -1;
}

// Gives 0 when y is above everything and also for an empty list, so callers have to check the
// count first. Tops may differ within a line, which is why callers look around the result.
int TCustomDVFormattedData::LastDrawItemStartingAtOrAbove(int y) const
{
    int low = 0;
    int high = DrawItemCount() - 1;
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4, rounding down would give 3
        // again and never end.
        const int middle = (low + high + 1) / 2;
        if (DrawItem(middle).Top <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

bool TCustomDVFormattedData::GetItemCoords(int itemNo, int &left, int &top) const
{
    const int dNo = GetFirstDrawItemOfItem(itemNo);
    // An item without a draw item has no place, and left and top stay untouched.
    if (dNo < 0 || dNo >= DrawItemCount())
        return false;
    left = DrawItem(dNo).Left;
    top = DrawItem(dNo).Top;
    return true;
}

bool TCustomDVFormattedData::GetItemClientCoords(int itemNo, int &left, int &top) const
{
    if (!GetItemCoords(itemNo, left, top))
        return false;
    // Document coordinates become window coordinates by taking off the scroll offsets.
    left -= GetHOffs();
    top -= GetVOffs();
    return true;
}

bool TCustomDVFormattedData::GetCaptureItemCoords(TCustomDVItemInfo *item, int &left, int &top)
{
    // The item's draw item stays the hot one while the item holds the mouse: hit tests stop while an item
    // captures, so the moves and the release go to the draw item cached here, whatever ran since the press.
    TDVInteractionState &mouse = Interaction();
    int dNo = mouse.HotDrawItemNo;
    // The cached number may be stale after the draw items changed, so it is used only if it still
    // belongs to this item; otherwise the item's first draw item is looked up.
    if (dNo < 0 || dNo >= DrawItemCount() || GetItem(DrawItem(dNo).ItemNo) != item) {
        const int itemNo = GetItemNo(item);
        dNo = itemNo >= 0 ? GetFirstDrawItemOfItem(itemNo) : -1;
        if (dNo < 0 || dNo >= DrawItemCount())
            return false;
    }
    mouse.HotDrawItemNo = dNo;
    mouse.CaptureItem = item;
    left = DrawItem(dNo).Left;
    top = DrawItem(dNo).Top;
    return true;
}

void TCustomDVFormattedData::ClearCaptureItem(TCustomDVItemInfo *item)
{
    // Another item may have taken the capture since, and that one is left alone.
    if (HasInteraction() && Interaction().CaptureItem == item)
        Interaction().CaptureItem = nullptr;
}

int TCustomDVFormattedData::GetFirstVisibleItem()
{
    if (DrawItemCount() == 0)
        return -1;
    // Mode 1 steps back above the line found, so the item returned may lie a little above the
    // visible area.
    const int dNo = std::min(FindDrawItemAtY(GetVOffs(), 1), DrawItemCount() - 1);
    return DrawItem(dNo).ItemNo;
}

int TCustomDVFormattedData::GetLastVisibleItem()
{
    if (DrawItemCount() == 0)
        return -1;
    // Mode 3 gives the first draw item starting at or below the bottom edge, or the last one if
    // none does, so the item may lie just outside the view.
    const int dNo = std::min(FindDrawItemAtY(GetVOffs() + GetHeight(), 3), DrawItemCount() - 1);
    return DrawItem(dNo).ItemNo;
}

void TCustomDVFormattedData::InvalidateDrawItem(int dNo, int margin)
{
    Invalidating();
    const TDVDrawLineInfo &d = DrawItem(dNo);
    const int left = d.Left - margin - GetHOffs();
    const int top = d.Top - margin - GetVOffs();
    // The margin is added on both sides: Left 100, Width 50, margin 2 and a scroll offset of 30
    // give 68 to 122.
    InvalidateClientRect({left, top, left + d.Width + 2 * margin, top + d.Height + 2 * margin});
}

} // namespace dv
