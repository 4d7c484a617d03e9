/*
 * Ties the visibility, width and order of the header's sections to checkable menu entries and to a
 * storable layout. The header itself holds visibility and order; FWidths adds the widths, which
 * the header gives as 0 for hidden columns. A menu choice goes through SetVisible to the header,
 * and SyncEntries then copies the header's state to the entries in every menu. Apply and Layouts
 * convert between the header and the stored form.
 */
#include "app/ui/item_list_column_chooser.h"

#include "app/core/item_list_columns.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

namespace bv {

TItemListColumnChooser::TItemListColumnChooser(QHeaderView *header, QWidget *menuParent)
    : QObject(header), FHeader(header), FHeaderMenu(new QMenu(menuParent))
{
    FHeaderMenu->setObjectName(QStringLiteral("HeaderPopupMenu"));
    AddEntries(FHeaderMenu);
    FHeaderMenu->addSeparator();
    FHeaderMenu->addAction(QStringLiteral("Cancel"));
    for (int column = 0; column < ItemListColumnCount; ++column)
        FWidths[size_t(column)] = FHeader->sectionSize(column);
    // Remember the width of a column while it is shown, for when it is hidden.
    connect(FHeader, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Hiding a section reports size 0; skipping it keeps the last shown width.
        if (column >= 0 && column < ItemListColumnCount && size > 0)
            FWidths[size_t(column)] = size;
    });
}

void TItemListColumnChooser::AddEntries(QMenu *menu)
{
    for (int column = 0; column < ItemListColumnCount; ++column)
        AddEntry(menu, column);
}

QAction *TItemListColumnChooser::AddEntry(QMenu *menu, int column)
{
    QAction *action = menu->addAction(ItemListColumnCaption(column));
    action->setData(column);
    action->setCheckable(true);
    action->setChecked(IsVisible(column));
    // The type column is always shown: its entry is there but hidden.
    action->setVisible(column != icType);
    // The triggered signal comes from a user's choice, not from setChecked, so SyncEntries can set
    // check marks without calling back here.
    connect(action, &QAction::triggered, this, [this, column](bool checked) {
        if (column != icType)
            SetVisible(column, checked);
    });
    // An entry dies with its menu; the QPointer then turns null and SyncEntries passes over it.
    FEntries[size_t(column)].push_back(action);
    return action;
}

bool TItemListColumnChooser::IsVisible(int column) const
{
    return !FHeader->isSectionHidden(column);
}

void TItemListColumnChooser::SetVisible(int column, bool visible)
{
    if (column < 0 || column >= ItemListColumnCount)
        return;
    FHeader->setSectionHidden(column, !visible);
    SyncEntries();
}

void TItemListColumnChooser::SyncEntries()
{
    for (int column = 0; column < ItemListColumnCount; ++column) {
        for (const QPointer<QAction> &action : FEntries[size_t(column)]) {
            if (action)
                action->setChecked(IsVisible(column));
        }
    }
}

void TItemListColumnChooser::Apply(const TColumnLayouts &layouts)
{
    for (int column = 0; column < ItemListColumnCount; ++column) {
        const TColumnLayout &layout = layouts[size_t(column)];
        if (layout.Width > 0) {
            // Stored here too, because resizing a hidden section sends no sectionResized.
            FWidths[size_t(column)] = layout.Width;
            FHeader->resizeSection(column, layout.Width);
        }
    }
    // Positions 0, 1, 1, 3, 4 leave place 2 unmarked, so the header keeps its present order.
    std::array<bool, ItemListColumnCount> placed{};
    for (const TColumnLayout &layout : layouts) {
        if (layout.Position >= 0 && layout.Position < ItemListColumnCount)
            placed[size_t(layout.Position)] = true;
    }
    if (std::all_of(placed.begin(), placed.end(), [](bool p) { return p; })) {
        // Places are filled from the left. A move into place 2 shifts sections from 2 onwards, so
        // places 0 and 1 stay settled.
        for (int place = 0; place < ItemListColumnCount; ++place) {
            for (int column = 0; column < ItemListColumnCount; ++column) {
                if (layouts[size_t(column)].Position == place)
                    FHeader->moveSection(FHeader->visualIndex(column), place);
            }
        }
    }
    // The header is set directly, so that the entries are synced once at the end and not per
    // column.
    for (int column = 0; column < ItemListColumnCount; ++column)
        FHeader->setSectionHidden(column, !layouts[size_t(column)].Visible);
    SyncEntries();
}

TColumnLayouts TItemListColumnChooser::Layouts() const
{
    TColumnLayouts layouts;
    for (int column = 0; column < ItemListColumnCount; ++column)
        layouts[size_t(column)] = {FWidths[size_t(column)], FHeader->visualIndex(column), IsVisible(column)};
    return layouts;
}

} // namespace bv
