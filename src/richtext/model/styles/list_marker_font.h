#pragma once

#include "base/color.h"

#include <QString>
#include <cstdint>

namespace dv {

// Members of a font's style set; TFontStyles holds member n at bit n.
enum TFontStyle : uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = uint8_t;
// The pitch a font asks for.
enum TFontPitch : uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

// The font of the text markers of a list level (bullets and numbers). Its size is kept as a pixel height;
// Size converts through PixelsPerInch as the point size of a screen font. A new font is Arial, 8 points.
class TDVMarkerFont
{
public:
    static constexpr int32_t DefaultSize = 8;

    TDVMarkerFont();

    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    // Pixels; negative for the character height without the internal leading.
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t value) { FHeight = value; }
    // Points: -Height * 72 / PixelsPerInch, rounded.
    int32_t Size() const;
    void SetSize(int32_t points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value) { FStyle = value; }
    bv::TColor Color() const { return FColor; }
    void SetColor(bv::TColor value) { FColor = value; }
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t value) { FCharset = value; }
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value) { FPitch = value; }
    int32_t PixelsPerInch() const { return FPixelsPerInch; }

    void Assign(const TDVMarkerFont &source);

private:
    QString FName;
    int32_t FPixelsPerInch;
    int32_t FHeight = 0;
    TFontStyles FStyle = 0;
    bv::TColor FColor = bv::clWindowText;
    uint8_t FCharset = 1;
    TFontPitch FPitch = fpDefault;
};

// Size 8, colour clWindowText, charset 1, no style and the name Arial in any case.
bool IsDefaultMarkerFont(const TDVMarkerFont &font);
// Equal Height, Style, colour and charset, and names equal ignoring case.
bool SameMarkerFont(const TDVMarkerFont &a, const TDVMarkerFont &b);

} // namespace dv
