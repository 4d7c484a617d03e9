#include "app/core/item_buffer.h"

#include "app/core/item_stream.h"
#include "app/core/vault.h"

#include <algorithm>
#include <stdexcept>

namespace bv {

namespace {

void CheckRows(const TItemList &items, std::span<const int> rows)
{
    for (int row : rows) {
        if (row < 0 || static_cast<size_t>(row) >= items.size())
            throw std::out_of_range("An item row outside the list was given.");
    }
}

} // namespace

void TItemBuffer::Copy(const TItemList &items, std::span<const int> rows)
{
    if (rows.empty())
        return;
    CheckRows(items, rows);
    FItems.clear();
    FItems.reserve(rows.size());
    for (int row : rows) {
        TItem &copy = FItems.emplace_back(items[static_cast<size_t>(row)]);
        copy.Data.Selected = 1;
    }
}

int TItemBuffer::Cut(TVault &vault, std::span<const int> rows)
{
    TItemList &items = vault.Items();
    Copy(items, rows);
    std::vector<int> doomed(rows.begin(), rows.end());
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        items.erase(items.begin() + *it);
    return static_cast<int>(doomed.size());
}

int TItemBuffer::Paste(TVault &vault) const
{
    TFolderNode *folder = vault.ListFolder();
    if (FItems.empty() || !folder || folder != vault.FocusedFolder())
        return -1;
    for (TItem &item : vault.Items())
        item.Data.Selected = 0;
    vault.CommitFocusedFolder();
    const int first = static_cast<int>(vault.Items().size());
    AppendItems(folder->Items, FItems);
    vault.ReloadFocusedFolder();
    return first;
}

} // namespace bv
