#include "app/core/vault_search.h"

#include "app/core/fast_search.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"
#include "base/code_page.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>

namespace bv {

namespace {

// The text of a record's field, where it lies.
template <int N> QByteArrayView SearchedFieldText(const ShortString<N> &field)
{
    return QByteArrayView(reinterpret_cast<const char *>(field.bytes + 1), field.length());
}

// A text field of an entry's record as RecordFromBytes reads it (bytes missing at the end as zero), copied out
// of the record alone.
template <typename Field> Field SearchedRecordField(QByteArrayView record, size_t offset)
{
    Field field{};
    if (record.size() > qsizetype(offset))
        std::memcpy(&field, record.data() + offset, std::min(sizeof field, size_t(record.size()) - offset));
    return field;
}

bool SearchedTextsMatch(const TPatternFinder &finder, QByteArrayView description, QByteArrayView fieldA,
                        QByteArrayView notes, bool descriptionOnly)
{
    if (finder.FoundIn(description))
        return true;
    return !descriptionOnly && (finder.FoundIn(fieldA) || finder.FoundIn(notes));
}

bool ItemMatches(const TItem &item, const TPatternFinder &finder, bool descriptionOnly)
{
    return SearchedTextsMatch(finder, SearchedFieldText(item.Data.Description), SearchedFieldText(item.Data.FieldA),
                              item.Notes, descriptionOnly);
}

// The first entry of a folder's stream, in stored order, that matches; -1 when none does. The stream is read
// where it lies: no item is unpacked.
int FirstMatchInStream(QByteArrayView stream, const TPatternFinder &finder, bool descriptionOnly)
{
    TItemStreamReader reader(stream);
    TItemEntryView entry;
    for (int index = 0; reader.Next(entry); ++index) {
        const auto description = SearchedRecordField<ShortString<TItemNodeData::DescriptionLength>>(
            entry.Record, offsetof(TItemNodeData, Description));
        TItemNodeData::Field fieldA{};
        if (!descriptionOnly)
            fieldA = SearchedRecordField<TItemNodeData::Field>(entry.Record, offsetof(TItemNodeData, FieldA));
        if (SearchedTextsMatch(finder, SearchedFieldText(description), SearchedFieldText(fieldA), entry.Notes,
                               descriptionOnly))
            return index;
    }
    return -1;
}

// Whether the items, packed as the file stores them, hold the text. They are packed a chunk at a time into one
// buffer, which keeps the last bytes of the chunk before so that a text across two entries is found too.
bool PackedItemsHold(const TItemList &items, const TPatternFinder &finder)
{
    constexpr qsizetype ChunkSize = 64 * 1024;
    const qsizetype carried = finder.Length() - 1;
    QByteArray chunk;
    chunk.reserve(2 * ChunkSize);
    for (size_t i = 0; i < items.size();) {
        while (i < items.size() && chunk.size() < ChunkSize)
            AppendItem(chunk, items[i++]);
        if (finder.FoundIn(chunk))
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

int TVaultSearch::FirstMatch(const TFolderNode &folder, const QByteArray &text, bool descriptionOnly) const
{
    if (&folder == FVault.ListFolder())
        return NextMatch(FVault.Items(), -1, text, descriptionOnly);
    if (!ListOrder)
        return FirstMatchInStream(folder.Items, TPatternFinder(text, false), descriptionOnly);
    return NextMatch(UnpackItems(folder.Items), -1, text, descriptionOnly);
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
    const TPatternFinder finder(text, false);
    for (; it != order.end(); ++it) {
        if (*it >= 0 && static_cast<size_t>(*it) < items.size() &&
            ItemMatches(items[static_cast<size_t>(*it)], finder, descriptionOnly))
            return *it;
    }
    return -1;
}

TFolderNode *TVaultSearch::FindFolderWithText(const QByteArray &text, TFolderNode *start) const
{
    if (text.isEmpty())
        return nullptr;
    const TPatternFinder finder(text, false);
    const std::vector<TFolderNode *> folders = FVault.Tree().PreOrder();
    auto it = start ? std::find(folders.begin(), folders.end(), start) : folders.begin();
    for (; it != folders.end(); ++it) {
        TFolderNode *folder = *it;
        const bool itemsHold =
            folder == FVault.ListFolder() ? PackedItemsHold(FVault.Items(), finder) : finder.FoundIn(folder->Items);
        if (itemsHold || finder.FoundIn(SearchedFieldText(folder->Data.Name)))
            return folder;
    }
    return nullptr;
}

std::optional<TSearchHit> TVaultSearch::FindFirst(const QByteArray &text) const
{
    TFolderNode *folder = FindFolderWithText(text, nullptr);
    if (!folder)
        return std::nullopt;
    return TSearchHit{folder, folder->IsHome() ? -1 : FirstMatch(*folder, text, true)};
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
    return TSearchHit{folder, folder->IsHome() ? -1 : FirstMatch(*folder, text, false)};
}

} // namespace bv
