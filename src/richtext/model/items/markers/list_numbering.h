#pragma once

#include "richtext/model/base/display_names.h"

#include <QByteArray>

#include <array>

namespace dv {

// The number texts of list markers.

// Roman numerals from 1000 ("M") down; "?" below 1; no upper limit (4000 is "MMMM").
QByteArray FormatRomanNumber(int number);
// A counter in a list type's numbering: decimal (also the image-list counter), letters in bijective base 26
// ("a".."z", "aa"..; empty for 0 and below), roman numerals; empty for types without numbers.
QByteArray FormatListNumber(int number, TDVListType listType);

// The arguments of a marker's format string: one text per level.
using TDVMarkerArguments = std::array<QByteArray, 256>;
// The class library's Format with string arguments only: "%%" is a percent sign; "%[index:][-][width][.prec]s"
// takes argument index (or the next one), cut to prec characters and padded to width (on the left, or on the
// right with "-"). Any other conversion or a malformed one raises EConvertError.
QByteArray FormatMarkerString(const QByteArray &format, const TDVMarkerArguments &arguments);

// A character of the Wingdings font as the UTF-16 code point that looks like it (8226, the bullet, when none
// does).
char16_t WingdingsToUnicode(uint8_t code);
// The marker text of a "Symbol" font as plain text: bullet-like characters become "*", arrows "<=>", "<=",
// "=>", "<->", "<-" and "->".
QByteArray SymbolMarkerToText(const QByteArray &text);

} // namespace dv
