#include "app/core/item_list_rows.h"

#include "app/core/item_list_filter.h"

#include <algorithm>

namespace bv {

namespace {

// The rows that name entries of a list of count entries, ascending, each once.
std::vector<int> ListRows(std::vector<int> rows, int count)
{
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

void TItemListRows::Reset()
{
    FHidden.assign(FItems.size(), 0);
}

void TItemListRows::Fit()
{
    FHidden.resize(FItems.size(), 0);
}

bool TItemListRows::IsShown(int row) const
{
    return Valid(row) && (static_cast<size_t>(row) >= FHidden.size() || !FHidden[size_t(row)]);
}

void TItemListRows::FilterByType(int32_t code)
{
    DeselectAll();
    Fit();
    for (size_t row = 0; row < FItems.size(); ++row)
        FHidden[row] = PassesTypeFilter(FItems[row].Data.ItemType, code) ? 0 : 1;
}

bool TItemListRows::IsSelected(int row) const
{
    return Valid(row) && FItems[size_t(row)].Data.Selected != 0;
}

void TItemListRows::SetSelected(int row, bool selected)
{
    if (Valid(row))
        FItems[size_t(row)].Data.Selected = selected ? 1 : 0;
}

void TItemListRows::SelectAll()
{
    for (int row = 0; row < Count(); ++row)
        SetSelected(row, IsShown(row));
}

void TItemListRows::DeselectAll()
{
    SelectOnly(-1);
}

void TItemListRows::SelectOnly(int row)
{
    for (int other = 0; other < Count(); ++other)
        SetSelected(other, other == row);
}

std::vector<int> TItemListRows::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < Count(); ++row) {
        if (IsSelected(row) && IsShown(row))
            rows.push_back(row);
    }
    return rows;
}

int TItemListRows::NodeAfterDeletion(const std::vector<int> &rows) const
{
    const std::vector<int> leaving = ListRows(rows, Count());
    if (leaving.empty())
        return -1;
    auto stays = [&](int row) { return IsShown(row) && !std::binary_search(leaving.begin(), leaving.end(), row); };
    for (int row = leaving.front(); row < Count(); ++row) {
        if (stays(row))
            return row;
    }
    for (int row = Count() - 1; row >= 0; --row) {
        if (stays(row))
            return row;
    }
    return -1;
}

TItemList TItemListRows::TakeRows(const std::vector<int> &rows, int *focus)
{
    Fit();
    const std::vector<int> leaving = ListRows(rows, Count());
    const int next = NodeAfterDeletion(leaving);
    // The staying entries close up in place, so the (large) records of a long list are not copied
    // into a second one.
    TItemList taken;
    taken.reserve(leaving.size());
    size_t kept = 0;
    int nextAfter = -1;
    for (int row = 0; row < Count(); ++row) {
        if (std::binary_search(leaving.begin(), leaving.end(), row)) {
            taken.push_back(std::move(FItems[size_t(row)]));
            continue;
        }
        if (row == next)
            nextAfter = static_cast<int>(kept);
        if (kept != size_t(row)) {
            FItems[kept] = std::move(FItems[size_t(row)]);
            FHidden[kept] = FHidden[size_t(row)];
        }
        ++kept;
    }
    FItems.resize(kept);
    FHidden.resize(kept);
    if (nextAfter >= 0)
        SelectOnly(nextAfter);
    if (focus)
        *focus = nextAfter;
    return taken;
}

int TItemListRows::MoveUp(int row)
{
    for (int target = row - 1; target >= 0; --target) {
        if (IsShown(target))
            return MoveNextTo(row, target, false);
    }
    return row;
}

int TItemListRows::MoveDown(int row)
{
    if (!Valid(row))
        return row;
    for (int target = row + 1; target < Count(); ++target) {
        if (IsShown(target))
            return MoveNextTo(row, target, true);
    }
    return row;
}

int TItemListRows::MoveNextTo(int row, int target, bool below)
{
    if (!Valid(row) || !Valid(target) || row == target)
        return row;
    // The place target takes once row is out of the list, then the side of it row goes to.
    const int targetAfterRemoval = target > row ? target - 1 : target;
    return Move(row, targetAfterRemoval + (below ? 1 : 0));
}

int TItemListRows::Move(int from, int to)
{
    Fit();
    if (from == to)
        return from;
    auto rotate = [from, to](auto &values) {
        auto first = values.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    };
    rotate(FItems);
    rotate(FHidden);
    return to;
}

std::vector<int> TItemListRows::Sort(const TSortState &state)
{
    Fit();
    std::vector<int> order = SortOrder(FItems, state);
    ApplyOrder(FItems, order);
    ApplyOrder(FHidden, order);
    return order;
}

bool TItemListRows::SetHotMark(bool hot)
{
    const std::vector<int> rows = SelectedRows();
    for (int row : rows)
        FItems[size_t(row)].Data.HotMark = hot ? 1 : 0;
    return !rows.empty();
}

} // namespace bv
