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

// Whether a font of that name places its characters as the "Symbol" font does (the name, ignoring case).
bool IsSymbolFontName(const QString &name);

// The Unicode character the "Symbol" font shows for one UTF-16 unit of its text; units outside its codes,
// and codes where the font shows nothing, are returned as they are.
char16_t SymbolFontCharacter(char16_t unit);

// Text of the "Symbol" font with every unit mapped; the length stays the same.
QString SymbolFontText(QStringView text);

} // namespace bv::platform
