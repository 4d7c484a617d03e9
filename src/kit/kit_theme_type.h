#pragma once

#include <QString>

// Which look the kit's buttons, check boxes and radio buttons take: the stock look of the
// installed style, or the kit's own drawing from the palette.
namespace kit {

// The look a control asks for: none (plain, unthemed drawing), the platform's themed drawing, or
// the drawing of the toolbar theme in use.
enum TSpTBXThemeType : int { thtNone, thtWindows, thtTBX };

// The look actually drawn for a requested one under the named toolbar theme:
// - "Default" turns the toolbar theme's look into the platform's;
// - "NoltGray" does the same while the palette is in Windows style, and otherwise turns the
//   platform's look into its own;
// - the platform's look becomes the plain one when the platform draws no themes.
TSpTBXThemeType KitResolveThemeType(TSpTBXThemeType requested, const QString &themeName, bool windowsStyle,
                                    bool visualStyles = true);

// The toolbar theme the kit's controls follow: the one selected last, or "NoltGray" while none
// was selected (the program always runs in it).
QString KitControlThemeName();

// True when button faces, check boxes and radio buttons take the kit's drawing: the "NoltGray"
// theme with a palette that is not in Windows style.
bool KitPaintsControls();

} // namespace kit
