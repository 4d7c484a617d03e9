#pragma once

#include <QByteArray>
#include <cstdint>

namespace dv {

class TFontInfo;

// What of a text style decides how its text is shown.
struct TDisplayTextStyle
{
    bool Unicode = false; // the text is raw Unicode
    bool AllCaps = false; // shown in capitals
    int CodePage = 0;     // the code page of 8-bit text
};

// The text as it is drawn and measured for a style:
// - capitals: single-byte text through the ANSI code page's upper-casing (in a multi-byte code page only the
//   characters of one byte below 128, never a byte of a longer character), raw Unicode per code unit (only
//   with the NT platform flag; without it Unicode text keeps its case); lengths never change;
// - raw Unicode only: every soft hyphen becomes U+00AC (shown) when showSpecial is set and soft hyphens are
//   among specialCharacterDisplay, else U+200B; with keepLast and not shown, the last character stays as it
//   is (a soft hyphen that ends a line stays visible); then, with removeZeroWidth, U+200B, U+200D and U+2060
//   are deleted.
// The result shares the text's data when nothing changes.
QByteArray PrepareDisplayText(const QByteArray &text, const TDisplayTextStyle &style, bool keepLast,
                              bool removeZeroWidth, bool showSpecial, uint8_t specialCharacterDisplay);

// The same for a text style: its Unicode property, dvfsAllCaps of its StyleEx, the code page of its charset
// and the library's SpecialCharacterDisplay.
QByteArray PrepareDisplayText(const QByteArray &text, const TFontInfo &style, bool keepLast, bool removeZeroWidth,
                              bool showSpecial);

// Upper-cases single-byte text of the ANSI code page byte by byte; a byte whose capital the code page
// lacks (or that has no single capital) stays. In a multi-byte code page only ASCII letters that are
// characters of their own change.
QByteArray AnsiUpperCase(const QByteArray &text, int codePage = 0);

} // namespace dv
