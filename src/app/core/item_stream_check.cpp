#include "app/core/item_stream_check.h"

#include "app/core/item.h"
#include "app/core/item_stream.h"

#include <QtEndian>

#include <algorithm>

#include <cstddef>
#include <cstring>

namespace bv {

namespace {

// A member of a stored record read where it lies.
template <typename T> T MemberAt(QByteArrayView record, std::size_t offset)
{
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// The description and the generic fields with the names the messages give them.
constexpr std::pair<std::size_t, const char *> TypedTexts[] = {
    {offsetof(TItemNodeData, Description), "description"}, {offsetof(TItemNodeData, FieldA), "field A"},
    {offsetof(TItemNodeData, FieldB), "field B"},          {offsetof(TItemNodeData, FieldC), "field C"},
    {offsetof(TItemNodeData, FieldD), "field D"},          {offsetof(TItemNodeData, FieldE), "field E"},
    {offsetof(TItemNodeData, FieldF), "field F"},          {offsetof(TItemNodeData, FieldG), "field G"},
    {offsetof(TItemNodeData, FieldH), "field H"},          {offsetof(TItemNodeData, FieldI), "field I"},
};

// The reason a record cannot come from this program's writer, or nothing. The bytes after a text's
// last character, the characters of the reserved texts and the other reserved members can hold
// anything; the texts a user types hold no zero byte. Only the members checked are read, so that a
// load pays little for the check.
std::optional<QString> ItemRecordFault(QByteArrayView record)
{
    const auto selected = MemberAt<uint8_t>(record, offsetof(TItemNodeData, Selected));
    if (selected > 1)
        return QStringLiteral("has a selection mark of %1").arg(int(selected));
    for (const auto &[offset, size] : {std::pair{offsetof(TItemNodeData, Padding1), sizeof(TItemNodeData::Padding1)},
                                       {offsetof(TItemNodeData, Padding1165), sizeof(TItemNodeData::Padding1165)}}) {
        const QByteArrayView padding = record.sliced(qsizetype(offset), qsizetype(size));
        if (std::any_of(padding.begin(), padding.end(), [](char byte) { return byte != 0; }))
            return QStringLiteral("holds bytes where the writer leaves zeros (at byte %1)").arg(offset);
    }
    const auto hotMark = MemberAt<int32_t>(record, offsetof(TItemNodeData, HotMark));
    if (hotMark != 0 && hotMark != 1)
        return QStringLiteral("has a hot mark of %1").arg(hotMark);
    const auto description = MemberAt<uint8_t>(record, offsetof(TItemNodeData, Description));
    if (description > TItemNodeData::DescriptionLength)
        return QStringLiteral("has a description of %1 characters in a field of %2")
            .arg(int(description))
            .arg(TItemNodeData::DescriptionLength);
    for (const auto &[offset, name] : TypedTexts) {
        const int length = MemberAt<uint8_t>(record, offset);
        if (std::memchr(record.data() + offset + 1, 0, std::size_t(length)) != nullptr)
            return QStringLiteral("has a zero byte inside its %1 (%2 characters long)")
                .arg(QLatin1String(name))
                .arg(length);
    }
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

} // namespace

bool TItemStreamCheck::Failed(const QString &fault)
{
    FFault = fault;
    return false;
}

bool TItemStreamCheck::CheckUpTo(qsizetype ready)
{
    if (!FFault.isEmpty())
        return false;
    while (FPos < FStream.size()) {
        const qsizetype number = FCount + 1;
        const qsizetype partSize = FPart == TPart::Record ? TItemNodeData::RecordSize : ItemLengthFieldSize;
        if (FStream.size() - FPos < partSize)
            return Failed(QStringLiteral("Item %1 is cut short.").arg(number));
        if (ready - FPos < partSize)
            return true;
        if (FPart == TPart::Record) {
            if (std::optional<QString> recordFault = ItemRecordFault(FStream.sliced(FPos, partSize)))
                return Failed(QStringLiteral("Item %1 %2.").arg(number).arg(*recordFault));
            FPos += partSize;
            FPart = TPart::Notes;
            continue;
        }
        const qint32 length = qFromLittleEndian<qint32>(FStream.data() + FPos);
        FPos += partSize;
        if (length < 0 || length > FStream.size() - FPos)
            return Failed(QStringLiteral("The %1 of item %2 claim %3 bytes, but only %4 bytes are left.")
                              .arg(QLatin1String(FPart == TPart::Notes ? "notes" : "second text"))
                              .arg(number)
                              .arg(length)
                              .arg(FStream.size() - FPos));
        FPos += length;
        if (FPart == TPart::Notes) {
            FPart = TPart::SecondText;
        } else {
            FPart = TPart::Record;
            ++FCount;
        }
    }
    // The stream ends after a record or the notes: the rest of the entry is missing.
    if (FPart != TPart::Record)
        return Failed(QStringLiteral("Item %1 is cut short.").arg(FCount + 1));
    return true;
}

std::optional<qsizetype> TItemStreamCheck::Finish()
{
    if (!CheckUpTo(FStream.size()))
        return std::nullopt;
    return FCount;
}

std::optional<qsizetype> CountWholeItems(QByteArrayView stream, QString *fault)
{
    TItemStreamCheck check(stream);
    const std::optional<qsizetype> count = check.Finish();
    if (!count && fault)
        *fault = check.Fault();
    return count;
}

} // namespace bv
