/*
 * Converts byte strings and UTF-16 strings to hexadecimal text and back. Both decoders check the
 * total length first, then read fixed-size groups through one helper and stop at the first bad
 * group. A caller therefore gets a shortened result, not an error, for damaged text.
 */
#include "richtext/model/styles/list_hex_text.h"

#include <optional>

namespace dv {

namespace {

std::optional<unsigned> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

// The value of the digits text[at .. at + count - 1]; nothing when one of them is no hexadecimal digit.
std::optional<unsigned> HexGroup(const QByteArray &text, qsizetype at, int count)
{
    // The caller must make sure that at + count stays within text. For "2F" the value goes from 2
    // to 2 * 16 + 15 = 47.
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<unsigned> digit = HexDigit(text[at + i]);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return value;
}

} // namespace

QByteArray StringToHex(const QByteArray &bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray HexToString(const QByteArray &text)
{
    QByteArray bytes;
    // This check also guarantees that each pair read below lies wholly inside text.
    if (text.size() % 2 != 0)
        return bytes;
    for (qsizetype at = 0; at < text.size(); at += 2) {
        const std::optional<unsigned> value = HexGroup(text, at, 2);
        if (!value)
            break;
        bytes.append(static_cast<char>(*value));
    }
    return bytes;
}

QByteArray WideStringToHex(const QString &text)
{
    QByteArray hex;
    hex.reserve(text.size() * 4);
    // The number has no leading zeros, so it is padded: unit 0xB7 becomes 00B7, which keeps the
    // groups aligned for decoding.
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

QString HexToWideString(const QByteArray &text)
{
    QString result;
    if (text.size() % 4 != 0)
        return result;
    for (qsizetype at = 0; at < text.size(); at += 4) {
        const std::optional<unsigned> value = HexGroup(text, at, 4);
        if (!value)
            break;
        result.append(QChar(static_cast<char16_t>(*value)));
    }
    return result;
}

} // namespace dv
