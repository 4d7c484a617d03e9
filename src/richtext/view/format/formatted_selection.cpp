// The selection held in draw-item terms: tests, selecting everything and deselecting.
#include "richtext/view/format/formatted_data.h"

namespace dv {

// Tests, sets and clears a selection held as two draw-item positions, whose end lies before its
// start when it runs backward. SelectAll and Deselect write the four bounds and report through
// DoSelect; a start index of -1 means that nothing is selected.
bool TCustomDVFormattedData::IsSelectionForward() const
{
    return SelStartDrawItem < SelEndDrawItem || (SelStartDrawItem == SelEndDrawItem && SelEndOffs >= SelStartOffs);
}

bool TCustomDVFormattedData::SelectionHasParaBreak() const
{
    if (SelStartDrawItem < 0 || (SelStartDrawItem == SelEndDrawItem && SelStartOffs == SelEndOffs))
        return false;
    // The first draw item is left out, since a paragraph starting there breaks before the selected
    // text: from 3 to 5 only 4 and 5 are tested.
    const int first = std::min(SelStartDrawItem, SelEndDrawItem);
    const int last = std::max(SelStartDrawItem, SelEndDrawItem);
    for (int dNo = first + 1; dNo <= last; ++dNo)
        if (IsDrawItemParaStart(dNo))
            return true;
    return false;
}

bool TCustomDVFormattedData::SelectAll()
{
    if (GetItemCount() == 0 || DrawItemCount() == 0)
        return false;
    BeginSelectionChange();
    DestroyInplaceEditor();
    ReleaseSelectionHolder(nullptr);
    SelStartDrawItem = 0;
    SelStartOffs = GetDrawItemStartOffs(0);
    SelEndDrawItem = DrawItemCount() - 1;
    SelEndOffs = GetDrawItemEndOffs(SelEndDrawItem);
    SelectionChanged(false);
    DoSelect();
    return true;
}

void TCustomDVFormattedData::Deselect(TCustomDVItemInfo *newHolder, bool makeEvent)
{
    // A nested call returns at once, so nothing that the calls below set off can run the reset
    // twice.
    if ((State & dvstInsideDeselect) != 0)
        return;
    State |= dvstInsideDeselect;
    try {
        State &= ~(dvstMakingSelection | dvstLineSelection);
        // The bounds are cleared before the calls below, so code they reach already finds no
        // selection.
        SelStartDrawItem = -1;
        SelEndDrawItem = -1;
        SelStartOffs = 0;
        SelEndOffs = 0;
        if (FocusedItemNo >= 0 && FocusedItemNo < GetItemCount())
            GetItem(FocusedItemNo)->LeaveFocus();
        FocusedItemNo = -1;
        ReleaseSelectionHolder(newHolder);
        if (makeEvent)
            DoSelect();
    } catch (...) {
        // A bit left set would turn every later Deselect into a no-op.
        State &= ~dvstInsideDeselect;
        throw;
    }
    State &= ~dvstInsideDeselect;
}

void TCustomDVFormattedData::GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                                          std::unique_ptr<TDVStoreSubDVData> &startStore,
                                          std::unique_ptr<TDVStoreSubDVData> &endStore)
{
    if (kind != SaveRangeKind(true)) {
        TCustomDVData::GetSaveRange(kind, startNo, endNo, startOffs, endOffs, startStore, endStore);
        return;
    }
    // Both stores are emptied, so nothing a caller left in them is taken for part of the
    // selection.
    GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    startStore.reset();
    endStore.reset();
}

} // namespace dv
