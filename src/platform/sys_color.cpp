#include "platform/sys_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace bv::platform {

namespace {

constexpr std::array<TColor, SysColorCount> kWindowsDefaults = {
    RGBColor(212, 208, 200), // scroll bar
    RGBColor(58, 110, 165),  // desktop
    RGBColor(10, 36, 106),   // active caption
    RGBColor(128, 128, 128), // inactive caption
    RGBColor(212, 208, 200), // menu
    RGBColor(255, 255, 255), // window
    RGBColor(0, 0, 0),       // window frame
    RGBColor(0, 0, 0),       // menu text
    RGBColor(0, 0, 0),       // window text
    RGBColor(255, 255, 255), // caption text
    RGBColor(212, 208, 200), // active border
    RGBColor(212, 208, 200), // inactive border
    RGBColor(128, 128, 128), // application workspace
    RGBColor(10, 36, 106),   // highlight
    RGBColor(255, 255, 255), // highlight text
    RGBColor(212, 208, 200), // button face
    RGBColor(128, 128, 128), // button shadow
    RGBColor(128, 128, 128), // grey text
    RGBColor(0, 0, 0),       // button text
    RGBColor(212, 208, 200), // inactive caption text
    RGBColor(255, 255, 255), // button highlight
    RGBColor(64, 64, 64),    // 3D dark shadow
    RGBColor(212, 208, 200), // 3D light
    RGBColor(0, 0, 0),       // info text
    RGBColor(255, 255, 225), // info background
    RGBColor(0, 0, 0),       // (unused slot)
    RGBColor(0, 0, 128),     // hot light
    RGBColor(166, 202, 240), // gradient active caption
    RGBColor(192, 192, 192), // gradient inactive caption
    RGBColor(49, 106, 197),  // menu highlight
    RGBColor(236, 233, 216), // menu bar
};

SysColorSource gSource = SysColorSource::ApplicationPalette;

// The palette role that stands for a system colour on this desktop, where one does.
std::optional<QPalette::ColorRole> PaletteRoleOf(int index)
{
    switch (index) {
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_3DLIGHT:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
        return QPalette::Button;
    case COLOR_WINDOW:
        return QPalette::Base;
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        return QPalette::Text;
    case COLOR_BTNTEXT:
        return QPalette::ButtonText;
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return QPalette::Highlight;
    case COLOR_HIGHLIGHTTEXT:
        return QPalette::HighlightedText;
    case COLOR_BTNSHADOW:
        return QPalette::Dark;
    case COLOR_BTNHIGHLIGHT:
        return QPalette::Light;
    case COLOR_3DDKSHADOW:
        return QPalette::Shadow;
    case COLOR_INFOBK:
        return QPalette::ToolTipBase;
    case COLOR_INFOTEXT:
        return QPalette::ToolTipText;
    default:
        return std::nullopt;
    }
}

} // namespace

void SetSysColorSource(SysColorSource source) { gSource = source; }

SysColorSource GetSysColorSource() { return gSource; }

TColor DefaultSysColor(int index)
{
    if (index < 0 || index >= SysColorCount)
        return clBlack;
    return kWindowsDefaults[static_cast<size_t>(index)];
}

TColor SysColor(int index)
{
    if (index < 0 || index >= SysColorCount)
        return clBlack;
    if (gSource == SysColorSource::ApplicationPalette && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (auto role = PaletteRoleOf(index))
            return FromQColor(QGuiApplication::palette().color(QPalette::Active, *role));
        if (index == COLOR_GRAYTEXT)
            return FromQColor(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    }
    return kWindowsDefaults[static_cast<size_t>(index)];
}

TColor ColorToRGB(TColor color)
{
    if (color == clNone || color == clDefault)
        return clBlack;
    if (IsSystemColor(color))
        return SysColor(SystemColorIndexOf(color));
    return color & 0x00FFFFFF;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor &color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

} // namespace bv::platform
