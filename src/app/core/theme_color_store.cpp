#include "app/core/theme_color_store.h"

#include "app/core/settings_keys.h"
#include "platform/registry.h"

namespace bv {

namespace {

const QString kThemeColorValue = QStringLiteral("NoltBaseThemeColor");

} // namespace

const TThemeColorSet &ThemeColorSet()
{
    static const TThemeColorSet colors = {
        RGBColor(214, 230, 245), RGBColor(248, 248, 248), RGBColor(208, 197, 193), RGBColor(192, 209, 192),
        RGBColor(255, 255, 128), RGBColor(128, 255, 128), RGBColor(179, 255, 255), RGBColor(255, 193, 255),
        RGBColor(255, 206, 206), RGBColor(149, 163, 255), RGBColor(255, 165, 121), RGBColor(200, 208, 224),
        RGBColor(255, 249, 215), RGBColor(255, 235, 215), RGBColor(234, 251, 210), RGBColor(175, 224, 152),
        RGBColor(222, 226, 205), RGBColor(241, 234, 190), RGBColor(237, 240, 191), RGBColor(251, 235, 198),
        RGBColor(234, 138, 106), RGBColor(255, 234, 234), RGBColor(216, 237, 241), RGBColor(183, 222, 230),
        RGBColor(217, 227, 230), RGBColor(200, 239, 247), RGBColor(223, 251, 255), RGBColor(179, 234, 255),
        RGBColor(125, 206, 255), RGBColor(183, 211, 247), RGBColor(225, 217, 244), RGBColor(231, 194, 239),
        RGBColor(241, 221, 244), RGBColor(225, 216, 254), RGBColor(206, 255, 217), RGBColor(238, 255, 206),
    };
    return colors;
}

std::optional<TColor> ReadThemeColor(const platform::Registry &registry)
{
    return registry.ReadInteger(AppSettingsKey(), kThemeColorValue);
}

bool WriteThemeColor(platform::Registry &registry, TColor color)
{
    return registry.WriteInteger(AppSettingsKey(), kThemeColorValue, color) && registry.Flush();
}

} // namespace bv
