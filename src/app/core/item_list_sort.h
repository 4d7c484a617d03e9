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

// Puts the values into the order of SortOrder. values must have order.size() entries.
template <typename T> void ApplyOrder(std::vector<T> &values, const std::vector<int> &order)
{
    std::vector<T> sorted;
    sorted.reserve(values.size());
    for (int old : order)
        sorted.push_back(std::move(values[static_cast<size_t>(old)]));
    values = std::move(sorted);
}

// A header click on column: the current sort column flips its direction; any other column
// becomes the sort column with the direction as it was.
TSortState SortAfterHeaderClick(const TSortState &state, int column);

} // namespace bv
