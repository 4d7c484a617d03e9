/*
 * Reads integers from text with one strict scanner that reports failure as an empty optional; the
 * variant with a default only replaces that empty result.
 */
#include "richtext/model/styles/int_text.h"

namespace dv {

std::optional<int32_t> TryStrToInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Catches empty text as well as a lone sign or prefix, such as "-" or "$".
    if (i == text.size())
        return std::nullopt;
    // The negative decimal limit is one larger, so that -2147483648 can be read.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot wrap.
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<uint32_t>(value);
    // Negating as unsigned avoids signed overflow for 0x80000000.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

int32_t StrToIntDef(const QString &text, int32_t defaultValue)
{
    return TryStrToInt(text).value_or(defaultValue);
}

} // namespace dv
