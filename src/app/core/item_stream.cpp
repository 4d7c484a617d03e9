#include "app/core/item_stream.h"

#include "base/huge_pages.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace bv {

namespace {

void CheckTextLength(const QByteArray &text)
{
    if (text.size() > std::numeric_limits<qint32>::max())
        throw std::runtime_error("An item text is too long to be stored.");
}

void AppendText(QByteArray &stream, const QByteArray &text)
{
    char length[ItemLengthFieldSize];
    qToLittleEndian<qint32>(static_cast<qint32>(text.size()), length);
    stream.append(length, ItemLengthFieldSize);
    stream.append(text);
}

} // namespace

qsizetype ItemEntrySize(const TItem &item)
{
    return TItemNodeData::RecordSize + 2 * ItemLengthFieldSize + item.Notes.size() + item.SecondText.size();
}

void AppendItem(QByteArray &stream, const TItem &item)
{
    CheckTextLength(item.Notes);
    CheckTextLength(item.SecondText);
    const qsizetype at = stream.size();
    stream.resize(at + TItemNodeData::RecordSize);
    RecordToBytes(item.Data, stream.data() + at);
    AppendText(stream, item.Notes);
    AppendText(stream, item.SecondText);
}

void AppendItems(QByteArray &stream, const TItemList &items)
{
    qsizetype total = stream.size();
    for (const TItem &item : items)
        total += ItemEntrySize(item);
    if (total > stream.capacity()) {
        stream.reserve(total);
        PreferHugePages(stream.data() + stream.size(), std::size_t(stream.capacity() - stream.size()));
    }
    for (const TItem &item : items)
        AppendItem(stream, item);
}

QByteArray PackItems(const TItemList &items)
{
    QByteArray stream;
    AppendItems(stream, items);
    return stream;
}

QByteArrayView TItemStreamReader::ReadText()
{
    // A length that runs past the end takes only the bytes that are there.
    if (FStream.size() - FPos < ItemLengthFieldSize) {
        FPos = FStream.size();
        return {};
    }
    const qint32 length = qFromLittleEndian<qint32>(FStream.data() + FPos);
    FPos += ItemLengthFieldSize;
    if (length <= 0)
        return {};
    const qsizetype taken = std::min<qsizetype>(length, FStream.size() - FPos);
    const QByteArrayView text = FStream.sliced(FPos, taken);
    FPos += taken;
    return text;
}

bool TItemStreamReader::Next(TItemEntryView &entry)
{
    if (FPos >= FStream.size())
        return false;
    const qsizetype recordBytes = std::min<qsizetype>(TItemNodeData::RecordSize, FStream.size() - FPos);
    entry.Record = FStream.sliced(FPos, recordBytes);
    FPos += recordBytes;
    entry.Notes = {};
    entry.SecondText = {};
    if (FPos < FStream.size()) {
        entry.Notes = ReadText();
        entry.SecondText = ReadText();
    }
    return true;
}

TItemList UnpackItems(QByteArrayView stream)
{
    constexpr qsizetype SmallestEntry = TItemNodeData::RecordSize + 2 * ItemLengthFieldSize;
    TItemList items;
    items.reserve(static_cast<size_t>((stream.size() + SmallestEntry - 1) / SmallestEntry));
    PreferHugePages(items.data(), items.capacity() * sizeof(TItem));
    TItemStreamReader reader(stream);
    TItemEntryView entry;
    while (reader.Next(entry)) {
        TItem &item = items.emplace_back();
        item.Data = RecordFromBytes<TItemNodeData>(entry.Record);
        item.Notes = entry.Notes.toByteArray();
        item.SecondText = entry.SecondText.toByteArray();
    }
    return items;
}

} // namespace bv
