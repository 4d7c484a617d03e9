#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QStyle;

// Themes by name: each name stands for a style that the application can be switched to. The kit's
// own "NoltGray" theme is registered from the start; the program selects it before its main window
// is first shown.
namespace kit {

class EKitThemeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Creates a theme's style on top of base (null: the platform's default style). The new style
// takes base over.
using TKitThemeFactory = std::function<QStyle *(QStyle *base)>;

// Registers a theme. Throws EKitThemeError "Cannot register theme" for an empty name or factory
// and "Theme <name> is already registered" for a name that is taken.
void KitRegisterTheme(const QString &name, TKitThemeFactory factory);
bool KitIsThemeRegistered(const QString &name);
// The registered names in registration order.
QStringList KitThemeNames();

// A new style of the named theme on top of base. Throws EKitThemeError "Unknown theme <name>"
// for a name that is not registered; base then stays with the caller.
QStyle *KitCreateTheme(const QString &name, QStyle *base = nullptr);
// Creates the named theme's style and installs it on the application (which takes it over);
// throws like KitCreateTheme and then leaves the application's style unchanged. Without a base,
// the theme goes on top of the kit's painting inside stock controls (KitStyle), so buttons, check
// boxes, group boxes and trees of every window follow the palette too.
void KitSelectTheme(const QString &name, QStyle *base = nullptr);
// The name of the theme selected last; empty while none was.
QString KitCurrentThemeName();

// Repaints every window of the application in the palette as it stands. Call it after the kit
// palette changed (KitChangeBaseColor re-colours the main form only): floating toolbars and open
// popups are windows of their own.
void KitRefreshTheme();

} // namespace kit
