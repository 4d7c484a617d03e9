#pragma once

#include <QFontMetricsF>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace bv::platform {

// The character set that fonts of symbols declare.
constexpr std::uint8_t SYMBOL_CHARSET = 2;

// The "Symbol" font places Greek letters and mathematical signs on the codes of ordinary characters:
// code 0x61 ("a") shows an alpha, code 0xB7 a bullet. Text stored for it holds those codes, either as
// bytes decoded as Latin characters (U+0020..U+00FF) or as the font's own private codes (U+F020..U+F0FF).
// Where no font of that name is installed, another font would show the Latin characters instead; mapping
// the codes to the Unicode characters the font shows lets any font with those characters draw them.

// "Wingdings", "Wingdings 2", "Wingdings 3", "Webdings" and the dingbats of "Zapf Dingbats" (and its twin
// "Monotype Sorts") do the same with pictures: code 0xFC of Wingdings shows a check mark, "J" a smiling face.
// Many of their pictures lie beyond the Basic Multilingual Plane, so one code may become two UTF-16 units.
enum class SymbolFontKind : std::uint8_t { None, Symbol, Wingdings, Wingdings2, Wingdings3, Webdings, Dingbats };

// Which of those fonts the name is (ignoring case); None for any other font.
SymbolFontKind SymbolFontOf(const QString &name);

// What stands for a code where the font shows a sign that has no Unicode character, or no sign at all: a
// visible mark, never the letter that shares the code.
constexpr char32_t SymbolSubstitute = 0xFFFD;

// The Unicode character the font shows for one UTF-16 unit of its text; units outside its codes are
// returned as they are, and so are the control codes 0x7F..0x9F, which show nothing.
char32_t SymbolFontCharacter(SymbolFontKind font, char16_t unit);

// Text of the font with every unit mapped; a picture beyond the Basic Multilingual Plane takes two units.
QString SymbolFontText(SymbolFontKind font, QStringView text);

// Text of one of those fonts as the font found for its name draws it. A sign is drawn as its Unicode
// character where that font, or a font standing in for it, has the character. Where none has it and the
// font found is itself a font of symbols holding the sign's code, as a look-alike of the named font does
// (its codes 0x20..0xFF show the signs, and no other font completes it), the code is drawn. Any other sign
// becomes its lookalike, where there is one. Text of any other font (kind None) is drawn as it is, except
// that a private code of "Symbol" (U+F020..U+F0FF) that the font has no sign for is drawn as "Symbol" draws
// it.
class SymbolFontDrawing
{
public:
    SymbolFontDrawing(SymbolFontKind kind, const QFont &font);

    // The characters to draw for text of the font.
    QString Text(QStringView text) const;

private:
    char32_t Drawn(char16_t unit) const;

    SymbolFontKind FKind;
    QFontMetricsF FMetrics;
    // The font found for the name, where it is a font of symbols.
    std::optional<QRawFont> FSymbolFace;
};

// A very like sign that the common fonts have, for a sign of those fonts that they lack; the sign itself
// where there is none.
char32_t SymbolLookalike(char32_t shown);

} // namespace bv::platform
