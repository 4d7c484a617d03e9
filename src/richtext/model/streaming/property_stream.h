#pragma once

#include "richtext/model/streaming/stream_value.h"

#include <QByteArrayView>

namespace dv {

// Writes values of the class library's binary property stream: a value-type byte, then the value in
// little-endian byte order. A property is its name as a short string (a length byte and up to 255 bytes)
// followed by its value; a property list ends with a 0 byte.
class TDVPropertyStreamWriter
{
public:
    void WriteValue(const TDVStreamValue &value);
    // Each property's name and value, then the 0 that ends the list.
    void WriteProperties(const std::vector<TDVStreamProperty> &properties);
    // A length byte and the bytes; raises EDVStreamError for more than 255 bytes.
    void WriteStr(const QByteArray &text);
    // Bytes as they stand (signatures).
    void WriteRaw(const QByteArray &bytes) { FData.append(bytes); }

    const QByteArray &Data() const { return FData; }

    void WriteByte(uint8_t value) { FData.append(static_cast<char>(value)); }

private:
    void WriteLE(uint64_t value, int bytes);
    // A 32-bit count, then the bytes.
    void WriteCounted(const QByteArray &bytes);

    QByteArray FData;
};

// Reads the binary property stream from a block of bytes, trusting nothing in it: every length is checked
// against the bytes that remain, nesting of lists and collections is limited, and unknown value types are
// refused. Every refusal raises EDVStreamError ("Stream read error" for data that ends early, "Invalid stream
// format" for data that cannot be a property stream).
class TDVPropertyStreamReader
{
public:
    // Lists and collections nested deeper than this are refused.
    static constexpr int MaxNesting = 32;

    explicit TDVPropertyStreamReader(QByteArrayView data) : FData(data) {}

    TDVStreamValue ReadValue();
    // Names and values up to the 0 that ends the list.
    std::vector<TDVStreamProperty> ReadProperties();
    QByteArray ReadStr();
    // count bytes as they stand (signatures, prefixes).
    QByteArray ReadRaw(qsizetype count) { return ReadBytes(count); }

    // The value type of the next byte without consuming it.
    TDVValueType NextValue() const;
    qsizetype Position() const { return FPos; }
    bool AtEnd() const { return FPos >= FData.size(); }

private:
    void Need(qsizetype count) const;
    uint8_t ReadByte();
    uint64_t ReadLE(int bytes);
    // A 32-bit count of units of unitSize bytes, checked against the remaining data.
    qsizetype ReadCount(int unitSize);
    QByteArray ReadBytes(qsizetype count);
    TDVStreamValue ReadCollectionItems(TDVStreamValue value);
    void Enter();

    QByteArrayView FData;
    qsizetype FPos = 0;
    int FDepth = 0;
};

// The 10-byte extended float of the stream and back; values beyond double's range become infinities.
QByteArray DoubleToExtended(double value);
double ExtendedToDouble(const QByteArray &bytes);

} // namespace dv
