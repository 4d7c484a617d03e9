/*
 * Answers for single cells and header sections of a tree view, which have no object of their own.
 * Nearly everything is read from the view and its model at the moment of asking; a cell keeps just
 * its persistent index and the name it last told. An interface can outlive its row, column or
 * view, so most answers check isValid first. For its row number and for selecting whole lines, a
 * cell goes through its parent to TTreeViewAccessible, so the numbering and the selection rules
 * stay in one place.
 */
#include "kit/tree_view_cells.h"

#include "kit/tree_view_accessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QWindow>

namespace kit {

QWindow *TTreeViewPart::window() const
{
    // The handle is null until the top-level widget has a native window.
    return FView != nullptr ? FView->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TTreeViewPart::parent() const
{
    // Once the view is gone FView is null, and Qt answers a null object with a null interface.
    return QAccessible::queryAccessibleInterface(FView);
}

TTreeViewCell::TTreeViewCell(QTreeView &view, const QModelIndex &index) : TTreeViewPart(view), FIndex(index) {}

bool TTreeViewCell::Renamed() const
{
    // Compares by Name, since asking text would record the new name as told and hide the change. A
    // cell that was never asked has an empty told name, so any text counts as new.
    return isValid() && Name() != FToldName;
}

void *TTreeViewCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

bool TTreeViewCell::isValid() const
{
    return FView != nullptr && FIndex.isValid();
}

TTreeViewAccessible *TTreeViewCell::Table() const
{
    // Null when the view is gone or is answered for by some other kind of interface; the callers
    // check for it.
    return dynamic_cast<TTreeViewAccessible *>(parent());
}

QString TTreeViewCell::Name() const
{
    const QString text = FIndex.data(Qt::AccessibleTextRole).toString();
    return text.isEmpty() ? FIndex.data(Qt::DisplayRole).toString() : text;
}

QString TTreeViewCell::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name:
        // The one place where the told name is set. Until the name is asked for again, a changed
        // cell goes on counting as renamed.
        FToldName = Name();
        return FToldName;
    case QAccessible::Description:
        return FIndex.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

void TTreeViewCell::setText(QAccessible::Text, const QString &text)
{
    // The kind of text is not looked at: whatever is set goes to the model as the cell's edited
    // value, if the cell is editable.
    if (isValid() && (FIndex.flags() & Qt::ItemIsEditable))
        FView->model()->setData(FIndex, text);
}

QRect TTreeViewCell::rect() const
{
    if (!isValid())
        return {};
    const QRect shown = FView->visualRect(FIndex);
    // A cell in a collapsed branch has no rectangle. Moving the null one to the screen position
    // would make it look like a place.
    if (shown.isNull())
        return {};
    // The rectangle is relative to the viewport, which starts below the header, so it is mapped
    // from there and not from the view.
    return shown.translated(FView->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TTreeViewCell::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    const QRect area(FView->mapToGlobal(QPoint(0, 0)), FView->size());
    // Covers cells that are scrolled out of the view as well as those without a rectangle, as a
    // null rectangle intersects nothing.
    state.invisible = !area.intersects(rect());
    const QItemSelectionModel *selection = FView->selectionModel();
    state.selected = selection->isSelected(FIndex);
    // The current cell is where the keys act only while the view has them.
    state.focused = selection->currentIndex() == FIndex && FView->hasFocus();
    const QVariant check = FIndex.data(Qt::CheckStateRole);
    // A partly checked cell is not reported as checked, and a cell without check data reads as
    // unchecked.
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = FIndex.flags();
    state.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    if (flags & Qt::ItemIsSelectable) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = FView->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = FView->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    state.expandable = FView->model()->hasChildren(FIndex);
    state.expanded = FView->isExpanded(FIndex);
    return state;
}

QList<QAccessibleInterface *> TTreeViewCell::columnHeaderCells() const
{
    const TTreeViewAccessible *table = Table();
    // The first children of the table are the headers, so a column number is also its header's
    // child index. An index that is gone has column -1 and yields no header.
    QAccessibleInterface *header = table != nullptr ? table->child(FIndex.column()) : nullptr;
    return header != nullptr ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

int TTreeViewCell::rowIndex() const
{
    const TTreeViewAccessible *table = Table();
    return table != nullptr ? table->RowOf(FIndex) : -1;
}

bool TTreeViewCell::isSelected() const
{
    return isValid() && FView->selectionModel()->isSelected(FIndex);
}

void TTreeViewCell::doAction(const QString &actionName)
{
    if (actionName != toggleAction() || !isValid() || FView->selectionMode() == QAbstractItemView::NoSelection)
        return;
    const bool select = !isSelected();
    // Whole rows or columns go as the view selects them; single cells otherwise.
    if (TTreeViewAccessible *table = Table()) {
        if (FView->selectionBehavior() == QAbstractItemView::SelectRows) {
            const int row = rowIndex();
            // The table applies the view's selection mode, so the toggle may be refused, as when
            // it would take back the only row of a single selection. A row that is not shown has
            // number -1 and changes nothing.
            select ? table->selectRow(row) : table->unselectRow(row);
            return;
        }
        if (FView->selectionBehavior() == QAbstractItemView::SelectColumns) {
            select ? table->selectColumn(FIndex.column()) : table->unselectColumn(FIndex.column());
            return;
        }
    }
    // Selecting adds to what is selected, so single selection needs the former cell cleared first.
    if (select && FView->selectionMode() == QAbstractItemView::SingleSelection)
        FView->clearSelection();
    FView->selectionModel()->select(FIndex, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

TTreeViewHeaderCell::TTreeViewHeaderCell(QTreeView &view, int section) : TTreeViewPart(view), FSection(section) {}

bool TTreeViewHeaderCell::isValid() const
{
    // The section number is fixed: when 5 columns become 3, sections 3 and 4 turn invalid, until
    // Refresh drops them.
    return FView != nullptr && FView->model() != nullptr && FSection < FView->model()->columnCount(FView->rootIndex());
}

QString TTreeViewHeaderCell::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    const QAbstractItemModel &model = *FView->model();
    switch (kind) {
    case QAccessible::Name: {
        const QString text = model.headerData(FSection, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        return text.isEmpty() ? model.headerData(FSection, Qt::Horizontal).toString() : text;
    }
    case QAccessible::Description:
        return model.headerData(FSection, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect TTreeViewHeaderCell::rect() const
{
    if (!isValid())
        return {};
    const QHeaderView &header = *FView->header();
    const QPoint origin = header.mapToGlobal(QPoint(0, 0));
    // The section's position already takes horizontal scrolling into account: a header at x 100
    // with the section at -20 gives 80.
    return {origin.x() + header.sectionViewportPosition(FSection), origin.y(), header.sectionSize(FSection),
            header.height()};
}

QAccessible::State TTreeViewHeaderCell::state() const
{
    QAccessible::State state;
    if (FView != nullptr) {
        const QHeaderView &header = *FView->header();
        // The header also counts as not visible while the view or a window around it is hidden.
        state.invisible = !header.isVisible() || header.isSectionHidden(FSection);
        state.disabled = !header.isEnabled();
    }
    return state;
}

} // namespace kit
