#include "platform/percent_escape.h"

namespace bv::platform {

namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString PercentEscape(const QString &text, const QString &reserved)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '%' || u < 0x20 || u == 0x7F || reserved.contains(c)) {
            // Only ASCII characters are ever escaped, so two digits always suffice.
            result += QLatin1Char('%');
            result += QLatin1Char(kHex[(u >> 4) & 0xF]);
            result += QLatin1Char(kHex[u & 0xF]);
        } else {
            result += c;
        }
    }
    return result;
}

QString PercentUnescape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += QChar(static_cast<char16_t>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace bv::platform
