#pragma once

#include "base/color.h"

// Colour arithmetic of the kit. Every routine resolves system colours to RGB first and
// gives a plain RGB value; none of them touches a widget.
namespace kit {

using bv::TColor;

// The colour shifted by amount: amount is added to each of the red, green and blue bytes,
// each result clamped to 0..255 (written c+n and c-n in the painting code).
TColor ShiftColor(TColor color, int amount);

// Per byte (weight * a + (255 - weight) * b) div 256; weight runs from 0 to 255.
TColor BlendColors(TColor a, TColor b, int weight);

// HSL lightness on a 0..255 scale: (largest byte + smallest byte) div 2.
int KitColorLightness(TColor color);

// Perceived brightness (76 R + 150 G + 30 B) div 256, used to decide between dark and light ink.
int ColorIntensity(TColor color);

// The contrast ratio of two colours by their relative luminance, from 1 (the same) to 21 (black
// on white), as readability guidelines for text measure it.
double ContrastRatio(TColor a, TColor b);

// Text of at least this contrast against its background reads comfortably.
inline constexpr double ReadableContrast = 4.5;

// The text colour for a background: preferred when it reads comfortably on it, otherwise black
// or white, whichever stands out more (one of them always does).
TColor ReadableTextColor(TColor preferred, TColor background);

} // namespace kit
