/*
 * Works on the red, green and blue bytes of colours that ColorToRGB has resolved first. The
 * readable text colour rests on the contrast ratio, which in turn rests on relative luminance; the
 * other routines are plain integer sums on the bytes.
 */
#include "kit/color_math.h"

#include "platform/sys_color.h"

#include <algorithm>
#include <cmath>

namespace kit {

using namespace bv;

namespace {

int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
}

// Undoes the sRGB gamma curve, since luminance weights apply to linear light: a straight line for
// very dark values, a power curve above.
double Linear(int byte)
{
    const double c = byte / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TColor color)
{
    const TColor rgb = platform::ColorToRGB(color);
    return 0.2126 * Linear(GetRValue(rgb)) + 0.7152 * Linear(GetGValue(rgb)) + 0.0722 * Linear(GetBValue(rgb));
}

} // namespace

TColor ShiftColor(TColor color, int amount)
{
    const TColor rgb = platform::ColorToRGB(color);
    return RGBColor(ClampByte(GetRValue(rgb) + amount), ClampByte(GetGValue(rgb) + amount),
                    ClampByte(GetBValue(rgb) + amount));
}

TColor BlendColors(TColor a, TColor b, int weight)
{
    const TColor ra = platform::ColorToRGB(a);
    const TColor rb = platform::ColorToRGB(b);
    const int w = ClampByte(weight);
    // Dividing by 256 while the weights add up to 255 rounds slightly down: white blended with
    // white gives 255 * 255 / 256 = 254.
    auto mix = [w](int x, int y) { return (w * x + (255 - w) * y) / 256; };
    return RGBColor(mix(GetRValue(ra), GetRValue(rb)), mix(GetGValue(ra), GetGValue(rb)),
                    mix(GetBValue(ra), GetBValue(rb)));
}

int KitColorLightness(TColor color)
{
    const TColor rgb = platform::ColorToRGB(color);
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

int ColorIntensity(TColor color)
{
    const TColor rgb = platform::ColorToRGB(color);
    // The weights add up to 256, so white gives exactly 255.
    return (76 * GetRValue(rgb) + 150 * GetGValue(rgb) + 30 * GetBValue(rgb)) / 256;
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableTextColor(TColor preferred, TColor background)
{
    if (ContrastRatio(preferred, background) >= ReadableContrast)
        return preferred;
    const TColor black = RGBColor(0, 0, 0);
    const TColor white = RGBColor(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

} // namespace kit
