#include "app/core/vault_search.h"

#include "app/core/fast_search.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"
#include "base/code_page.h"

#include <algorithm>
#include <numeric>

namespace bv {

namespace {

bool Holds(const QByteArray &field, const QByteArray &text)
{
    return SearchBufNoCase(field, text) >= 0;
}

bool ItemMatches(const TItem &item, const QByteArray &text, bool descriptionOnly)
{
    if (Holds(item.Data.Description.value(), text))
        return true;
    return !descriptionOnly && (Holds(item.Data.FieldA.value(), text) || Holds(item.Notes, text));
}

} // namespace

QByteArray SearchTextOf(const QString &boxText)
{
    return WideToAnsi(boxText.trimmed());
}

QString SearchNotFoundMessage(const QByteArray &searchText)
{
    return QLatin1Char('"') + AnsiToWide(searchText) + QStringLiteral("\" was not found.");
}

void TSearchHistory::Note(const QString &boxText)
{
    if (!FItems.contains(boxText))
        FItems.prepend(boxText);
}

TItemList TVaultSearch::FolderItems(const TFolderNode &folder) const
{
    if (&folder == FVault.ListFolder())
        return FVault.Items();
    return UnpackItems(folder.Items);
}

std::vector<int> TVaultSearch::Order(const TItemList &items) const
{
    if (ListOrder)
        return ListOrder(items);
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

int TVaultSearch::NextMatch(const TItemList &items, int after, const QByteArray &text, bool descriptionOnly) const
{
    const std::vector<int> order = Order(items);
    auto it = order.begin();
    if (after >= 0) {
        it = std::find(order.begin(), order.end(), after);
        if (it != order.end())
            ++it;
        else
            it = order.begin();
    }
    for (; it != order.end(); ++it) {
        if (*it >= 0 && static_cast<size_t>(*it) < items.size() &&
            ItemMatches(items[static_cast<size_t>(*it)], text, descriptionOnly))
            return *it;
    }
    return -1;
}

TFolderNode *TVaultSearch::FindFolderWithText(const QByteArray &text, TFolderNode *start) const
{
    if (text.isEmpty())
        return nullptr;
    const std::vector<TFolderNode *> folders = FVault.Tree().PreOrder();
    auto it = start ? std::find(folders.begin(), folders.end(), start) : folders.begin();
    for (; it != folders.end(); ++it) {
        TFolderNode *folder = *it;
        const bool listed = folder == FVault.ListFolder();
        const QByteArray items = listed ? PackItems(FVault.Items()) : folder->Items;
        if (Holds(items, text) || Holds(folder->Data.Name.value(), text))
            return folder;
    }
    return nullptr;
}

std::optional<TSearchHit> TVaultSearch::FindFirst(const QByteArray &text) const
{
    TFolderNode *folder = FindFolderWithText(text, nullptr);
    if (!folder)
        return std::nullopt;
    return TSearchHit{folder, folder->IsHome() ? -1 : NextMatch(FolderItems(*folder), -1, text, true)};
}

std::optional<TSearchHit> TVaultSearch::FindNext(const QByteArray &text, int focusedItem) const
{
    if (text.isEmpty())
        return std::nullopt;
    TFolderNode *focused = FVault.FocusedFolder();
    if (focused && focused == FVault.ListFolder()) {
        const int item = NextMatch(FVault.Items(), focusedItem, text, false);
        if (item >= 0)
            return TSearchHit{focused, item};
    }

    TFolderNode *start = nullptr;
    if (focused) {
        const std::vector<TFolderNode *> folders = FVault.Tree().PreOrder();
        const auto it = std::find(folders.begin(), folders.end(), focused);
        if (it == folders.end() || std::next(it) == folders.end())
            return FindFirst(text);
        start = *std::next(it);
    }
    TFolderNode *folder = FindFolderWithText(text, start);
    if (!folder)
        return FindFirst(text);
    return TSearchHit{folder, folder->IsHome() ? -1 : NextMatch(FolderItems(*folder), -1, text, false)};
}

} // namespace bv
