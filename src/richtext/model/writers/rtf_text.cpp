#include "richtext/model/writers/rtf_text.h"

#include "base/code_page.h"
#include "richtext/model/text/code_page_conversion.h"

#include <cstdint>
#include <optional>
#include <vector>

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

// \uN keywords with the skip counts they need: each character's code-page bytes follow it, announced by \ucN
// when their count differs from the one in force.
class RTFUnicodeWriter
{
public:
    RTFUnicodeWriter(QByteArray &out, int ucValue) : FOut(out), FUCValue(ucValue), FCurrent(ucValue) {}
    ~RTFUnicodeWriter()
    {
        if (FCurrent != FUCValue)
            FOut.append("\\uc" + QByteArray::number(FUCValue) + ' ');
    }
    RTFUnicodeWriter(const RTFUnicodeWriter &) = delete;
    RTFUnicodeWriter &operator=(const RTFUnicodeWriter &) = delete;

    // units: the UTF-16 units of one character; bytes: its code-page form for readers without Unicode.
    void Append(const std::vector<uint16_t> &units, const QByteArray &bytes)
    {
        for (size_t i = 0; i < units.size(); ++i) {
            const int skip = i + 1 == units.size() ? static_cast<int>(bytes.size()) : 0;
            if (skip != FCurrent) {
                FOut.append("\\uc" + QByteArray::number(skip));
                FCurrent = skip;
            }
            FOut.append("\\u" + QByteArray::number(static_cast<int16_t>(units[i])) + ' ');
        }
        for (const char byte : bytes)
            AppendHexEscape(FOut, static_cast<uint8_t>(byte));
    }

private:
    QByteArray &FOut;
    int FUCValue;
    int FCurrent;
};

uint16_t UnitAt(const QByteArray &utf16, qsizetype i)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(utf16[i]) | (static_cast<uint8_t>(utf16[i + 1]) << 8));
}

std::vector<uint16_t> Units(const QByteArray &utf16)
{
    std::vector<uint16_t> units;
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
        units.push_back(UnitAt(utf16, i));
    return units;
}

// The characters of 8-bit text: one per byte, but in a multi-byte code page as ICU reads the text.
class TTextCharacters
{
public:
    TTextCharacters(const QByteArray &text, int codePage) : FCharacters(bv::MultiByteCharacters(text, codePage)) {}
    // The byte count of the character that starts at byte i.
    qsizetype Length(qsizetype i) const { return FCharacters ? FCharacters->Next(i) - i : 1; }
    // A byte above 127 that stands alone is a character of a single-byte code page; in a multi-byte one it is
    // what is left of a damaged character.
    bool SingleByte() const { return !FCharacters; }

private:
    std::optional<bv::TCodePageText> FCharacters;
};

} // namespace

QByteArray RTFNumber(int value)
{
    return QByteArray::number(value);
}

QByteArray RTFEscapeText(const QByteArray &text, bool rtfCode, bool specialCharacters, int codePage)
{
    QByteArray out;
    out.reserve(text.size());
    const TTextCharacters characters(text, codePage);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto byte = static_cast<uint8_t>(ch);
        if (const qsizetype length = characters.Length(i); length > 1) {
            // Every byte of a multi-byte character, whatever its value.
            for (const qsizetype end = i + length; i < end; ++i)
                AppendHexEscape(out, static_cast<uint8_t>(text[i]));
            --i;
        } else if (!rtfCode && (ch == '\\' || ch == '{' || ch == '}')) {
            out.append('\\');
            out.append(ch);
        } else if (byte >= 32 && byte <= 127) {
            out.append(ch);
        } else if (specialCharacters && characters.SingleByte() && byte == 149) {
            out.append("\\bullet ");
        } else if (specialCharacters && characters.SingleByte() && byte == 160) {
            out.append("\\~");
        } else {
            AppendHexEscape(out, byte);
        }
    }
    return out;
}

QByteArray RTFCodePageText(const QByteArray &text, int codePage, bool rtfCode, int ucValue)
{
    QByteArray out;
    RTFUnicodeWriter unicode(out, ucValue);
    const TTextCharacters characters(text, codePage);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characters.Length(i);
        const QByteArray character = text.mid(i, length);
        i += length;
        if (length == 1 && static_cast<uint8_t>(character[0]) < 128)
            out.append(RTFEscapeText(character, rtfCode, false));
        else
            unicode.Append(Units(ConvertAnsiToUnicode(codePage, character)), character);
    }
    return out;
}

QByteArray RTFEscapeFieldString(const QByteArray &text)
{
    QByteArray doubled = text;
    doubled.replace("\\", "\\\\");
    return RTFEscapeText(doubled, false, false);
}

QByteArray RTFEscapeStyleName(const QByteArray &text, int codePage)
{
    // Only a character of one byte is a backslash or a brace: the later bytes of a multi-byte character stay.
    QByteArray plain = text;
    const TTextCharacters characters(text, codePage);
    for (qsizetype i = 0; i < plain.size(); i += characters.Length(i))
        if (plain[i] == '\\' || plain[i] == '{' || plain[i] == '}')
            plain[i] = '_';
    return RTFEscapeText(plain, true, false, codePage);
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

QByteArray RTFUnicodeText(const QByteArray &utf16, int codePage, bool rtfCode, bool duplicateUnicode, int ucValue)
{
    QByteArray out;
    RTFUnicodeWriter unicode(out, ucValue);
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) {
        const uint16_t unit = UnitAt(utf16, i);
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
        // A surrogate pair is one character: its code-page form follows the second unit.
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 3 < utf16.size() && UnitAt(utf16, i + 2) >= 0xDC00 &&
                          UnitAt(utf16, i + 2) < 0xE000;
        const QByteArray character = utf16.mid(i, pair ? 4 : 2);
        if (pair)
            i += 2;
        unicode.Append(Units(character), duplicateUnicode ? ConvertUnicodeToAnsi(codePage, character) : QByteArray());
    }
    return out;
}

} // namespace dv
