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

std::vector<TThemeEntry> &Registry()
{
    static std::vector<TThemeEntry> themes = {
        {QString::fromLatin1(NoltGrayStyle::ThemeName), [](QStyle *base) { return new NoltGrayStyle(base); }},
    };
    return themes;
}

QString &CurrentName()
{
    static QString name;
    return name;
}

const TThemeEntry *Find(const QString &name)
{
    for (const TThemeEntry &entry : Registry())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

void KitRegisterTheme(const QString &name, TKitThemeFactory factory)
{
    if (name.isEmpty() || !factory)
        throw EKitThemeError("Cannot register theme");
    if (Find(name))
        throw EKitThemeError(QStringLiteral("Theme %1 is already registered").arg(name).toStdString());
    Registry().push_back({name, std::move(factory)});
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
    CurrentName() = name;
}

QString KitCurrentThemeName()
{
    return CurrentName();
}

void KitRefreshTheme()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

} // namespace kit
