#pragma once

#include "base/code_page.h"

#include <QByteArray>
#include <QLocale>
#include <cstdint>

namespace dv {

// Conversions between 8-bit text of a Windows code page and raw Unicode (see item_text.h), through the
// project's code-page tables. Code page 0 is the ANSI code page (Windows-1252).

using bv::CharsetToCodePage;
using bv::CodePageToCharset;
// The language id of a font charset ($0400, the user default, for charsets not in the table).
uint16_t CharsetToLanguage(uint8_t charset);

// Language and locale ids as the system builds them.
constexpr uint16_t MakeLangId(uint16_t primary, uint16_t sub)
{
    return static_cast<uint16_t>((sub << 10) | primary);
}
constexpr uint32_t MakeLcid(uint16_t language, uint16_t sortId)
{
    return (static_cast<uint32_t>(sortId) << 16) | language;
}

// The code page that a conversion really uses: a code page this build does not know gives 0.
int EffectiveCodePage(int codePage);

// The code page that text of a font charset is read, measured and drawn in (an unknown one gives 0).
int CharsetCodePage(uint8_t charset);

// 8-bit text to raw Unicode; empty for empty text.
QByteArray ConvertAnsiToUnicode(int codePage, const QByteArray &text);
// Raw Unicode to 8-bit text. A base character followed by combining marks is written precomposed when the
// code page has the composed character, else as the base character alone (the marks are dropped, as are
// marks with no base); a character the code page lacks becomes "?". Raises the Unicode error for an odd
// byte length.
QByteArray ConvertUnicodeToAnsi(int codePage, const QByteArray &raw);
// True when ConvertUnicodeToAnsi writes no "?" for a character the code page lacks; true for empty text.
bool CanConvertUnicodeToAnsi(int codePage, const QByteArray &raw);
// 8-bit text to UTF-8 (through raw Unicode); empty for empty text.
QByteArray ConvertAnsiToUTF8(int codePage, const QByteArray &text);

// The ANSI code page that a locale's language uses on Windows (1252 for languages outside the table).
int AnsiCodePageOfLocale(const QLocale &locale);
// The ANSI code page of the current input language (bv::platform::AppInputLanguage).
int GetKeyboardCodePage();
QByteArray ConvertKeyboardAnsiToUnicode(const QByteArray &text);

} // namespace dv
