/*
 * Translates between a QToolBar's actions and the plain item list that the layout functions work
 * on. Items() takes a snapshot in which Handle is the action's index; a layout function rearranges
 * that snapshot, and SetItems rebuilds the toolbar from it. ApplyOptions follows, because the
 * rebuild creates new button widgets. The QAction objects outlive the rebuilds, which is what lets
 * CaptureState and RestoreState put an earlier arrangement back.
 */
#include "app/ui/toolbar_customizer.h"

#include "platform/registry.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

namespace bv {

namespace {

// Separators are tested first, then embedded controls; what remains counts as a button and takes
// part in layouts.
TToolbarItemKind KindOf(const QAction *action)
{
    if (action->isSeparator())
        return TToolbarItemKind::Separator;
    if (qobject_cast<const QWidgetAction *>(action))
        return TToolbarItemKind::Other;
    return TToolbarItemKind::Button;
}

} // namespace

void TToolbarCustomizer::InitToolbarCustomizer(QToolBar *toolbar, platform::Registry &registry, const QString &key)
{
    FToolbar = toolbar;
    FRegistry = &registry;
    FKey = key;
    // Separators collected under an earlier binding belong to that toolbar's layouts and are not
    // carried over.
    FSeparators.clear();
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    LoadToolbarLayout({0, 0});
}

QToolBar *TToolbarCustomizer::Toolbar() const
{
    return FToolbar;
}

TToolbarItems TToolbarCustomizer::Items() const
{
    TToolbarItems items;
    if (!FToolbar)
        return items;
    const QList<QAction *> actions = FToolbar->actions();
    for (int i = 0; i < actions.size(); ++i) {
        const QAction *action = actions[i];
        // An item is pushed for each action, hidden ones included, so an item's position and its
        // Handle both match the action list until the toolbar is next changed.
        items.push_back({action->objectName(), KindOf(action), action->text(), action->isVisible(), i});
    }
    return items;
}

QIcon TToolbarCustomizer::ButtonIcon(const QString &caption) const
{
    const TToolbarItems items = Items();
    const int index = FindToolbarItem(items, caption);
    // The item index can be used on the action list directly because Items() keeps the same order.
    // The separator caption gets a null icon, as it stands for no particular button.
    return index < 0 || caption == ToolbarSeparatorText() ? QIcon() : FToolbar->actions()[index]->icon();
}

void TToolbarCustomizer::ApplyToolbarLayout(const QStringList &buttons, const TToolbarOptions &options)
{
    if (!FToolbar)
        return;
    TToolbarItems items = Items();
    // The bv:: prefix is needed: the member function of the same name would otherwise hide the
    // free one.
    bv::ApplyToolbarLayout(items, buttons);
    SetItems(items);
    ApplyOptions(options);
}

bool TToolbarCustomizer::SaveToolbarLayout(const TToolbarOptions &options)
{
    // What is stored is the toolbar as it stands, so a new layout must be applied before it is
    // saved. An unbound customizer gives false.
    return FToolbar && FRegistry && bv::SaveToolbarLayout(*FRegistry, FKey, Items(), options);
}

QString TToolbarCustomizer::SaveError() const
{
    if (FRegistry && !FRegistry->LastError().isEmpty())
        return FRegistry->LastError();
    // Used when nothing is bound or the registry gives no reason.
    return QStringLiteral("The settings could not be saved.");
}

TToolbarOptions TToolbarCustomizer::LoadToolbarLayout(TToolbarOptions start)
{
    if (!FToolbar || !FRegistry)
        return start;
    TToolbarItems items = Items();
    bv::LoadToolbarLayout(*FRegistry, FKey, items, start);
    SetItems(items);
    ApplyOptions(start);
    return start;
}

TToolbarOptions TToolbarCustomizer::ReadToolbarOptions() const
{
    return FRegistry ? bv::ReadToolbarOptions(*FRegistry, FKey) : TToolbarOptions();
}

TToolbarState TToolbarCustomizer::CaptureState() const
{
    TToolbarState state;
    if (!FToolbar)
        return state;
    for (QAction *action : FToolbar->actions()) {
        state.Actions << action;
        state.Visible << action->isVisible();
        state.Names << action->objectName();
    }
    state.Style = FToolbar->toolButtonStyle();
    state.IconSize = FToolbar->iconSize();
    return state;
}

void TToolbarCustomizer::RestoreState(const TToolbarState &state)
{
    if (!FToolbar)
        return;
    // clear() detaches the actions without deleting them, so they can be added again in the
    // captured order.
    FToolbar->clear();
    for (int i = 0; i < state.Actions.size(); ++i) {
        QAction *action = state.Actions[i];
        // The captured pointers are QPointers; an action deleted since then reads as null and is
        // left out.
        if (!action)
            continue;
        // Names and visibility are put back as well, because SetItems changes both on the very
        // same action objects.
        action->setObjectName(state.Names[i]);
        action->setVisible(state.Visible[i]);
        FToolbar->addAction(action);
    }
    FToolbar->setToolButtonStyle(state.Style);
    FToolbar->setIconSize(state.IconSize);
    UpdateButtonWidths();
}

void TToolbarCustomizer::SetItems(const TToolbarItems &items)
{
    // This copy must be taken before clear(): the handles are indexes into it.
    const QList<QAction *> actions = FToolbar->actions();
    // Separators now on the toolbar join the pool before it is emptied, so later layouts can reuse
    // them and a captured state keeps its actions.
    for (QAction *action : actions)
        if (action->isSeparator() && !FSeparators.contains(action))
            FSeparators << action;
    FToolbar->clear();
    int separators = 0;
    for (const TToolbarItem &item : items) {
        // A negative handle marks an item without an action of its own. The first such item takes
        // pool entry 0, the next entry 1, and each is given its item's name.
        QAction *action = item.Handle >= 0 ? actions[item.Handle] : FreeSeparator(separators++);
        if (item.Handle < 0)
            action->setObjectName(item.Id);
        action->setVisible(item.Visible);
        FToolbar->addAction(action);
    }
}

QAction *TToolbarCustomizer::FreeSeparator(int index)
{
    // Entries whose action was deleted are dropped first, so that the index counts live
    // separators. The pool then grows as needed: index 2 with one separator left creates two more,
    // owned by the toolbar.
    FSeparators.removeAll(nullptr);
    while (FSeparators.size() <= index) {
        auto *separator = new QAction(FToolbar);
        separator->setSeparator(true);
        FSeparators << separator;
    }
    return FSeparators[index];
}

void TToolbarCustomizer::ApplyOptions(const TToolbarOptions &options)
{
    // An image style other than 0 or 1 keeps the icon size as it is, whereas a caption mode other
    // than 0 or 1 means icons without captions.
    if (options.ImageStyle == 0)
        FToolbar->setIconSize({LargeIconSize, LargeIconSize});
    else if (options.ImageStyle == 1)
        FToolbar->setIconSize({SmallIconSize, SmallIconSize});
    switch (options.CaptionMode) {
    case 0:
        FToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case 1:
        FToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    default:
        FToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    }
    UpdateButtonWidths();
}

void TToolbarCustomizer::UpdateButtonWidths()
{
    // Captions under the icons give every button one width, so that the row looks even.
    const int base =
        FToolbar->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? FToolbar->iconSize().height() + 20 : 0;
    // With captions below, large icons give 24 + 20 = 44 pixels and small ones 36, plus 5 for a
    // button with a menu. In the other styles base is 0, which lifts a minimum left by an earlier
    // style. This depends on both style and icon size, so it runs after they are set.
    for (QAction *action : FToolbar->actions()) {
        if (KindOf(action) != TToolbarItemKind::Button)
            continue;
        if (QWidget *button = FToolbar->widgetForAction(action))
            button->setMinimumWidth(action->menu() ? base + 5 : base);
    }
}

} // namespace bv
