#pragma once

#include "app/core/item.h"

#include <utility>
#include <vector>

namespace bv {

enum TSortDirection : int { sdAscending = 0, sdDescending = 1 };

// The item list's sort column and direction; column -1 means unsorted (the order the user made).
struct TSortState
{
    static constexpr int NoColumn = -1;

    int Column = NoColumn;
    TSortDirection Direction = sdAscending;

    bool operator==(const TSortState &) const = default;
};

// The ascending order of two items by one column: the type code, the description, user name or
// password by CompareText, the expiry date. Negative, zero or positive; zero for another column.
int CompareItems(const TItemNodeData &a, const TItemNodeData &b, int column);

// The order of the items sorted by state, stable (equal items keep their order), as the old
// position of each new position: items[order[0]] comes first. An unsorted state gives the
// order as it stands.
std::vector<int> SortOrder(const TItemList &items, const TSortState &state);

// Puts the values into the order of SortOrder, in place: each value moves once along the cycles
// of the order, so no second list of (large) records is made. values must have order.size()
// entries.
template <typename T> void ApplyOrder(std::vector<T> &values, const std::vector<int> &order)
{
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        T held = std::move(values[start]);
        size_t at = start;
        for (;;) {
            placed[at] = true;
            const auto from = static_cast<size_t>(order[at]);
            if (from == start) {
                values[at] = std::move(held);
                break;
            }
            values[at] = std::move(values[from]);
            at = from;
        }
    }
}

// A header click on column: the current sort column flips its direction; any other column
// becomes the sort column with the direction as it was.
TSortState SortAfterHeaderClick(const TSortState &state, int column);

} // namespace bv
