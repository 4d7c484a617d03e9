#pragma once

#include "richtext/model/base/dv_error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace dv {

// The value-type byte that starts every value of the class library's binary property stream.
enum TDVValueType : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20
};

// Malformed or unacceptable property-stream data: truncated values, unknown value types, impossible
// lengths, nesting too deep, unknown properties and values of the wrong kind.
class EDVStreamError : public EDocViewError
{
public:
    explicit EDVStreamError(const std::string &message) : EDocViewError(message) {}
};

struct TDVStreamProperty;

// One item of a collection value: an optional order number, then its properties.
struct TDVStreamItem
{
    std::optional<int64_t> Order;
    std::vector<TDVStreamProperty> Properties;
};

// A value of the property stream as data. Which fields hold the value depends on Type: Int for the integer
// types, the Booleans and currency (scaled by 10000); Float for extended, single and date; Bytes for short
// and long strings, identifiers, binary data and UTF-8 strings; Wide for wide strings; SetMembers for sets;
// List for lists; Items for collections.
struct TDVStreamValue
{
    TDVValueType Type = vaNull;
    int64_t Int = 0;
    double Float = 0;
    QByteArray Bytes;
    QString Wide;
    QList<QByteArray> SetMembers;
    std::vector<TDVStreamValue> List;
    std::vector<TDVStreamItem> Items;

    static TDVStreamValue Integer(int64_t value);
    static TDVStreamValue Boolean(bool value);
    static TDVStreamValue Ident(const QByteArray &name);
    static TDVStreamValue Set(const QList<QByteArray> &members);
    // An 8-bit string: short or long by its length.
    static TDVStreamValue String(const QByteArray &bytes);
    static TDVStreamValue WideString(const QString &text);
    static TDVStreamValue Binary(const QByteArray &bytes);
    static TDVStreamValue Extended(double value);

    bool IsInteger() const { return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64; }
    bool IsString() const { return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String; }
    // The text of a string value (8-bit strings read in the ANSI code page); raises EDVStreamError "Invalid
    // property value" for any other type.
    QString Text() const;
};

struct TDVStreamProperty
{
    QByteArray Name;
    TDVStreamValue Value;
};

// The error for a value of the wrong kind or outside its property's range.
[[noreturn]] void RaiseInvalidPropertyValue();

} // namespace dv
