/*
 * Builds the theme drop-down and funnels its colour choices, whether fixed items, grid cells or
 * the colour dialog, through Choose. Choose applies the colour first and then tells the caller, so
 * OnThemeColorChanged already sees the new palette. The check marks are worked out afresh whenever
 * the menu is about to show.
 */
#include "app/ui/theme_color_menu.h"

#include "app/ui/theme_color.h"
#include "app/ui/theme_color_grid.h"
#include "kit/kit_palette.h"
#include "platform/dialogs.h"

#include <QWidgetAction>

namespace bv {

TThemeColorMenu::TThemeColorMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("ThemeMenu"));
    FDefaultBlue = addAction(QStringLiteral("Nolt Default Blue"), this, [this] { Choose(kit::KitDefaultBlue); });
    FDefaultBlue->setObjectName(QStringLiteral("DefaultBlueItem"));
    FWindowsStyle = addAction(QStringLiteral("Windows Style"), this, [this] { Choose(kit::KitWindowsStyle); });
    FWindowsStyle->setObjectName(QStringLiteral("WindowsStyleItem"));
    for (QAction *item : {FDefaultBlue, FWindowsStyle})
        item->setCheckable(true);
    addSeparator();

    FGrid = new TThemeColorGrid(this);
    FGrid->OnColorPicked = [this](TColor color) {
        // A click inside an embedded widget triggers no action, so the menu has to be closed by
        // hand; it goes before the windows are re-coloured.
        close();
        Choose(color);
    };
    auto *gridItem = new QWidgetAction(this);
    gridItem->setDefaultWidget(FGrid);
    addAction(gridItem);
    addSeparator();

    FOtherColor = addAction(QStringLiteral("Other Color..."), this, &TThemeColorMenu::PickOtherColor);
    FOtherColor->setObjectName(QStringLiteral("OtherColorItem"));
    addSeparator();
    // No handler is attached: triggering the item just closes the menu.
    addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("ThemeCancelItem"));

    connect(this, &QMenu::aboutToShow, this, &TThemeColorMenu::UpdateChecks);
}

void TThemeColorMenu::UpdateChecks()
{
    // Clicking a checkable item toggles its mark, even when its colour was already in force.
    // Setting both marks from the colour corrects that, and a colour from the grid or dialog that
    // equals neither clears both.
    FDefaultBlue->setChecked(ThemeColor() == kit::KitDefaultBlue);
    FWindowsStyle->setChecked(ThemeColor() == kit::KitWindowsStyle);
}

void TThemeColorMenu::Choose(TColor color)
{
    ChangeThemeColor(color);
    if (OnThemeColorChanged)
        OnThemeColorChanged();
}

void TThemeColorMenu::PickOtherColor()
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // An empty result leaves the theme as it is, and OnThemeColorChanged does not run.
    if (auto color = platform::AppDialogs().PickColor(owner, ThemeColor()))
        Choose(*color);
}

} // namespace bv
