#include "app/core/item_list_sort.h"

#include "app/core/compare_text.h"
#include "app/core/item_list_columns.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace bv {

namespace {

template <typename T> int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The text a column sorts by: the description, user name or password; nothing for the columns
// that sort by number.
std::optional<QByteArray> TextSortKey(const TItemNodeData &data, int column)
{
    switch (column) {
    case icDescription:
        return data.Description.value();
    case icUserName:
        return data.FieldA.value();
    case icPassword:
        return data.FieldB.value();
    default:
        return std::nullopt;
    }
}

} // namespace

int CompareItems(const TItemNodeData &a, const TItemNodeData &b, int column)
{
    if (const std::optional<QByteArray> keyA = TextSortKey(a, column))
        return CompareText(*keyA, *TextSortKey(b, column));
    switch (column) {
    case icType:
        return CompareValues(a.ItemType, b.ItemType);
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
    // The texts are taken out of the records once, not at every comparison.
    std::vector<QByteArray> keys;
    if (TextSortKey(TItemNodeData{}, state.Column)) {
        keys.reserve(items.size());
        for (const TItem &item : items)
            keys.push_back(*TextSortKey(item.Data, state.Column));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared = keys.empty() ? CompareItems(items[size_t(a)].Data, items[size_t(b)].Data, state.Column)
                                          : CompareText(keys[size_t(a)], keys[size_t(b)]);
        return sign * compared < 0;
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
