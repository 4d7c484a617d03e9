/*
 * Decides whether controls take the stock look or the kit's own drawing, from the requested look,
 * the theme name and the palette's style.
 */
#include "kit/kit_theme_type.h"

#include "kit/kit_palette.h"
#include "kit/kit_theme_registry.h"
#include "kit/noltgray_style.h"

namespace kit {

namespace {

const QString &NoltGrayName()
{
    static const QString name = QString::fromLatin1(NoltGrayStyle::ThemeName);
    return name;
}

} // namespace

TSpTBXThemeType KitResolveThemeType(TSpTBXThemeType requested, const QString &themeName, bool windowsStyle,
                                    bool visualStyles)
{
    TSpTBXThemeType result = requested;
    if (requested == thtTBX && themeName == QLatin1String("Default"))
        result = thtWindows;
    else if (requested == thtTBX && themeName == NoltGrayName() && windowsStyle)
        result = thtWindows;
    else if (requested == thtWindows && themeName == NoltGrayName() && !windowsStyle)
        result = thtTBX;
    // Runs last to catch a look that has only just become thtWindows: thtTBX under "Default"
    // without visual styles ends as thtNone.
    if (result == thtWindows && !visualStyles)
        result = thtNone;
    return result;
}

QString KitControlThemeName()
{
    const QString current = KitCurrentThemeName();
    return current.isEmpty() ? NoltGrayName() : current;
}

bool KitPaintsControls()
{
    const QString theme = KitControlThemeName();
    // The name test is needed, since KitResolveThemeType leaves thtTBX unchanged for a theme it
    // does not know.
    return theme == NoltGrayName() && KitResolveThemeType(thtTBX, theme, KitIsWindowsStyle()) == thtTBX;
}

} // namespace kit
