/*
 * Builds stream values by setting the type byte together with the field that holds the data, and
 * turns string values back into text. Integers and 8-bit strings get the smallest type that fits,
 * so a caller hands over only the data. Text() goes by Type alone, and a type it cannot read ends
 * in the same EDVStreamError that property setters raise.
 */
#include "richtext/model/streaming/stream_value.h"

#include "base/code_page.h"

#include <limits>

namespace dv {

namespace {

TDVStreamValue OfType(TDVValueType type)
{
    TDVStreamValue v;
    v.Type = type;
    return v;
}

} // namespace

TDVStreamValue TDVStreamValue::Integer(int64_t value)
{
    TDVStreamValue v;
    // The narrowest signed type that holds the value wins: 127 gives vaInt8, 128 and -129 give
    // vaInt16, 40000 gives vaInt32. Int keeps the full value whichever type is chosen.
    if (value >= -128 && value <= 127)
        v.Type = vaInt8;
    else if (value >= -32768 && value <= 32767)
        v.Type = vaInt16;
    else if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        v.Type = vaInt32;
    else
        v.Type = vaInt64;
    v.Int = value;
    return v;
}

TDVStreamValue TDVStreamValue::Boolean(bool value)
{
    TDVStreamValue v = OfType(value ? vaTrue : vaFalse);
    v.Int = value ? 1 : 0;
    return v;
}

TDVStreamValue TDVStreamValue::Ident(const QByteArray &name)
{
    TDVStreamValue v = OfType(vaIdent);
    v.Bytes = name;
    return v;
}

TDVStreamValue TDVStreamValue::Set(const QList<QByteArray> &members)
{
    TDVStreamValue v = OfType(vaSet);
    v.SetMembers = members;
    return v;
}

TDVStreamValue TDVStreamValue::String(const QByteArray &bytes)
{
    // 255 is the largest length a single length byte can hold, so 256 bytes already make a
    // vaLString.
    TDVStreamValue v = OfType(bytes.size() <= 255 ? vaString : vaLString);
    v.Bytes = bytes;
    return v;
}

TDVStreamValue TDVStreamValue::WideString(const QString &text)
{
    TDVStreamValue v = OfType(vaWString);
    v.Wide = text;
    return v;
}

TDVStreamValue TDVStreamValue::Binary(const QByteArray &bytes)
{
    TDVStreamValue v = OfType(vaBinary);
    v.Bytes = bytes;
    return v;
}

TDVStreamValue TDVStreamValue::Extended(double value)
{
    TDVStreamValue v = OfType(vaExtended);
    v.Float = value;
    return v;
}

QString TDVStreamValue::Text() const
{
    switch (Type) {
    case vaString:
    case vaLString:
        return bv::AnsiToWide(Bytes);
    case vaUTF8String:
        return QString::fromUtf8(Bytes);
    case vaWString:
        return Wide;
    default:
        RaiseInvalidPropertyValue();
    }
}

void RaiseInvalidPropertyValue()
{
    throw EDVStreamError("Invalid property value");
}

} // namespace dv
