#pragma once

#include <QByteArray>

namespace dv {

// A number as it follows an RTF keyword: decimal, with a minus sign when negative.
QByteArray RTFNumber(int value);

// Escapes 8-bit text for an RTF body. Unless rtfCode, a backslash goes before every backslash and brace.
// Every byte below 32 or above 127 becomes \'hh; with specialCharacters byte 149 becomes "\bullet " and byte
// 160 the non-breaking space "\~".
QByteArray RTFEscapeText(const QByteArray &text, bool rtfCode, bool specialCharacters);

// A field instruction string (hyperlink target): backslashes are doubled before the RTF escaping, so that
// a backslash reaches the file as four.
QByteArray RTFEscapeFieldString(const QByteArray &text);

// A style name inside the style sheet: backslashes and braces become "_", the rest is hex-escaped.
QByteArray RTFEscapeStyleName(const QByteArray &text);

// "\b", "\i", "\ul" and "\strike" for the font styles that are set.
QByteArray RTFFontStyleKeywords(bool bold, bool italic, bool underline, bool strikeOut);

// A bookmark name: every character that is not an ASCII letter or digit becomes "_".
QByteArray RTFBookmarkName(const QByteArray &name);

// UTF-16 text (two bytes a unit, low byte first) as RTF: ASCII as escaped text, the common typographic
// characters as their keywords (unless rtfCode), everything else as \uN with N the signed 16-bit unit. With
// duplicateUnicode each \uN is followed by its code-page form for readers without Unicode, announced by \ucN
// when that form is not one byte long.
QByteArray RTFUnicodeText(const QByteArray &utf16, int codePage, bool rtfCode, bool duplicateUnicode);

} // namespace dv
