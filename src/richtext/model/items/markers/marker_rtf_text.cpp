/*
 * Writes marker text as RTF, 8-bit text byte by byte and UTF-16 text unit by unit.
 */
#include "richtext/model/items/markers/marker_rtf_text.h"

namespace dv {

QByteArray RTFEscapedText(const QByteArray &text)
{
    static const char Digits[] = "0123456789abcdef";
    QByteArray result;
    for (const char c : text) {
        // Plain char may be signed; the unsigned byte keeps both digit indexes within 0 to 15.
        const auto byte = static_cast<uint8_t>(c);
        if (c == '\\' || c == '{' || c == '}')
            result.append('\\').append(c);
        else if (byte >= 0x80)
            result.append("\\'").append(Digits[byte >> 4]).append(Digits[byte & 15]);
        else
            result.append(c);
    }
    return result;
}

QByteArray RTFUnicodeText(const QString &text, bool duplicate)
{
    QByteArray result;
    // The signed cast turns U+FFFD into -3.
    for (const QChar c : text)
        result += "\\u" + QByteArray::number(static_cast<int16_t>(c.unicode())) + (duplicate ? '?' : ' ');
    return result;
}

} // namespace dv
