/*
 * Holds the process-wide colour table and computes it from one base colour. KitDerivePalette
 * starts from the system colours, overwrites slots with shifted copies of the base and returns the
 * table by value; KitSetBaseColor puts that result in gPalette, which KitColor and
 * KitIsWindowsStyle read. Storing a table tells no window about it, so the caller has to refresh
 * what is already painted.
 */
#include "kit/kit_palette.h"

#include "kit/color_math.h"

#include <cstddef>

namespace kit {

using namespace bv;

namespace {

// The system colour every slot takes at start-up, which is also its Windows-style value
// except for the two slots computed from them.
constexpr std::array<int, KitColorCount> kSystemIndexOfSlot = {
    COLOR_BTNFACE,
    COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT,
    COLOR_BTNSHADOW,
    COLOR_BTNSHADOW,
    COLOR_3DDKSHADOW,
    COLOR_3DLIGHT,
    COLOR_MENU,
    COLOR_MENUTEXT,
    COLOR_HIGHLIGHTTEXT,
    COLOR_HIGHLIGHT,
    COLOR_SCROLLBAR,
    COLOR_BACKGROUND,
    COLOR_ACTIVECAPTION,
    COLOR_INACTIVECAPTION,
    COLOR_WINDOW,
    COLOR_WINDOWFRAME,
    COLOR_WINDOWTEXT,
    COLOR_CAPTIONTEXT,
    COLOR_ACTIVEBORDER,
    COLOR_INACTIVEBORDER,
    COLOR_APPWORKSPACE,
    COLOR_GRAYTEXT,
    COLOR_BTNTEXT,
    COLOR_INACTIVECAPTIONTEXT,
    COLOR_INFOTEXT,
    COLOR_INFOBK,
    COLOR_HOTLIGHT,
    COLOR_GRADIENTACTIVECAPTION,
    COLOR_GRADIENTINACTIVECAPTION,
    COLOR_MENUHILIGHT,
    COLOR_MENUBAR,
};

// Entry i names slot i, so the order must match TKitColor, as in kSystemIndexOfSlot. A list that
// is too short still compiles and leaves null pointers at its end.
constexpr std::array<const char *, KitColorCount> kSlotNames = {
    "BtnFace",
    "BtnFaceDark",
    "BtnHighlight",
    "BtnShadow",
    "3DShadow",
    "3DDkShadow",
    "3DLight",
    "Menu",
    "MenuText",
    "HighlightText",
    "Highlight",
    "ScrollBar",
    "Background",
    "ActiveCaption",
    "InactiveCaption",
    "Window",
    "WindowFrame",
    "WindowText",
    "CaptionText",
    "ActiveBorder",
    "InactiveBorder",
    "AppWorkSpace",
    "GrayText",
    "BtnText",
    "InactiveCaptionText",
    "InfoText",
    "InfoBk",
    "HotLight",
    "GradientActiveCaption",
    "GradientInactiveCaption",
    "MenuHighlight",
    "MenuBar",
};

constexpr TKitPalette StartupTable()
{
    TKitPalette table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = SystemColor(kSystemIndexOfSlot[i]);
    return table;
}

// A light base gets dark text on near-white windows; a dark base the reverse.
constexpr int kLightBaseThreshold = 100;

// The initialiser is a constant expression, so the table is filled before dynamic initialisers in
// other source files can read it.
TKitPalette gPalette = StartupTable();

} // namespace

const TKitPalette &KitPalette()
{
    return gPalette;
}

TColor KitColor(TKitColor slot)
{
    // The slot serves as an unchecked index: KitColorCount has the same enum type but lies one
    // past the last entry.
    return gPalette[static_cast<std::size_t>(slot)];
}

bool KitIsWindowsStyle()
{
    return gPalette[kcBtnFace] == KitWindowsStyle;
}

TKitPalette KitStartupPalette()
{
    return StartupTable();
}

TKitPalette KitDerivePalette(TColor base)
{
    // Slots that are not assigned below, such as kcActiveCaption and kcInfoBk, keep their system
    // colour under every base.
    TKitPalette p = StartupTable();
    p[kcBtnFace] = base;
    if (base == KitWindowsStyle) {
        // The system colours stand, except two slots frozen from them now.
        p[kcBtnFaceDark] = ShiftColor(clBtnFace, -16);
        p[kcGrayText] = ShiftColor(clMenuText, 100);
        return p;
    }
    p[kc3DDkShadow] = ShiftColor(base, -64);
    p[kc3DLight] = ShiftColor(base, 48);
    p[kcBtnFaceDark] = ShiftColor(base, -32);
    p[kcBtnHighlight] = ShiftColor(base, 32);
    p[kcBtnShadow] = ShiftColor(base, -48);
    // This copy and the one for kcBackground need kcBtnShadow to be final, so they stay below its
    // assignment.
    p[kc3DShadow] = p[kcBtnShadow];
    p[kcMenu] = base;
    p[kcScrollBar] = base;
    p[kcBackground] = p[kcBtnShadow];
    // The limit itself counts as light: a lightness of 100 takes this branch, 99 the other.
    if (KitColorLightness(base) >= kLightBaseThreshold) {
        p[kcWindow] = ShiftColor(base, 200);
        p[kcWindowText] = ShiftColor(base, -200);
        p[kcHighlightText] = ShiftColor(base, 200);
        p[kcHighlight] = ShiftColor(base, -100);
        p[kcMenuText] = ShiftColor(base, -200);
        // Shifts back from the menu text stored just above, so the order matters: text at -200
        // moves by +100 towards the base. The dark branch mirrors this with +200 and -100.
        p[kcGrayText] = ShiftColor(p[kcMenuText], 100);
    } else {
        p[kcWindow] = ShiftColor(base, 32);
        p[kcWindowText] = ShiftColor(base, 200);
        p[kcHighlightText] = ShiftColor(base, -200);
        p[kcHighlight] = ShiftColor(base, 100);
        p[kcMenuText] = ShiftColor(base, 200);
        p[kcGrayText] = ShiftColor(p[kcMenuText], -100);
    }
    // Waits until after the branches, since each of them sets its own kcWindowText.
    p[kcBtnText] = p[kcWindowText];
    return p;
}

void KitSetBaseColor(TColor base)
{
    gPalette = KitDerivePalette(base);
}

void KitResetPalette()
{
    gPalette = StartupTable();
}

const char *KitColorName(TKitColor slot)
{
    return kSlotNames[static_cast<std::size_t>(slot)];
}

} // namespace kit
