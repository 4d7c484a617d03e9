#pragma once

#include "app/core/item.h"
#include "app/core/item_list_sort.h"

#include <cstdint>
#include <vector>

namespace bv {

// The entries of the item list as its commands see them: the focused folder's items (owned by
// the vault, in the order the file keeps), which of them the type filter shows, and which are
// selected. The selection is each item's Selected byte, so it is stored with the items.
//
// Commands act on what the user can see: selecting all selects the shown entries only, only
// selected shown entries leave the list, and moves step over hidden entries.
//
// The visibility flags follow the entries through every change made here. Code that changes
// the list's length directly calls Reset (a new list, all shown) or Fit (entries appended).
class TItemListRows
{
public:
    explicit TItemListRows(TItemList &items) : FItems(items) {}

    TItemList &Items() { return FItems; }
    const TItemList &Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }

    // Every entry shown: for a list that was just filled.
    void Reset();
    // Fits the flags to entries appended to the list; new entries are shown.
    void Fit();

    bool IsShown(int row) const;
    // Clears the selection, then shows the entries of type code and hides the others; -1 shows
    // every entry.
    void FilterByType(int32_t code);

    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    // Selects the shown entries; hidden ones end up unselected.
    void SelectAll();
    void DeselectAll();
    // Makes row the only selected entry (-1: none).
    void SelectOnly(int row);
    // The selected shown entries, in list order.
    std::vector<int> SelectedRows() const;

    // The entry to focus once rows have left the list, as its row before they leave,
    // or -1: from the first leaving entry onwards the first entry that stays and is shown; when
    // there is none, from the last entry backwards the first that stays and is shown.
    int NodeAfterDeletion(const std::vector<int> &rows) const;
    int NodeAfterDeletion() const { return NodeAfterDeletion(SelectedRows()); }

    // Removes rows (any order; rows outside the list are ignored) and returns their items in list
    // order. The entry NodeAfterDeletion names becomes the only selected one; focus receives its
    // row after the removal, or -1.
    TItemList TakeRows(const std::vector<int> &rows, int *focus = nullptr);

    // Moves row before the previous shown entry (up) or after the next one (down); returns the
    // row's new place, which is row itself when there is no such entry.
    int MoveUp(int row);
    int MoveDown(int row);
    // Moves row before target, or after it when below is set; returns the row's new place.
    int MoveNextTo(int row, int target, bool below);

    // Sorts the entries (the flags go along) and returns the order applied (see SortOrder).
    std::vector<int> Sort(const TSortState &state);

    // Sets the hot mark of every selected shown entry; false when none is selected.
    bool SetHotMark(bool hot);

private:
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    int Move(int from, int to);

    TItemList &FItems;
    std::vector<uint8_t> FHidden; // one flag per entry once Fit has run; missing flags mean shown
};

} // namespace bv
