#pragma once

#include "app/core/user_settings.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

class QAction;
class QHeaderView;
class QMenu;
class QWidget;

namespace bv {

// Shows and hides the item list's columns and keeps their layout. Every menu that offers the
// column choices ("Type", hidden, then "Description", "Username / Id", "Password", "Expiry
// date") has its check marks kept in step with the columns' visibility: the header's pop-up
// menu, which this object owns, and any menu given to AddEntries (the View menu's "Columns
// Shown").
class TItemListColumnChooser : public QObject
{
    Q_OBJECT

public:
    TItemListColumnChooser(QHeaderView *header, QWidget *menuParent);

    // The header's pop-up menu: the five choices and "Cancel".
    QMenu *HeaderMenu() const { return FHeaderMenu; }
    // Adds the five choices to menu.
    void AddEntries(QMenu *menu);
    // The entries of one column in every menu.
    const std::vector<QPointer<QAction>> &Entries(int column) const { return FEntries[size_t(column)]; }

    bool IsVisible(int column) const;
    // Shows or hides a column and checks its entries to match.
    void SetVisible(int column, bool visible);

    // Widths, places and visibility. Places that are not each of 0..4 once are ignored;
    // widths below 1 keep the width the column has.
    void Apply(const TColumnLayouts &layouts);
    // A hidden column reports the width it had when shown.
    TColumnLayouts Layouts() const;

private:
    QAction *AddEntry(QMenu *menu, int column);
    void SyncEntries();

    QHeaderView *FHeader;
    QMenu *FHeaderMenu;
    std::array<std::vector<QPointer<QAction>>, ItemListColumnCount> FEntries;
    std::array<int, ItemListColumnCount> FWidths{};
};

} // namespace bv
