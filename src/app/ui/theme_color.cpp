/*
 * Keeps no copy of the theme colour: the kit palette holds it, and ThemeColor reads it back as the
 * button-face colour. Loading and choosing both set the palette's base first and then run
 * ApplyThemeColor, which reads it again and carries it to the open windows.
 */
#include "app/ui/theme_color.h"

#include "app/core/settings_keys.h"
#include "app/core/theme_color_store.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "platform/registry.h"

#include <QApplication>
#include <QWidget>

namespace bv {

TColor ThemeColor()
{
    return kit::KitColor(kit::kcBtnFace);
}

bool SaveThemeColor(platform::Registry &registry)
{
    return WriteThemeColor(registry, ThemeColor());
}

void LoadThemeColor(const platform::Registry &registry)
{
    if (!registry.KeyExists(AppSettingsKey()))
        return;
    if (auto stored = ReadThemeColor(registry))
        kit::KitSetBaseColor(*stored);
    ApplyThemeColor(true);
}

void ApplyThemeColor(bool full)
{
    kit::KitChangeBaseColor(ThemeColor());
    if (!full)
        return;
    // Windows and dialogs take the palette; menus and tool tips follow the toolbar theme.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // The type is compared whole, so popups, whose type also contains the Qt::Window bit, do
        // not match. KitChangeBaseColor has already coloured the main form.
        if ((type == Qt::Window || type == Qt::Dialog) && widget != kit::KitMainForm())
            kit::KitApplyColorsToForm(widget);
    }
}

void ChangeThemeColor(TColor color)
{
    kit::KitSetBaseColor(color);
    ApplyThemeColor(true);
}

} // namespace bv
