#include "app/core/item_list_sort.h"

#include "app/core/compare_text.h"
#include "app/core/item_list_columns.h"

#include <algorithm>
#include <numeric>

namespace bv {

namespace {

template <typename T> int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CompareItems(const TItemNodeData &a, const TItemNodeData &b, int column)
{
    switch (column) {
    case icType:
        return CompareValues(a.ItemType, b.ItemType);
    case icDescription:
        return CompareText(a.Description.value(), b.Description.value());
    case icUserName:
        return CompareText(a.FieldA.value(), b.FieldA.value());
    case icPassword:
        return CompareText(a.FieldB.value(), b.FieldB.value());
    case icExpiryDate:
        return CompareValues(a.ExpiryDate, b.ExpiryDate);
    default:
        return 0;
    }
}

std::vector<int> SortOrder(const TItemList &items, const TSortState &state)
{
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    if (state.Column == TSortState::NoColumn)
        return order;
    const int sign = state.Direction == sdDescending ? -1 : 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * CompareItems(items[size_t(a)].Data, items[size_t(b)].Data, state.Column) < 0;
    });
    return order;
}

TSortState SortAfterHeaderClick(const TSortState &state, int column)
{
    TSortState next = state;
    if (column == state.Column)
        next.Direction = state.Direction == sdAscending ? sdDescending : sdAscending;
    next.Column = column;
    return next;
}

} // namespace bv
