#pragma once

#include "base/color.h"

#include <QString>
#include <cstdint>

namespace bv::platform {

// Font styles as the one-byte set the stored styles use: member n at bit n.
using TFontStyles = std::uint8_t;
constexpr TFontStyles fsBold = 0x01;
constexpr TFontStyles fsItalic = 0x02;
constexpr TFontStyles fsUnderline = 0x04;
constexpr TFontStyles fsStrikeOut = 0x08;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

constexpr std::uint8_t DEFAULT_CHARSET = 1;

// A canvas font, described as a logical font is: sizes are device pixels, never points.
//
// Height follows the logical-font rule: below 0 it is the character (em) height, above 0 the cell
// height (ascent + descent), 0 a default of 12 pixels em. Width 0 keeps the face's own proportions;
// another value is the wanted average character width, the glyphs being stretched to it.
// PixelsPerInch only converts Size (points) to and from Height, as the class library's font does.
struct TFont
{
    QString Name = QStringLiteral("DejaVu Sans");
    int Height = -11; // 8 points at 96 pixels per inch
    int Width = 0;
    TFontStyles Style = 0;
    std::uint8_t Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = TFontPitch::fpDefault;
    TColor Color = clWindowText;
    int PixelsPerInch = 96;

    // Size in points: -MulDiv(Height, 72, PixelsPerInch); setting it sets Height = -MulDiv(Size, PPI, 72).
    int Size() const;
    void SetSize(int points);

    bool operator==(const TFont &) const = default;
};

constexpr int DefaultFontEmHeight = 12;

// The em height in pixels that Height asks for when it is not a cell height (Height <= 0).
int EmHeightOf(const TFont &font);

// Metrics of the selected font, with the device context's field names and meanings (whole pixels).
struct TTextMetric
{
    int tmHeight = 0; // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0; // tmHeight minus the em height
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 400;
    int tmOverhang = 0;
    bool tmItalic = false;
    bool tmUnderlined = false;
    bool tmStruckOut = false;
    std::uint8_t tmCharSet = DEFAULT_CHARSET;
};

// The outline metrics the text drawing reads: positions are measured upward from the baseline, so an
// underline below the baseline has a negative position.
struct TOutlineTextMetric
{
    int otmsUnderscoreSize = 0;
    int otmsUnderscorePosition = 0;
    int otmsStrikeoutSize = 0;
    int otmsStrikeoutPosition = 0;
};

} // namespace bv::platform
