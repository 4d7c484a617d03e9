/*
 * Keeps the list of themes by name and switches the application between them. Built-in and later
 * themes pass the same checks in AddTheme. KitSelectTheme looks the name up, lets the factory
 * build the style, installs it and only then records the name.
 */
#include "kit/kit_theme_registry.h"

#include "kit/kit_style.h"
#include "kit/noltgray_style.h"

#include <QApplication>
#include <QWidget>
#include <utility>
#include <vector>

namespace kit {

namespace {

struct TThemeEntry
{
    QString name;
    TKitThemeFactory factory;
};

// Declared ahead because the initialiser in Registry calls it.
void AddTheme(std::vector<TThemeEntry> &themes, const QString &name, TKitThemeFactory factory);

// The registered themes. The kit's own theme is registered as the registry is first used (the
// start of the program), with the checks every registration passes.
std::vector<TThemeEntry> &Registry()
{
    static std::vector<TThemeEntry> themes = [] {
        // Filled as a local list: calling Registry() here would re-enter the initialisation of its
        // own static.
        std::vector<TThemeEntry> initial;
        AddTheme(initial, QString::fromLatin1(NoltGrayStyle::ThemeName),
                 [](QStyle *base) { return new NoltGrayStyle(base); });
        return initial;
    }();
    return themes;
}

QString &CurrentName()
{
    static QString name;
    return name;
}

// Matches the exact name, case included. The pointer leads into the vector, so it is good only
// until the next registration, which may move the entries.
const TThemeEntry *FindIn(const std::vector<TThemeEntry> &themes, const QString &name)
{
    for (const TThemeEntry &entry : themes)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const TThemeEntry *Find(const QString &name)
{
    return FindIn(Registry(), name);
}

void AddTheme(std::vector<TThemeEntry> &themes, const QString &name, TKitThemeFactory factory)
{
    // An empty std::function is refused here, as calling it later in KitCreateTheme would throw
    // std::bad_function_call.
    if (name.isEmpty() || !factory)
        throw EKitThemeError("Cannot register theme");
    if (FindIn(themes, name))
        throw EKitThemeError(QStringLiteral("Theme %1 is already registered").arg(name).toStdString());
    themes.push_back({name, std::move(factory)});
}

} // namespace

void KitRegisterTheme(const QString &name, TKitThemeFactory factory)
{
    AddTheme(Registry(), name, std::move(factory));
}

bool KitIsThemeRegistered(const QString &name)
{
    return Find(name) != nullptr;
}

QStringList KitThemeNames()
{
    QStringList names;
    for (const TThemeEntry &entry : Registry())
        names << entry.name;
    return names;
}

QStyle *KitCreateTheme(const QString &name, QStyle *base)
{
    const TThemeEntry *entry = Find(name);
    if (!entry)
        throw EKitThemeError(QStringLiteral("Unknown theme %1").arg(name).toStdString());
    return entry->factory(base);
}

void KitSelectTheme(const QString &name, QStyle *base)
{
    // An unknown name throws before anything is created; a given base then stays with the caller.
    if (!base && KitIsThemeRegistered(name))
        base = new KitStyle;
    QApplication::setStyle(KitCreateTheme(name, base));
    // Reached only once the style was created, so a failed selection keeps the earlier name.
    CurrentName() = name;
}

QString KitCurrentThemeName()
{
    return CurrentName();
}

void KitRefreshTheme()
{
    // Hidden windows are skipped because they paint themselves when shown.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

} // namespace kit
