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

// Whether the text occurs in any text of the item a person can see: the description, the nine
// fields, the notes or the second text.
bool ItemMatches(const TItemNodeData &data, QByteArrayView notes, QByteArrayView secondText,
                 const TPatternFinder &finder)
{
    if (finder.FoundIn(SearchedFieldText(data.Description)) || finder.FoundIn(notes) || finder.FoundIn(secondText))
        return true;
    for (const TItemNodeData::Field *field : {&data.FieldA, &data.FieldB, &data.FieldC, &data.FieldD, &data.FieldE,
                                              &data.FieldF, &data.FieldG, &data.FieldH, &data.FieldI})
        if (finder.FoundIn(SearchedFieldText(*field)))
            return true;
    return false;
}

bool ItemMatches(const TItem &item, const TPatternFinder &finder)
{
    return ItemMatches(item.Data, item.Notes, item.SecondText, finder);
}

// The first entry of a folder's stream, in stored order, that matches; -1 when none does. The stream is read
// where it lies: only the records are copied out.
int FirstMatchInStream(QByteArrayView stream, const TPatternFinder &finder)
{
    TItemStreamReader reader(stream);
    TItemEntryView entry;
    for (int index = 0; reader.Next(entry); ++index) {
        if (ItemMatches(RecordFromBytes<TItemNodeData>(entry.Record), entry.Notes, entry.SecondText, finder))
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

QByteArray SearchTextOf(const QString &boxText, bool *unstorable)
{
    return WideToAnsi(boxText.trimmed(), unstorable);
}

QString SearchNotFoundMessage(const QString &boxText)
{
    return QLatin1Char('"') + boxText.trimmed() + QStringLiteral("\" was not found.");
}

void TSearchHistory::Note(const QString &boxText)
{
    if (!FItems.contains(boxText))
        FItems.prepend(boxText);
}

int TVaultSearch::FirstMatch(const TFolderNode &folder, const QByteArray &text) const
{
    if (&folder == FVault.ListFolder())
        return NextMatch(FVault.Items(), -1, text);
    if (!ListOrder)
        return FirstMatchInStream(folder.Items, TPatternFinder(text, false));
    return NextMatch(UnpackItems(folder.Items), -1, text);
}

std::vector<int> TVaultSearch::Order(const TItemList &items) const
{
    if (ListOrder)
        return ListOrder(items);
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

int TVaultSearch::NextMatch(const TItemList &items, int after, const QByteArray &text) const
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
        if (*it >= 0 && static_cast<size_t>(*it) < items.size() && ItemMatches(items[static_cast<size_t>(*it)], finder))
            return *it;
    }
    return -1;
}

bool TVaultSearch::FolderHolds(const TFolderNode &folder, const TPatternFinder &finder) const
{
    const bool itemsHold =
        &folder == FVault.ListFolder() ? PackedItemsHold(FVault.Items(), finder) : finder.FoundIn(folder.Items);
    return itemsHold || finder.FoundIn(SearchedFieldText(folder.Data.Name));
}

TFolderNode *TVaultSearch::FindFolderWithText(const QByteArray &text, TFolderNode *start,
                                              const TFolderFilter &filter) const
{
    if (text.isEmpty())
        return nullptr;
    const TPatternFinder finder(text, false);
    const std::vector<TFolderNode *> folders = FVault.Tree().PreOrder();
    auto it = start ? std::find(folders.begin(), folders.end(), start) : folders.begin();
    for (; it != folders.end(); ++it) {
        if (FolderHolds(**it, finder) && (!filter || filter(**it, finder)))
            return *it;
    }
    return nullptr;
}

std::optional<TSearchHit> TVaultSearch::FindHit(const QByteArray &text, TFolderNode *start) const
{
    // The stored bytes rule out most folders at once; a folder whose bytes hold the text is a hit
    // only when its name or one of its items' texts does (not a record's hidden bytes, nor the
    // bytes where one text ends and the next begins).
    int item = -1;
    TFolderNode *folder =
        FindFolderWithText(text, start, [this, &text, &item](TFolderNode &candidate, const TPatternFinder &finder) {
            item = candidate.IsHome() ? -1 : FirstMatch(candidate, text);
            return item >= 0 || finder.FoundIn(SearchedFieldText(candidate.Data.Name));
        });
    if (!folder)
        return std::nullopt;
    return TSearchHit{folder, item};
}

std::optional<TSearchHit> TVaultSearch::FindFirst(const QByteArray &text) const
{
    if (text.isEmpty())
        return std::nullopt;
    return FindHit(text, nullptr);
}

std::optional<TSearchHit> TVaultSearch::FindNext(const QByteArray &text, int focusedItem) const
{
    if (text.isEmpty())
        return std::nullopt;
    TFolderNode *focused = FVault.FocusedFolder();
    if (focused && focused == FVault.ListFolder()) {
        const int item = NextMatch(FVault.Items(), focusedItem, text);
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
    if (std::optional<TSearchHit> hit = FindHit(text, start))
        return hit;
    return FindFirst(text);
}

} // namespace bv
