/*
 * Turns trees of stream values into bytes and back. The writer appends to one buffer, with
 * WriteValue and WriteProperties calling each other for collections; the reader mirrors it through
 * ReadValue, ReadCollectionItems and ReadProperties, moving a single position forward. Each read
 * checks the remaining length through Need before touching the data. The two switch statements
 * must stay in step, since a value carries no overall length by which a reader could skip it.
 */
#include "richtext/model/streaming/property_stream.h"

#include <bit>
#include <cmath>
#include <limits>

namespace dv {

namespace {

constexpr int ExtendedBias = 16383;

// Undoes one successful Enter on every way out of a scope, exceptions included. Create it only
// after Enter has returned, because Enter takes back its own increment when it throws.
struct DepthGuard
{
    int &Depth;
    ~DepthGuard() { --Depth; }
};

[[noreturn]] void RaiseInvalidFormat()
{
    throw EDVStreamError("Invalid stream format");
}

} // namespace

// The format stores the leading 1 of the mantissa explicitly, unlike double. For 1.0, frexp gives
// 0.5 and exponent 1, so the mantissa becomes 0x8000000000000000 and the exponent field 1 - 1 +
// 16383 = 0x3FFF. Zero keeps its sign bit and has all other bits clear.
QByteArray DoubleToExtended(double value)
{
    uint16_t signExp = std::signbit(value) ? 0x8000 : 0;
    uint64_t mantissa = 0;
    if (std::isnan(value)) {
        signExp |= 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        signExp |= 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
        // The fraction is below 1, so the scaled result stays below 2^64 and fits; a double's 53
        // significant bits survive exactly.
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        signExp |= static_cast<uint16_t>(exponent - 1 + ExtendedBias);
    }
    QByteArray bytes(10, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>(mantissa >> (8 * i));
    bytes[8] = static_cast<char>(signExp & 0xFF);
    bytes[9] = static_cast<char>(signExp >> 8);
    return bytes;
}

// Needs at least 10 bytes; ReadValue passes exactly that many.
double ExtendedToDouble(const QByteArray &bytes)
{
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    const uint16_t signExp =
        static_cast<uint16_t>(static_cast<uint8_t>(bytes[8]) | (static_cast<uint8_t>(bytes[9]) << 8));
    const bool negative = (signExp & 0x8000) != 0;
    const int exponent = signExp & 0x7FFF;
    double magnitude;
    // Shifting left drops the explicit leading bit, so only the fraction bits decide between
    // infinity and NaN.
    if (exponent == 0x7FFF)
        magnitude =
            (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    else
        magnitude = std::ldexp(static_cast<double>(mantissa), exponent - ExtendedBias - 63);
    return negative ? -magnitude : magnitude;
}

// Keeps just the low bytes of value, lowest first: 0x0102 in two bytes is 02 01. Negative numbers
// arrive in two's complement, so the value type must be wide enough for the number.
void TDVPropertyStreamWriter::WriteLE(uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        WriteByte(static_cast<uint8_t>(value >> (8 * i)));
}

void TDVPropertyStreamWriter::WriteCounted(const QByteArray &bytes)
{
    WriteLE(static_cast<uint32_t>(bytes.size()), 4);
    FData.append(bytes);
}

void TDVPropertyStreamWriter::WriteStr(const QByteArray &text)
{
    if (text.size() > 255)
        throw EDVStreamError("Name is too long for the property stream");
    WriteByte(static_cast<uint8_t>(text.size()));
    FData.append(text);
}

void TDVPropertyStreamWriter::WriteValue(const TDVStreamValue &value)
{
    WriteByte(value.Type);
    switch (value.Type) {
    case vaInt8:
        WriteLE(static_cast<uint64_t>(value.Int), 1);
        break;
    case vaInt16:
        WriteLE(static_cast<uint64_t>(value.Int), 2);
        break;
    case vaInt32:
        WriteLE(static_cast<uint64_t>(value.Int), 4);
        break;
    case vaInt64:
    case vaCurrency:
        WriteLE(static_cast<uint64_t>(value.Int), 8);
        break;
    case vaExtended:
        FData.append(DoubleToExtended(value.Float));
        break;
    case vaSingle:
        WriteLE(std::bit_cast<uint32_t>(static_cast<float>(value.Float)), 4);
        break;
    case vaDate:
        WriteLE(std::bit_cast<uint64_t>(value.Float), 8);
        break;
    case vaString:
    case vaIdent:
        WriteStr(value.Bytes);
        break;
    case vaLString:
    case vaBinary:
    case vaUTF8String:
        WriteCounted(value.Bytes);
        break;
    case vaWString:
        // The count is in UTF-16 units, not bytes, which is why the reader asks ReadCount for
        // units of 2.
        WriteLE(static_cast<uint32_t>(value.Wide.size()), 4);
        for (QChar c : value.Wide)
            WriteLE(c.unicode(), 2);
        break;
    case vaSet:
        for (const QByteArray &member : value.SetMembers)
            WriteStr(member);
        // A zero length byte ends the set, so member names must not be empty.
        WriteByte(0);
        break;
    case vaList:
        for (const TDVStreamValue &item : value.List)
            WriteValue(item);
        WriteByte(vaNull);
        break;
    case vaCollection:
        for (const TDVStreamItem &item : value.Items) {
            // The optional order number goes before the vaList byte that opens the item's property
            // list.
            if (item.Order)
                WriteValue(TDVStreamValue::Integer(*item.Order));
            WriteByte(vaList);
            WriteProperties(item.Properties);
        }
        WriteByte(vaNull);
        break;
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    }
}

void TDVPropertyStreamWriter::WriteProperties(const std::vector<TDVStreamProperty> &properties)
{
    for (const TDVStreamProperty &property : properties) {
        // An empty name would start with a length byte of 0, which a reader takes for the end of
        // the list.
        if (property.Name.isEmpty())
            throw EDVStreamError("Property name is empty");
        WriteStr(property.Name);
        WriteValue(property.Value);
    }
    WriteByte(vaNull);
}

void TDVPropertyStreamReader::Need(qsizetype count) const
{
    // Comparing with the bytes left, instead of adding count to FPos, keeps a huge count from
    // overflowing the sum.
    if (count < 0 || count > FData.size() - FPos)
        throw EDVStreamError("Stream read error");
}

uint8_t TDVPropertyStreamReader::ReadByte()
{
    Need(1);
    return static_cast<uint8_t>(FData[FPos++]);
}

uint64_t TDVPropertyStreamReader::ReadLE(int bytes)
{
    Need(bytes);
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(FData[FPos + i])) << (8 * i);
    FPos += bytes;
    return value;
}

QByteArray TDVPropertyStreamReader::ReadBytes(qsizetype count)
{
    Need(count);
    QByteArray bytes = FData.sliced(FPos, count).toByteArray();
    FPos += count;
    return bytes;
}

// The check against the remaining data comes before callers reserve or copy, so a false count
// cannot cause a large allocation. A count of 1000 with units of 2 needs 2000 bytes left.
qsizetype TDVPropertyStreamReader::ReadCount(int unitSize)
{
    const auto count = static_cast<int32_t>(ReadLE(4));
    if (count < 0)
        RaiseInvalidFormat();
    Need(static_cast<qsizetype>(count) * unitSize);
    return count;
}

QByteArray TDVPropertyStreamReader::ReadStr()
{
    return ReadBytes(ReadByte());
}

// Raises at the end of the data, so loops that wait for vaNull stop even when the terminator is
// missing.
TDVValueType TDVPropertyStreamReader::NextValue() const
{
    Need(1);
    return static_cast<TDVValueType>(FData[FPos]);
}

void TDVPropertyStreamReader::Enter()
{
    if (++FDepth > MaxNesting) {
        // No DepthGuard exists yet at this point, so the count must be restored here.
        --FDepth;
        throw EDVStreamError("Property stream is nested too deeply");
    }
}

TDVStreamValue TDVPropertyStreamReader::ReadValue()
{
    TDVStreamValue value;
    const uint8_t type = ReadByte();
    // Checked before the cast, so an unknown type byte never reaches the switch.
    if (type > vaUTF8String)
        RaiseInvalidFormat();
    value.Type = static_cast<TDVValueType>(type);
    switch (value.Type) {
    case vaInt8:
        // ReadLE returns unsigned bits; the narrow signed cast restores the sign, so the byte FF
        // becomes -1.
        value.Int = static_cast<int8_t>(ReadLE(1));
        break;
    case vaInt16:
        value.Int = static_cast<int16_t>(ReadLE(2));
        break;
    case vaInt32:
        value.Int = static_cast<int32_t>(ReadLE(4));
        break;
    case vaInt64:
    case vaCurrency:
        value.Int = static_cast<int64_t>(ReadLE(8));
        break;
    case vaExtended:
        value.Float = ExtendedToDouble(ReadBytes(10));
        break;
    case vaSingle:
        value.Float = std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4)));
        break;
    case vaDate:
        value.Float = std::bit_cast<double>(ReadLE(8));
        break;
    case vaString:
    case vaIdent:
        value.Bytes = ReadStr();
        break;
    case vaLString:
    case vaBinary:
    case vaUTF8String:
        value.Bytes = ReadBytes(ReadCount(1));
        break;
    case vaWString: {
        const qsizetype count = ReadCount(2);
        value.Wide.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            value.Wide.append(QChar(static_cast<char16_t>(ReadLE(2))));
        break;
    }
    case vaSet:
        for (QByteArray member = ReadStr(); !member.isEmpty(); member = ReadStr())
            value.SetMembers.append(member);
        break;
    case vaList: {
        Enter();
        DepthGuard guard{FDepth};
        while (NextValue() != vaNull)
            value.List.push_back(ReadValue());
        // NextValue only looked at the vaNull, so it is stepped over here.
        ++FPos;
        break;
    }
    case vaCollection:
        return ReadCollectionItems(std::move(value));
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        value.Int = value.Type == vaTrue ? 1 : 0;
        break;
    }
    return value;
}

// Receives the value with its type already set and fills in the items. It counts as one nesting
// level, like a list.
TDVStreamValue TDVPropertyStreamReader::ReadCollectionItems(TDVStreamValue value)
{
    Enter();
    DepthGuard guard{FDepth};
    while (NextValue() != vaNull) {
        TDVStreamItem item;
        const TDVValueType next = NextValue();
        // Without an order number the item starts directly with vaList, so these integer types are
        // the only sign that one is present.
        if (next == vaInt8 || next == vaInt16 || next == vaInt32)
            item.Order = ReadValue().Int;
        if (ReadByte() != vaList)
            RaiseInvalidFormat();
        item.Properties = ReadProperties();
        value.Items.push_back(std::move(item));
    }
    ++FPos;
    return value;
}

// Does not count nesting itself: deeper levels can only be reached through lists and collections,
// which do.
std::vector<TDVStreamProperty> TDVPropertyStreamReader::ReadProperties()
{
    std::vector<TDVStreamProperty> properties;
    while (NextValue() != vaNull) {
        TDVStreamProperty property;
        property.Name = ReadStr();
        property.Value = ReadValue();
        properties.push_back(std::move(property));
    }
    ++FPos;
    return properties;
}

} // namespace dv
