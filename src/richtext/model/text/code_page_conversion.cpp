/*
 * Converts text between 8-bit code pages and raw Unicode bytes, and finds the code page or
 * language that belongs to a charset, a locale or the keyboard. The conversions pass their page
 * through EffectiveCodePage, so an unsupported number falls back to CP_ACP. ConvertUnicodeToAnsi
 * and CanConvertUnicodeToAnsi share Encode, so the test runs the same conversion it answers for.
 * Encode sends text with non-spacing marks to EncodeComposing and other text to the page tables in
 * one call.
 */
#include "richtext/model/text/code_page_conversion.h"

#include "base/code_page.h"
#include "platform/input_language.h"
#include "richtext/model/text/item_text.h"

#include <QString>

namespace dv {

namespace {

struct CharsetValue
{
    uint8_t charset;
    int value;
};

constexpr CharsetValue CharsetLanguages[] = {
    {0, 0x0409},   {1, 0},        {2, 0x0400},   {77, 0x0400},  {128, 0x0411}, {129, 0x0412},
    {130, 0x0812}, {134, 0x0804}, {136, 0x0404}, {161, 0x0408}, {162, 0x041F}, {163, 0x042A},
    {177, 0x040D}, {178, 0},      {186, 0},      {204, 0x0419}, {222, 0x041E},
};

// The first matching entry wins, and its value is returned even when it is 0: charset 1 gives 0,
// while charset 3, which has no entry, gives otherwise.
template <std::size_t N> int Lookup(const CharsetValue (&table)[N], uint8_t charset, int otherwise)
{
    for (const CharsetValue &entry : table)
        if (entry.charset == charset)
            return entry.value;
    return otherwise;
}

bool HasNonSpacingMark(const QString &text)
{
    for (QChar c : text)
        if (c.category() == QChar::Mark_NonSpacing)
            return true;
    return false;
}

// A base character with the combining marks after it, one piece at a time: the composed form when the
// code page has it, else the base and its marks as they are when the code page has those (Vietnamese code page
// 1258 holds tone marks of their own), else the base alone. Marks without a base stay when the code page has
// them. A mark left out makes the conversion lossy, so that text is not taken for 8-bit text that loses it.
QByteArray EncodeComposing(const QString &text, int codePage, bool &lossy)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // Here base is the index just past the base character, and base == i means that the piece
        // starts with a mark and has none. For "e" and U+0301 at i = 0, base is 1 and end becomes
        // 2; a surrogate pair puts base at i + 2. Either base or end moves past i, so the loop
        // always advances.
        const qsizetype base = text[i].category() == QChar::Mark_NonSpacing ? i : i + (pair ? 2 : 1);
        qsizetype end = base;
        while (end < text.size() && text[end].category() == QChar::Mark_NonSpacing)
            ++end;
        const QString piece = text.mid(i, end - i);
        bool pieceLossy = false;
        QByteArray encoded = bv::WideToCodePage(piece.normalized(QString::NormalizationForm_C), codePage, &pieceLossy);
        // A mark with no base that the page lacks is written as nothing, not as a replacement
        // character, but pieceLossy stays true so the caller still learns of the loss.
        if (pieceLossy && base == i) {
            encoded.clear();
        } else if (pieceLossy && end > base) {
            // The flag is cleared so that the second attempt is judged by itself. With page 1258,
            // "â" and U+0301 compose to U+1EA5, which the page lacks, yet the two written
            // separately fit, so the piece is not lossy after all.
            pieceLossy = false;
            encoded = bv::WideToCodePage(piece, codePage, &pieceLossy);
            if (pieceLossy) {
                // Only the base is encoded now, so the marks are dropped.
                encoded = bv::WideToCodePage(text.mid(i, base - i), codePage);
                pieceLossy = true;
            }
        }
        out += encoded;
        // Losses add up over the pieces: a later piece that converts well must not clear an
        // earlier loss.
        lossy = lossy || pieceLossy;
        i = end;
    }
    return out;
}

QByteArray Encode(int codePage, const QByteArray &raw, bool &lossy)
{
    const QString text = RawUnicodeToWideString(raw);
    const int cp = EffectiveCodePage(codePage);
    // Text without such marks is converted as it stands, with no normalization.
    if (HasNonSpacingMark(text))
        return EncodeComposing(text, cp, lossy);
    return bv::WideToCodePage(text, cp, &lossy);
}

} // namespace

uint16_t CharsetToLanguage(uint8_t charset)
{
    return static_cast<uint16_t>(Lookup(CharsetLanguages, charset, 0x0400));
}

int EffectiveCodePage(int codePage)
{
    return bv::IsSupportedCodePage(codePage) ? codePage : bv::CP_ACP;
}

int CharsetCodePage(uint8_t charset)
{
    return EffectiveCodePage(CharsetToCodePage(charset));
}

QByteArray ConvertAnsiToUnicode(int codePage, const QByteArray &text)
{
    if (text.isEmpty())
        return {};
    return WideStringToRawUnicode(bv::CodePageToWide(text, EffectiveCodePage(codePage)));
}

QByteArray ConvertUnicodeToAnsi(int codePage, const QByteArray &raw)
{
    CheckUnicodeByteLength(raw.size());
    bool lossy = false;
    return Encode(codePage, raw, lossy);
}

bool CanConvertUnicodeToAnsi(int codePage, const QByteArray &raw)
{
    CheckUnicodeByteLength(raw.size());
    // Empty text has to be answered before encoding, because the last line takes an empty result
    // as failure, as when the text is only marks that the page lacks.
    if (raw.isEmpty())
        return true;
    bool lossy = false;
    const QByteArray converted = Encode(codePage, raw, lossy);
    return !converted.isEmpty() && !lossy;
}

QByteArray ConvertAnsiToUTF8(int codePage, const QByteArray &text)
{
    if (text.isEmpty())
        return {};
    // The code page is passed on unresolved, since ConvertAnsiToUnicode applies the fallback
    // itself.
    return RawUnicodeToWideString(ConvertAnsiToUnicode(codePage, text)).toUtf8();
}

int AnsiCodePageOfLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Albanian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
        return 1250;
    case QLocale::Bosnian:
    case QLocale::Serbian:
        // Languages written in two scripts are decided by the locale's script: Serbian gives 1251
        // in Cyrillic and 1250 otherwise.
        return locale.script() == QLocale::CyrillicScript ? 1251 : 1250;
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Macedonian:
    case QLocale::Mongolian:
    case QLocale::Russian:
    case QLocale::Tatar:
    case QLocale::Ukrainian:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
        return 1254;
    case QLocale::Azerbaijani:
    case QLocale::Uzbek:
        return locale.script() == QLocale::CyrillicScript ? 1251 : 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    case QLocale::Japanese:
        return 932;
    case QLocale::Korean:
        return 949;
    case QLocale::Chinese:
        // Either the script or the territory is enough for 950, so a Taiwan locale gets it
        // whatever script it reports; other Chinese locales get 936.
        return locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan ||
                       locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao
                   ? 950
                   : 936;
    default:
        return 1252;
    }
}

int GetKeyboardCodePage()
{
    // The input language is asked for on every call and not cached, so the result follows a change
    // of keyboard language.
    return AnsiCodePageOfLocale(bv::platform::AppInputLanguage().Locale());
}

QByteArray ConvertKeyboardAnsiToUnicode(const QByteArray &text)
{
    return ConvertAnsiToUnicode(GetKeyboardCodePage(), text);
}

} // namespace dv
