#pragma once

#include "app/core/toolbar_layout.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

class QAction;
class QToolBar;

namespace bv::platform {
class Registry;
}

namespace bv {

// A toolbar's exact state: its actions in order with their visibility and names, and how its
// buttons show. Taken before a layout is tried so that the toolbar can be put back.
struct TToolbarState
{
    QList<QPointer<QAction>> Actions;
    QList<bool> Visible;
    QStringList Names;
    Qt::ToolButtonStyle Style = Qt::ToolButtonTextUnderIcon;
    QSize IconSize;
};

// Binds one toolbar to a registry key and lays it out after button lists. The toolbar's
// actions are its items: separators, embedded controls (QWidgetAction) and buttons, which
// take part by their text. Hiding a button hides its action, so a toolbar that is customised
// needs actions of its own, not those of the menus.
class TToolbarCustomizer
{
public:
    // The icon sizes of image styles 0 (large) and 1 (small).
    static constexpr int LargeIconSize = 24;
    static constexpr int SmallIconSize = 16;

    // Binds the toolbar and key (the registry must outlive the binding), shows captions under
    // the icons, then brings the stored layout onto the toolbar with caption mode 0 and image
    // style 0 as starting values; a new user's toolbar stores its own layout.
    void InitToolbarCustomizer(QToolBar *toolbar, platform::Registry &registry, const QString &key);

    // The bound toolbar; null before InitToolbarCustomizer or once the toolbar is gone.
    QToolBar *Toolbar() const;
    const QString &Key() const { return FKey; }

    // The toolbar's items as they stand; each item's Handle is its index in the toolbar's
    // action list.
    TToolbarItems Items() const;
    // The icon of the button a caption names; a null icon when none does.
    QIcon ButtonIcon(const QString &caption) const;

    // Shows the buttons of the list in its order (see bv::ApplyToolbarLayout) with the options.
    void ApplyToolbarLayout(const QStringList &buttons, const TToolbarOptions &options);
    // Stores the toolbar's layout with the options; false when the registry failed.
    bool SaveToolbarLayout(const TToolbarOptions &options);
    // Why the last SaveToolbarLayout failed, as the registry says it ("The settings could not be
    // saved. ..." with the file and the system's reason).
    QString SaveError() const;
    // Brings the stored layout onto the toolbar; returns the options in force.
    TToolbarOptions LoadToolbarLayout(TToolbarOptions start);
    TToolbarOptions ReadToolbarOptions() const;

    TToolbarState CaptureState() const;
    void RestoreState(const TToolbarState &state);

private:
    void SetItems(const TToolbarItems &items);
    void ApplyOptions(const TToolbarOptions &options);
    void UpdateButtonWidths();
    QAction *FreeSeparator(int index);

    QPointer<QToolBar> FToolbar;
    platform::Registry *FRegistry = nullptr;
    QString FKey;
    // Separator actions, kept when a layout drops them so that a captured state stays whole.
    QList<QPointer<QAction>> FSeparators;
};

} // namespace bv
