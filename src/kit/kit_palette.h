#pragma once

#include "base/color.h"

#include <array>

// The kit's process-wide table of 32 colours, derived from one base colour. Every kit control
// paints from it; the application chooses the base colour.
namespace kit {

using bv::TColor;

// Slot numbers of the palette, in table order.
enum TKitColor : int {
    kcBtnFace,
    kcBtnFaceDark,
    kcBtnHighlight,
    kcBtnShadow,
    kc3DShadow,
    kc3DDkShadow,
    kc3DLight,
    kcMenu,
    kcMenuText,
    kcHighlightText,
    kcHighlight,
    kcScrollBar,
    kcBackground,
    kcActiveCaption,
    kcInactiveCaption,
    kcWindow,
    kcWindowFrame,
    kcWindowText,
    kcCaptionText,
    kcActiveBorder,
    kcInactiveBorder,
    kcAppWorkSpace,
    kcGrayText,
    kcBtnText,
    kcInactiveCaptionText,
    kcInfoText,
    kcInfoBk,
    kcHotLight,
    kcGradientActiveCaption,
    kcGradientInactiveCaption,
    kcMenuHighlight,
    kcMenuBar,
    KitColorCount
};

using TKitPalette = std::array<TColor, KitColorCount>;

// Windows style: exactly the system button face. Any other base, even one with the same RGB
// value, switches the kit to its own palette drawing.
constexpr TColor KitWindowsStyle = bv::clBtnFace;
// The program's default blue, RGB (214, 230, 245).
constexpr TColor KitDefaultBlue = 0xF5E6D6;

// The palette as it stands (the start-up table until a base colour is set).
const TKitPalette &KitPalette();
TColor KitColor(TKitColor slot);
bool KitIsWindowsStyle();

// Stores base in slot 0 and derives the other 31 slots. Repaints nothing.
void KitSetBaseColor(TColor base);
// Back to the start-up table: every slot its system colour.
void KitResetPalette();

// The table that KitSetBaseColor would store, without storing it.
TKitPalette KitDerivePalette(TColor base);
// The start-up table.
TKitPalette KitStartupPalette();

// The slot's name as the painting code calls it ("BtnFace", "3DDkShadow" ...).
const char *KitColorName(TKitColor slot);

} // namespace kit
