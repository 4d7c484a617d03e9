#include "app/ui/form_placement.h"

#include "app/core/form_placement_store.h"
#include "app/core/settings_keys.h"
#include "platform/registry.h"

#include <QWidget>

namespace bv {

void LoadFormPlacement(QWidget *form, const QString &userName, const QString &subKey)
{
    if (userName.isEmpty())
        return;
    const platform::Registry &registry = platform::AppRegistry();
    const QString key = UserSettingsSubKey(userName, subKey);
    if (!registry.KeyExists(key))
        return;
    const TFormPlacement placement = ReadFormPlacement(registry, key);
    if (placement.Maximized.value_or(false)) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        return;
    }
    if (placement.Top || placement.Left)
        form->move(placement.Left.value_or(form->x()), placement.Top.value_or(form->y()));
    if (placement.Width || placement.Height)
        form->resize(placement.Width.value_or(form->width()), placement.Height.value_or(form->height()));
}

void SaveFormPlacement(const QWidget *form, const QString &userName, const QString &subKey)
{
    if (userName.isEmpty())
        return;
    platform::Registry &registry = platform::AppRegistry();
    const QString key = UserSettingsSubKey(userName, subKey);
    TFormPlacement placement;
    placement.Maximized = form->isMaximized();
    if (!form->isMaximized()) {
        placement.Top = form->y();
        placement.Left = form->x();
        placement.Width = form->width();
        placement.Height = form->height();
    }
    registry.CreateKey(key);
    WriteFormPlacement(registry, key, placement);
    registry.Flush();
}

} // namespace bv
