#include "kit/color_math.h"

#include "platform/sys_color.h"

#include <algorithm>

namespace kit {

using namespace bv;

namespace {

int ClampByte(int value)
{
    return std::clamp(value, 0, 255);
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
    return (76 * GetRValue(rgb) + 150 * GetGValue(rgb) + 30 * GetBValue(rgb)) / 256;
}

} // namespace kit
