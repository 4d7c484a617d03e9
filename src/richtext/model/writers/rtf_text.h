#pragma once

#include <QByteArray>

namespace dv {

// A number as it follows an RTF keyword: decimal, with a minus sign when negative.
QByteArray RTFNumber(int value);

// Escapes 8-bit text for an RTF body. Unless rtfCode, a backslash goes before every backslash and brace.
// Every byte below 32 or above 127 becomes \'hh; with specialCharacters byte 149 becomes "\bullet " and byte
// 160 the non-breaking space "\~". In a multi-byte code page every byte of a character of several bytes is
// written as \'hh, whatever its value: a second byte 0x5C or a brace is no escape there, and no byte of such a
// character becomes a keyword.
QByteArray RTFEscapeText(const QByteArray &text, bool rtfCode, bool specialCharacters, int codePage = 0);

// 8-bit text of a code page in the form every reader takes: ASCII escaped as above; each other character as
// \uN followed by its own bytes as \'hh for readers without Unicode (readers differ in which code page they
// read \'hh in, but all read \uN). ucValue is the \ucN in force; characters whose bytes are another count are
// announced with \ucN, and ucValue is restored at the end.
QByteArray RTFCodePageText(const QByteArray &text, int codePage, bool rtfCode, int ucValue);

// A field instruction string (hyperlink target): backslashes are doubled before the RTF escaping, so that
// a backslash reaches the file as four.
QByteArray RTFEscapeFieldString(const QByteArray &text);

// A style name inside the style sheet: backslashes and braces become "_", the rest is hex-escaped, character by
// character in the text's code page as RTFEscapeText does it.
QByteArray RTFEscapeStyleName(const QByteArray &text, int codePage = 0);

// "\b", "\i", "\ul" and "\strike" for the font styles that are set.
QByteArray RTFFontStyleKeywords(bool bold, bool italic, bool underline, bool strikeOut);

// A bookmark name: every character that is not an ASCII letter or digit becomes "_".
QByteArray RTFBookmarkName(const QByteArray &name);

// UTF-16 text (two bytes a unit, low byte first) as RTF: ASCII as escaped text, the common typographic
// characters as their keywords (unless rtfCode), everything else as \uN with N the signed 16-bit unit. With
// duplicateUnicode each character is followed by its code-page form (as \'hh) for readers without Unicode,
// announced by \ucN when its length differs from ucValue, the \ucN in force, which is restored at the end.
QByteArray RTFUnicodeText(const QByteArray &utf16, int codePage, bool rtfCode, bool duplicateUnicode, int ucValue);

} // namespace dv
