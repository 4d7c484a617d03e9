// Setting the selection from item positions and ranges.
#include "richtext/view/format/formatted_data.h"

#include <algorithm>

namespace dv {

// Selects between two item positions and reports the change. The editor is closed first, since
// SelectionExists and GetSelText answer for an open editor's document.
void TCustomDVFormattedData::SetSelectionAndNotify(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    ReleaseSelectionHolder(nullptr);
    DestroyInplaceEditor();
    const int count = GetItemCount();
    auto valid = [count](int itemNo) { return itemNo >= 0 && itemNo < count; };
    // Numbers outside the document skip the marker step, which reads the item's style, and go on
    // to SetSelectionBounds unchanged.
    if (valid(startItemNo) && valid(endItemNo)) {
        // A list marker is not a place to select from or to: its end moves to the start of the text after it.
        auto skipMarker = [&](int &itemNo, int &offs) {
            if (GetItemStyle(itemNo) == dvsListMarker && itemNo + 1 < count) {
                ++itemNo;
                offs = GetItemStartOffset(itemNo);
            }
        };
        skipMarker(startItemNo, startOffs);
        skipMarker(endItemNo, endOffs);
    }
    // Takes both item numbers before both offsets, unlike this method's own parameters.
    SetSelectionBounds(startItemNo, endItemNo, startOffs, endOffs);
    NormalizeSelectionOffsets();
    SelectionChanged(true);
    DoSelect();
}

void TCustomDVFormattedData::SelectInDocument(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    BeginSelectionChange();
    SetSelectionAndNotify(startItemNo, startOffs, endItemNo, endOffs);
}

void TCustomDVFormattedData::NormalizeSelectionOffsets()
{
    if (SelStartDrawItem < 0 || SelEndDrawItem < 0)
        return;
    // With a draw item range from 1 to 6, an offset of 9 becomes 6 and 0 becomes 1.
    SelStartOffs =
        std::clamp(SelStartOffs, GetDrawItemStartOffs(SelStartDrawItem), GetDrawItemEndOffs(SelStartDrawItem));
    SelEndOffs = std::clamp(SelEndOffs, GetDrawItemStartOffs(SelEndDrawItem), GetDrawItemEndOffs(SelEndDrawItem));
}

void TCustomDVFormattedData::SelectRange(int itemNo, int offs, int length, bool backward)
{
    BeginSelectionChange();
    ReleaseSelectionHolder(nullptr);
    // Backward puts the anchor at the far end: offset 5 with length 3 gives an anchor at 8 and a
    // moving end at 5.
    if (backward)
        SetSelectionBounds(itemNo, itemNo, offs + length, offs);
    else
        SetSelectionBounds(itemNo, itemNo, offs, offs + length);
    if (SelStartDrawItem >= 0) {
        const TDVDrawLineInfo &anchor = DrawItem(SelStartDrawItem);
        ShowRectangle(anchor.Left, anchor.Top, anchor.Width, anchor.Height);
    }
    InvalidateDocView();
    SelectionChanged(true);
    DoSelect();
}

// Gives the moving end of an existing selection. Without one it gives the start of the first
// visible item, or for backward the place one past the end of the last visible one.
void TCustomDVFormattedData::GetSelectionOrVisibleStart(bool forward, int &itemNo, int &offs)
{
    if (SelectionExists(true, false)) {
        DrawItem2Item(SelEndDrawItem, SelEndOffs, itemNo, offs);
        return;
    }
    // A negative item number becomes 0; in an empty document the check below then returns offset 0
    // without touching an item.
    itemNo = std::max(forward ? GetFirstVisibleItem() : GetLastVisibleItem(), 0);
    if (itemNo >= GetItemCount())
        offs = 0;
    else
        offs = forward ? GetItemStartOffset(itemNo) : GetItemEndOffset(itemNo) + 1;
}

} // namespace dv
