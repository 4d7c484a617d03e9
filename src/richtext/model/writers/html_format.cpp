/*
 * Builds the small pieces of text that HTML output puts into tags: attribute values, style
 * attributes, font sizes and character-set names. The functions keep no state. Where the dialect
 * matters, options and the CSS flag go to QuotedValues, so that quoting is decided in one place.
 */
#include "richtext/model/writers/html_format.h"

#include "platform/percent_escape.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/html_item_helpers.h"

#include <utility>

namespace dv {

namespace {

bool QuotedValues(uint16_t options, bool cssDialect)
{
    return IsXHTMLOutput(options, cssDialect);
}

} // namespace

QByteArray FormatHTMLAttrValue(const QByteArray &text, uint16_t options, bool cssDialect)
{
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (!QuotedValues(options, cssDialect) || (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')))
        return text;
    return '"' + text + '"';
}

QByteArray HTMLAttributeWithoutValue(const QByteArray &name, uint16_t options, bool cssDialect)
{
    return QuotedValues(options, cssDialect) ? name + "=\"" + name + '"' : name;
}

QByteArray HTMLQuotedAttributeText(const QByteArray &text)
{
    QByteArray out = text;
    // The ampersand goes first: replaced later, it would also hit the entities just made and turn
    // "&lt;" into "&amp;lt;".
    return out.replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;");
}

QByteArray HTMLStyleAttribute(const QByteArray &declarations)
{
    return declarations.isEmpty() ? QByteArray() : " style=\"" + declarations + '"';
}

int HTMLFontSize(int points)
{
    constexpr std::pair<int, int> Limits[] = {{8, 1}, {10, 2}, {12, 3}, {14, 4}, {18, 5}, {24, 6}};
    // The first limit not below the size wins, so the limits must stay ascending: 11 points passes
    // 8 and 10 and gives 3 at limit 12, while 25 passes them all and gives 7.
    for (const auto &[limit, size] : Limits)
        if (points <= limit)
            return size;
    return 7;
}

QByteArray HTMLCharsetName(uint8_t charset)
{
    switch (charset) {
    case 128:
        return "shift_jis";
    case 129:
        return "EUC-KR";
    case 130:
        return "CP1361";
    case 134:
        return "gb2312";
    case 136:
        return "big5";
    case 161:
        return "Windows-1253";
    case 162:
        return "Windows-1254";
    case 163:
        return "Windows-1258";
    case 177:
        return "Windows-1255";
    case 178:
        return "Windows-1256";
    case 186:
        return "Windows-1257";
    case 204:
        return "Windows-1251";
    case 222:
        return "Windows-874";
    case 238:
        return "Windows-1250";
    case 255:
        return "ascii";
    default:
        return {};
    }
}

QByteArray DecodeURLEscapes(const QByteArray &text)
{
    // Latin-1 maps each byte to the character of the same code and back.
    return bv::platform::PercentUnescape(QString::fromLatin1(text)).toLatin1();
}

} // namespace dv
