#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace bv::platform {

// The character set that fonts of symbols declare.
constexpr std::uint8_t SYMBOL_CHARSET = 2;

// The "Symbol" font places Greek letters and mathematical signs on the codes of ordinary characters:
// code 0x61 ("a") shows an alpha, code 0xB7 a bullet. Text stored for it holds those codes, either as
// bytes decoded as Latin characters (U+0020..U+00FF) or as the font's own private codes (U+F020..U+F0FF).
// Where no font of that name is installed, another font would show the Latin characters instead; mapping
// the codes to the Unicode characters the font shows lets any font with those characters draw them.

// "Wingdings" and "Webdings" do the same with pictures: code 0xFC of Wingdings shows a check mark, "J" a
// smiling face.
enum class SymbolFontKind : std::uint8_t { None, Symbol, Wingdings, Webdings };

// Which of those fonts the name is (ignoring case); None for any other font.
SymbolFontKind SymbolFontOf(const QString &name);

// The Unicode character the font shows for one UTF-16 unit of its text; units outside its codes, and codes
// where it shows nothing or nothing of the Basic Multilingual Plane, are returned as they are.
char16_t SymbolFontCharacter(SymbolFontKind font, char16_t unit);

// Text of the font with every unit mapped; the length stays the same.
QString SymbolFontText(SymbolFontKind font, QStringView text);

} // namespace bv::platform
