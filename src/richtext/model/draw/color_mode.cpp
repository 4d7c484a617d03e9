/*
 * Turns colours into what a screen, printer, grey-scale or black-and-white target can use. System
 * colours are replaced by fixed paper colours before greying, so printed greys for those do not
 * depend on the desktop theme.
 */
#include "richtext/model/draw/color_mode.h"

#include "base/delphi_math.h"
#include "platform/sys_color.h"

#include <algorithm>

namespace dv {

int ColorToGrayLevel(bv::TColor color)
{
    const bv::TColor rgb = bv::platform::ColorToRGB(color);
    // The weights add up to 1, so white gives 255 and pure green 0.59 * 255 = 150.45, rounded to
    // 150.
    return bv::Round(0.3 * bv::GetRValue(rgb) + 0.59 * bv::GetGValue(rgb) + 0.11 * bv::GetBValue(rgb));
}

bv::TColor ColorToGray(bv::TColor color)
{
    if (color == bv::clNone)
        return bv::clNone;
    const int level = std::min(ColorToGrayLevel(color), 255);
    return bv::RGBColor(level, level, level);
}

bv::TColor PrinterSystemColor(bv::TColor color)
{
    switch (color) {
    case bv::clScrollBar:
    case bv::clBtnFace:
        return 0xC0C0C0;
    case bv::clWindow:
    case bv::clBtnHighlight:
        return 0xFFFFFF;
    case bv::clWindowText:
        return 0;
    case bv::clBtnShadow:
        return 0x808080;
    default:
        return color;
    }
}

bv::TColor ColorForColorMode(bv::TColor color, TDVColorMode mode)
{
    if (color == bv::clNone)
        return bv::clNone;
    switch (mode) {
    case dvcmColor:
        return color;
    case dvcmPrinterColor:
        return PrinterSystemColor(color);
    case dvcmGrayScale:
        return ColorToGray(PrinterSystemColor(color));
    case dvcmBlackAndWhite:
    case dvcmBlackOnWhite:
        // The unresolved value is compared, so clWindow turns black here although the printer
        // modes make it white.
        return color == bv::clWhite ? bv::clWhite : bv::clBlack;
    }
    return color;
}

bv::TColor BackColorForColorMode(bv::TColor color, TDVColorMode mode)
{
    // This test comes first, so even clNone becomes white in these modes.
    if (mode == dvcmBlackAndWhite || mode == dvcmBlackOnWhite)
        return bv::clWhite;
    return ColorForColorMode(color, mode);
}

} // namespace dv
