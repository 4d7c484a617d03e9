#include "app/core/item_stream.h"

#include "base/huge_pages.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace bv {

namespace {

constexpr qsizetype ItemLengthFieldSize = 4;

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

// A member of a stored record read where it lies.
template <typename T> T MemberAt(QByteArrayView record, std::size_t offset)
{
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// The reason a record cannot come from this program's writer, or nothing. Text fields of 255
// characters and reserved members can hold anything. Only the members checked are read, so that
// a load pays little for the check.
std::optional<QString> ItemRecordFault(QByteArrayView record)
{
    const auto selected = MemberAt<uint8_t>(record, offsetof(TItemNodeData, Selected));
    if (selected > 1)
        return QStringLiteral("has a selection mark of %1").arg(int(selected));
    const auto hotMark = MemberAt<int32_t>(record, offsetof(TItemNodeData, HotMark));
    if (hotMark != 0 && hotMark != 1)
        return QStringLiteral("has a hot mark of %1").arg(hotMark);
    const auto description = MemberAt<uint8_t>(record, offsetof(TItemNodeData, Description));
    if (description > TItemNodeData::DescriptionLength)
        return QStringLiteral("has a description of %1 characters in a field of %2")
            .arg(int(description))
            .arg(TItemNodeData::DescriptionLength);
    constexpr int ReservedTexts = int(sizeof(TItemNodeData::Reserved2724) / sizeof(ShortString<128>));
    for (int i = 0; i < ReservedTexts; ++i) {
        const auto length = MemberAt<uint8_t>(record, offsetof(TItemNodeData, Reserved2724) +
                                                          std::size_t(i) * sizeof(ShortString<128>));
        if (length > 128)
            return QStringLiteral("has a reserved text of %1 characters in a field of 128").arg(int(length));
    }
    for (const auto &[offset, name] : {std::pair{offsetof(TItemNodeData, DateAdded), "a date added"},
                                       {offsetof(TItemNodeData, ExpiryDate), "an expiry date"}}) {
        const auto date = MemberAt<TDateTime>(record, offset);
        if (!(date >= double(MinDateDay) && date < double(MaxDateDay + 1)))
            return QStringLiteral("has %1 that is no date (%2)").arg(QLatin1String(name)).arg(date);
    }
    return std::nullopt;
}

std::nullopt_t Fault(QString *fault, const QString &reason)
{
    if (fault)
        *fault = reason;
    return std::nullopt;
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

std::optional<qsizetype> CountWholeItems(QByteArrayView stream, QString *fault)
{
    qsizetype count = 0;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        const qsizetype number = count + 1;
        if (stream.size() - pos < TItemNodeData::RecordSize)
            return Fault(fault, QStringLiteral("Item %1 is cut short.").arg(number));
        if (std::optional<QString> recordFault = ItemRecordFault(stream.sliced(pos, TItemNodeData::RecordSize)))
            return Fault(fault, QStringLiteral("Item %1 %2.").arg(number).arg(*recordFault));
        pos += TItemNodeData::RecordSize;
        for (const char *text : {"notes", "second text"}) {
            if (stream.size() - pos < ItemLengthFieldSize)
                return Fault(fault, QStringLiteral("Item %1 is cut short.").arg(number));
            const qint32 length = qFromLittleEndian<qint32>(stream.data() + pos);
            pos += ItemLengthFieldSize;
            if (length < 0 || length > stream.size() - pos)
                return Fault(fault, QStringLiteral("The %1 of item %2 claim %3 bytes, but only %4 bytes are left.")
                                        .arg(QLatin1String(text))
                                        .arg(number)
                                        .arg(length)
                                        .arg(stream.size() - pos));
            pos += length;
        }
        ++count;
    }
    return count;
}

} // namespace bv
