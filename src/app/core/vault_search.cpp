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

// Whether the items, packed as the file stores them, hold text. They are packed a chunk at a time into one
// buffer, which keeps the last bytes of the chunk before so that a text across two entries is found too.
bool PackedItemsHold(const TItemList &items, const QByteArray &text)
{
    constexpr qsizetype ChunkSize = 64 * 1024;
    const qsizetype carried = text.size() - 1;
    QByteArray chunk;
    chunk.reserve(2 * ChunkSize);
    for (size_t i = 0; i < items.size();) {
        while (i < items.size() && chunk.size() < ChunkSize)
            AppendItem(chunk, items[i++]);
        if (Holds(chunk, text))
            return true;
        const QByteArray tail = chunk.last(std::min(carried, chunk.size()));
        chunk.resize(0);
        chunk.append(tail);
    }
    return false;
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

const TItemList &TVaultSearch::FolderItems(const TFolderNode &folder, TItemList &unpacked) const
{
    if (&folder == FVault.ListFolder())
        return FVault.Items();
    unpacked = UnpackItems(folder.Items);
    return unpacked;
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
        const bool itemsHold =
            folder == FVault.ListFolder() ? PackedItemsHold(FVault.Items(), text) : Holds(folder->Items, text);
        if (itemsHold || Holds(folder->Data.Name.value(), text))
            return folder;
    }
    return nullptr;
}

std::optional<TSearchHit> TVaultSearch::FindFirst(const QByteArray &text) const
{
    TFolderNode *folder = FindFolderWithText(text, nullptr);
    if (!folder)
        return std::nullopt;
    TItemList unpacked;
    return TSearchHit{folder, folder->IsHome() ? -1 : NextMatch(FolderItems(*folder, unpacked), -1, text, true)};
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
    TItemList unpacked;
    return TSearchHit{folder, folder->IsHome() ? -1 : NextMatch(FolderItems(*folder, unpacked), -1, text, false)};
}

} // namespace bv
