#include "richtext/model/writers/rtf_text.h"

#include "richtext/model/text/code_page_conversion.h"

#include <cstdint>

namespace dv {

namespace {

void AppendHexEscape(QByteArray &out, uint8_t byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 0x0F]);
}

// The keyword of a UTF-16 unit that RTF names itself; nullptr for the others.
const char *UnicodeKeyword(uint16_t unit)
{
    switch (unit) {
    case 0x0095:
        return "\\bullet ";
    case 0x00A0:
        return "\\~";
    case 0x00AD:
        return "\\-";
    case 0x2013:
        return "\\endash ";
    case 0x2014:
        return "\\emdash ";
    case 0x2018:
        return "\\lquote ";
    case 0x2019:
        return "\\rquote ";
    case 0x201C:
        return "\\ldblquote ";
    case 0x201D:
        return "\\rdblquote ";
    default:
        return nullptr;
    }
}

} // namespace

QByteArray RTFNumber(int value)
{
    return QByteArray::number(value);
}

QByteArray RTFEscapeText(const QByteArray &text, bool rtfCode, bool specialCharacters)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<uint8_t>(ch);
        if (!rtfCode && (ch == '\\' || ch == '{' || ch == '}')) {
            out.append('\\');
            out.append(ch);
        } else if (byte >= 32 && byte <= 127) {
            out.append(ch);
        } else if (specialCharacters && byte == 149) {
            out.append("\\bullet ");
        } else if (specialCharacters && byte == 160) {
            out.append("\\~");
        } else {
            AppendHexEscape(out, byte);
        }
    }
    return out;
}

QByteArray RTFEscapeFieldString(const QByteArray &text)
{
    QByteArray doubled = text;
    doubled.replace("\\", "\\\\");
    return RTFEscapeText(doubled, false, false);
}

QByteArray RTFEscapeStyleName(const QByteArray &text)
{
    QByteArray plain = text;
    for (char &ch : plain)
        if (ch == '\\' || ch == '{' || ch == '}')
            ch = '_';
    return RTFEscapeText(plain, true, false);
}

QByteArray RTFFontStyleKeywords(bool bold, bool italic, bool underline, bool strikeOut)
{
    QByteArray out;
    if (bold)
        out += "\\b";
    if (italic)
        out += "\\i";
    if (underline)
        out += "\\ul";
    if (strikeOut)
        out += "\\strike";
    return out;
}

QByteArray RTFBookmarkName(const QByteArray &name)
{
    QByteArray safe = name;
    for (char &ch : safe)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            ch = '_';
    return safe;
}

QByteArray RTFUnicodeText(const QByteArray &utf16, int codePage, bool rtfCode, bool duplicateUnicode)
{
    QByteArray out;
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) {
        const auto unit =
            static_cast<uint16_t>(static_cast<uint8_t>(utf16[i]) | (static_cast<uint8_t>(utf16[i + 1]) << 8));
        if (unit > 0 && unit < 128) {
            out.append(RTFEscapeText(QByteArray(1, static_cast<char>(unit)), rtfCode, true));
            continue;
        }
        if (!rtfCode && UnicodeKeyword(unit) != nullptr) {
            out.append(UnicodeKeyword(unit));
            continue;
        }
        if (unit == 0) {
            out.append("\\u0 ");
            continue;
        }
        QByteArray ansi;
        if (duplicateUnicode) {
            ansi = ConvertUnicodeToAnsi(codePage, utf16.mid(i, 2));
            if (ansi.size() != 1)
                out.append("\\uc" + QByteArray::number(ansi.size()));
        }
        out.append("\\u" + QByteArray::number(static_cast<int16_t>(unit)) + ' ');
        if (duplicateUnicode) {
            out.append(RTFEscapeText(ansi, false, false));
            if (ansi.size() != 1)
                out.append("\\uc1 ");
        }
    }
    return out;
}

} // namespace dv
