#pragma once

#include "base/short_string.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace bv {

// The stored records are little-endian with IEEE doubles, laid out with natural alignment: the C++
// structs that mirror them have the same bytes on the little-endian hosts this program builds for.
static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// Brings a text field into its canonical form: the length byte at most the field width and every
// byte after the last character zero.
template <int N> void NormalizeField(ShortString<N> &field)
{
    const int length = field.length();
    field.bytes[0] = static_cast<uint8_t>(length);
    std::memset(field.bytes + 1 + length, 0, static_cast<size_t>(N - length));
}

template <typename Record> constexpr void CheckRecordType()
{
    static_assert(std::is_trivially_copyable_v<Record>, "a record is copied as raw bytes");
    static_assert(sizeof(Record) == Record::RecordSize, "a record has its stored size");
}

// Reads a record from up to RecordSize bytes; bytes missing at the end read as zero. The result is
// normalized (padding zero, text lengths clamped to their fields).
template <typename Record> Record RecordFromBytes(QByteArrayView bytes)
{
    CheckRecordType<Record>();
    Record record{};
    if (!bytes.isEmpty())
        std::memcpy(&record, bytes.data(), static_cast<size_t>(std::min<qsizetype>(bytes.size(), Record::RecordSize)));
    record.Normalize();
    return record;
}

// Writes the RecordSize bytes of a record at target, in normalized form.
template <typename Record> void RecordToBytes(const Record &record, char *target)
{
    CheckRecordType<Record>();
    Record copy = record;
    copy.Normalize();
    std::memcpy(target, &copy, Record::RecordSize);
}

template <typename Record> QByteArray RecordToBytes(const Record &record)
{
    QByteArray bytes(Record::RecordSize, Qt::Uninitialized);
    RecordToBytes(record, bytes.data());
    return bytes;
}

} // namespace bv
