/*
 * Turns stored item text into the text to draw and measure: capitals first, then soft hyphen
 * replacement, then removal of zero-width characters. 8-bit text leaves after the capitals step.
 * The TFontInfo overload only resolves style properties and the library-wide display setting
 * before it calls the other one. The helpers write a character only when it changes, so that an
 * unchanged QByteArray keeps sharing its data.
 */
#include "richtext/model/text/display_text.h"

#include "base/code_page.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"

#include <QString>
#include <array>
#include <optional>

namespace dv {

namespace {

constexpr char16_t SoftHyphen = 0x00AD;
constexpr char16_t NotSign = 0x00AC;
constexpr char16_t ZeroWidthSpace = 0x200B;

std::array<char, 256> MakeAnsiUpperTable()
{
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString upper = bv::AnsiToWide(byte).toUpper();
        bool lossy = false;
        const QByteArray back = upper.size() == 1 ? bv::WideToAnsi(upper, &lossy) : QByteArray();
        // A byte keeps its value unless its capital is one character that the page holds without
        // loss. In Windows-1252, 0xE9 becomes 0xC9, but 0xDF stays because its capital is the two
        // letters "SS".
        table[b] = back.size() == 1 && !lossy ? back[0] : static_cast<char>(b);
    }
    return table;
}

// Capitals per code unit (a surrogate pair as one character), keeping the length.
void UnicodeUpperCase(QByteArray &raw)
{
    const qsizetype n = raw.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = RawUnicodeUnit(raw, i);
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(RawUnicodeUnit(raw, i + 1))) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(u, RawUnicodeUnit(raw, i + 1)));
            // A capital is written only if it also takes two units, which keeps the length.
            // U+10428, stored as D801 DC28, becomes U+10400, stored as D801 DC00.
            if (QChar::requiresSurrogates(upper)) {
                if (QChar::highSurrogate(upper) != u || QChar::lowSurrogate(upper) != RawUnicodeUnit(raw, i + 1)) {
                    SetRawUnicodeUnit(raw, i, QChar::highSurrogate(upper));
                    SetRawUnicodeUnit(raw, i + 1, QChar::lowSurrogate(upper));
                }
            }
            // Steps over the low half, so that it is not looked at again as a unit of its own.
            ++i;
            continue;
        }
        const char16_t upper = static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(u)));
        if (upper != u && !QChar::requiresSurrogates(upper))
            SetRawUnicodeUnit(raw, i, upper);
    }
}

} // namespace

QByteArray AnsiUpperCase(const QByteArray &text, int codePage)
{
    // Built once, on the first call, and shared by all later calls.
    static const std::array<char, 256> table = MakeAnsiUpperTable();
    const std::optional<bv::TCodePageText> characters = bv::MultiByteCharacters(text, codePage);
    QByteArray result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char c = table[static_cast<uint8_t>(text[i])];
        // In a multi-byte page a trailing byte can have the value of an ASCII letter; changing
        // 0x61 to 0x41 there would make a different character. A boundary on both sides proves
        // that the byte stands alone. Without a character map every byte may change.
        const bool ownCharacter =
            !characters || ((text[i] & 0x80) == 0 && characters->IsBoundary(i) && characters->IsBoundary(i + 1));
        if (c != text[i] && ownCharacter)
            result[i] = c;
    }
    return result;
}

QByteArray PrepareDisplayText(const QByteArray &text, const TDisplayTextStyle &style, bool keepLast,
                              bool removeZeroWidth, bool showSpecial, uint8_t specialCharacterDisplay)
{
    showSpecial = showSpecial && (specialCharacterDisplay & scdSoftHyphens) != 0;
    QByteArray result = text;
    if (style.AllCaps) {
        if (!style.Unicode)
            result = AnsiUpperCase(result, style.CodePage);
        else if (DVIsNTPlatform)
            UnicodeUpperCase(result);
    }
    if (!style.Unicode)
        return result;
    const qsizetype n = result.size() / 2;
    // When the last unit is kept, the loop stops before index n - 1. Empty text gives -1 or 0, and
    // the loop does not run.
    const qsizetype last = keepLast && !showSpecial ? n - 1 : n;
    for (qsizetype i = 0; i < last; ++i)
        if (RawUnicodeUnit(result, i) == SoftHyphen)
            SetRawUnicodeUnit(result, i, showSpecial ? NotSign : ZeroWidthSpace);
    // This must follow the replacement, so that the U+200B put in for a hidden soft hyphen goes
    // too: "a", soft hyphen, "b" shrinks from 6 bytes to 4. Going backwards keeps the indexes
    // still to be visited valid after each removal.
    if (removeZeroWidth)
        for (qsizetype i = n - 1; i >= 0; --i)
            if (IsZeroWidthCharacter(RawUnicodeUnit(result, i)))
                result.remove(2 * i, 2);
    return result;
}

QByteArray PrepareDisplayText(const QByteArray &text, const TFontInfo &style, bool keepLast, bool removeZeroWidth,
                              bool showSpecial)
{
    // Only 8-bit text in capitals needs its code page.
    const bool allCaps = style.StyleEx.Contains(dvfsAllCaps);
    const TDisplayTextStyle shown{style.Unicode, allCaps,
                                  allCaps && !style.Unicode ? CharsetCodePage(style.Charset) : 0};
    return PrepareDisplayText(text, shown, keepLast, removeZeroWidth, showSpecial, SpecialCharacterDisplay);
}

} // namespace dv
