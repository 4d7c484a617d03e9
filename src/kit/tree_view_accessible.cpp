/*
 * Presents a tree view to assistive technology as a flat table: a row of headers, then the shown
 * rows of all levels in order. Cell and header interfaces are made on first request, registered
 * with Qt's accessibility cache and remembered here by id. CellFor and HeaderCell call Refresh
 * before a lookup, so that a replaced model or removed rows and columns are dealt with first.
 * Model signals merely mark the cells stale or announce new names. Row numbers are not stored:
 * RowOf, RowIndex and rowCount each walk the expanded tree, which costs time in proportion to the
 * shown rows.
 */
#include "kit/tree_view_accessible.h"

#include "kit/kit_tree_view.h"
#include "kit/tree_view_cells.h"
#include "platform/accessible_factory.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace kit {

namespace {

QAccessibleInterface *TreeViewAccessibleFactory(const QString &className, QObject *object)
{
    auto *view = qobject_cast<TKitTreeView *>(object);
    // Qt asks a factory once for each class name on the way up the object's inheritance. Answering
    // just for the tree view's own name leaves a subclass's name free for a factory that knows it
    // better.
    if (view == nullptr || className != QLatin1String(TKitTreeView::staticMetaObject.className()))
        return nullptr;
    return new TTreeViewAccessible(*view);
}

// Calls visit with the first column's index of each shown row under parent in order, counting the
// rows in row, until visit answers true; answers whether it did.
bool WalkShownRows(const QTreeView &view, const QModelIndex &parent, int &row,
                   const std::function<bool(const QModelIndex &, int)> &visit)
{
    // The view must have a model here; the callers check that first.
    const QAbstractItemModel &model = *view.model();
    const int count = model.rowCount(parent);
    for (int r = 0; r < count; ++r) {
        // A hidden row is skipped before it is counted or entered, so its children are left out
        // too, even when it is expanded.
        if (view.isRowHidden(r, parent))
            continue;
        const QModelIndex index = model.index(r, 0, parent);
        if (visit(index, row))
            return true;
        // Counted after the visit, so visit gets the row's own number, and the nested call goes on
        // with the same counter. With A expanded over A1 and A2 and followed by B, the numbers are
        // A 0, A1 1, A2 2, B 3.
        ++row;
        if (view.isExpanded(index) && WalkShownRows(view, index, row, visit))
            return true;
    }
    return false;
}

} // namespace

TTreeViewAccessible::TTreeViewAccessible(QTreeView &view) : QAccessibleWidget(&view, QAccessible::Tree)
{
    FollowModel();
}

TTreeViewAccessible::~TTreeViewAccessible()
{
    // The connections have no receiver object and their lambdas hold this, so they would go on
    // calling into a destroyed object if they were not cut here.
    for (const QMetaObject::Connection &connection : std::as_const(FModelConnections))
        QObject::disconnect(connection);
    DropAll();
}

QTreeView &TTreeViewAccessible::View() const
{
    return *static_cast<QTreeView *>(widget());
}

void *TTreeViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The pointer leaves as void, so it must first be cast to the very base that is asked for:
    // with two bases, that part of the object has its own address.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TTreeViewAccessible::FollowModel() const
{
    // The view has no signal for being given another model, so the two are compared on each
    // Refresh.
    if (FModel == View().model())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(FModelConnections))
        QObject::disconnect(connection);
    FModelConnections.clear();
    // The cells are filed under indexes of the former model, which mean nothing in the new one.
    DropAll();
    FModel = View().model();
    if (FModel == nullptr)
        return;
    // Where rows or columns may have gone, their cells go on the next look.
    const auto stale = [this] { FStale = true; };
    QAbstractItemModel *model = FModel;
    // Inserted rows need no signal: persistent indexes move along with their rows, and row numbers
    // are worked out anew whenever they are asked for.
    FModelConnections = {
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, stale),
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, stale),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, stale),
        QObject::connect(model, &QAbstractItemModel::modelReset, stale),
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                             AnnounceNames(topLeft, bottomRight, roles);
                         }),
    };
}

void TTreeViewAccessible::AnnounceNames(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                        const QList<int> &roles) const
{
    // An empty role list means that any role may have changed. Otherwise just the two roles that a
    // cell's name is read from matter.
    if (!QAccessible::isActive() ||
        (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::AccessibleTextRole)))
        return;
    // A reader keeps the names it was told: it hears of those that changed. The cells are gathered
    // first, as the announcements may ask the view for more.
    QList<QAccessibleInterface *> renamed;
    for (auto cell = FCells.cbegin(); cell != FCells.cend(); ++cell) {
        const QPersistentModelIndex &index = cell.key();
        // The range covers siblings under one parent: from (2, 0) to (4, 1) it takes rows 2 to 4
        // in columns 0 and 1. A key whose row is gone but which Refresh has not yet dropped reads
        // as row -1 and falls outside.
        if (index.parent() != topLeft.parent() || index.row() < topLeft.row() || index.row() > bottomRight.row() ||
            index.column() < topLeft.column() || index.column() > bottomRight.column())
            continue;
        const auto *shown = dynamic_cast<const TTreeViewCell *>(QAccessible::accessibleInterface(cell.value()));
        if (shown != nullptr && shown->Renamed())
            renamed.append(QAccessible::accessibleInterface(cell.value()));
    }
    for (QAccessibleInterface *cell : std::as_const(renamed)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TTreeViewAccessible::DropAll() const
{
    // The registered interfaces are owned by Qt's cache. Clearing the containers alone would leave
    // them alive there with nobody knowing their ids.
    for (const QAccessible::Id id : std::as_const(FCells))
        QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(FHeaders))
        QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
    FHeaders.clear();
    FStale = false;
}

void TTreeViewAccessible::Refresh() const
{
    // Comes first, because a change of model drops everything and clears the stale mark, which
    // leaves nothing to sweep.
    FollowModel();
    if (!FStale)
        return;
    FStale = false;
    for (auto cell = FCells.begin(); cell != FCells.end();) {
        // A persistent index turns invalid when the model takes its row or column away.
        if (cell.key().isValid()) {
            ++cell;
            continue;
        }
        QAccessible::deleteAccessibleInterface(cell.value());
        cell = FCells.erase(cell);
    }
    const int columns = columnCount();
    // A header's place in the list is its section number, so the surplus is taken from the end.
    // When 5 columns become 3, sections 4 and 3 go, and the others read their new texts from the
    // model.
    while (FHeaders.size() > columns)
        QAccessible::deleteAccessibleInterface(FHeaders.takeLast());
}

QAccessibleInterface *TTreeViewAccessible::CellFor(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    Refresh();
    // A known cell is answered with the same interface as before. Whether its row is shown is not
    // checked, so a cell in a collapsed branch gets an interface too.
    if (const auto found = FCells.constFind(QPersistentModelIndex(index)); found != FCells.cend())
        return QAccessible::accessibleInterface(found.value());
    auto *cell = new TTreeViewCell(View(), index);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(cell);
    FCells.insert(cell->Index(), id);
    return cell;
}

QAccessibleInterface *TTreeViewAccessible::HeaderCell(int column) const
{
    Refresh();
    if (column < 0 || column >= columnCount())
        return nullptr;
    // Fills the list without gaps so that position and section stay equal: asking for column 3
    // first makes sections 0 to 3.
    while (FHeaders.size() <= column)
        FHeaders.append(
            QAccessible::registerAccessibleInterface(new TTreeViewHeaderCell(View(), int(FHeaders.size()))));
    return QAccessible::accessibleInterface(FHeaders[column]);
}

int TTreeViewAccessible::RowOf(const QModelIndex &index) const
{
    if (!index.isValid() || View().model() == nullptr)
        return -1;
    // The walk visits first-column indexes, so a cell further right is looked up by the first cell
    // of its row.
    const QModelIndex first = index.siblingAtColumn(0);
    int row = 0;
    int found = -1;
    WalkShownRows(View(), View().rootIndex(), row, [&](const QModelIndex &shown, int at) {
        if (shown != first)
            return false;
        found = at;
        return true;
    });
    return found;
}

QModelIndex TTreeViewAccessible::RowIndex(int row) const
{
    if (row < 0 || View().model() == nullptr)
        return {};
    QModelIndex found;
    int at = 0;
    WalkShownRows(View(), View().rootIndex(), at, [&](const QModelIndex &shown, int shownRow) {
        // Rows are numbered as in RowOf, so the two undo each other. When the walk runs out of
        // rows, the index stays invalid.
        if (shownRow != row)
            return false;
        found = shown;
        return true;
    });
    return found;
}

int TTreeViewAccessible::columnCount() const
{
    const QAbstractItemModel *model = View().model();
    return model != nullptr ? model->columnCount(View().rootIndex()) : 0;
}

int TTreeViewAccessible::rowCount() const
{
    if (View().model() == nullptr)
        return 0;
    int rows = 0;
    // The visitor never stops the walk, so the counter ends as the number of shown rows.
    WalkShownRows(View(), View().rootIndex(), rows, [](const QModelIndex &, int) { return false; });
    return rows;
}

int TTreeViewAccessible::childCount() const
{
    const int columns = columnCount();
    // The extra row is the headers: 4 shown rows of 3 columns make (4 + 1) * 3 = 15 children.
    return columns == 0 ? 0 : (rowCount() + 1) * columns;
}

QAccessibleInterface *TTreeViewAccessible::child(int index) const
{
    const int columns = columnCount();
    // Without columns there are no children, and the divisions below would be by zero.
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return HeaderCell(index);
    // With 3 columns, child 7 is row 7 / 3 - 1 = 1, column 7 % 3 = 1. An index past the last row
    // finds no row and gives null.
    return cellAt(index / columns - 1, index % columns);
}

int TTreeViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A header of another tree view has the same type, so its parent decides whether it counts
    // here.
    if (const auto *header = dynamic_cast<const TTreeViewHeaderCell *>(child))
        return header->parent() == this ? header->Section() : -1;
    const auto *cell = dynamic_cast<const TTreeViewCell *>(child);
    if (cell == nullptr || !cell->isValid() || cell->Index().model() != View().model())
        return -1;
    const int row = RowOf(cell->Index());
    // The reverse of child: with 3 columns, row 1, column 1 gives (1 + 1) * 3 + 1 = 7. A cell in a
    // hidden row or a collapsed branch is no child.
    return row < 0 ? -1 : (row + 1) * columnCount() + cell->Index().column();
}

QAccessibleInterface *TTreeViewAccessible::childAt(int x, int y) const
{
    const QPoint point = View().viewport()->mapFromGlobal(QPoint(x, y));
    // The viewport excludes the header and the scroll bars, so a point on those gives null, as
    // does one below the last row.
    if (!View().viewport()->rect().contains(point))
        return nullptr;
    return CellFor(View().indexAt(point));
}

QAccessibleInterface *TTreeViewAccessible::focusChild() const
{
    return View().hasFocus() ? CellFor(View().currentIndex()) : nullptr;
}

QAccessibleInterface *TTreeViewAccessible::cellAt(int row, int column) const
{
    const QModelIndex first = RowIndex(row);
    if (!first.isValid() || column < 0 || column >= columnCount())
        return nullptr;
    // The column was checked against the top level. A nested row with fewer columns has no such
    // sibling, and CellFor then answers null.
    return CellFor(first.siblingAtColumn(column));
}

int TTreeViewAccessible::selectedCellCount() const
{
    const QItemSelectionModel *selection = View().selectionModel();
    return selection != nullptr ? int(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface *> TTreeViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (const QItemSelectionModel *selection = View().selectionModel()) {
        // Selected cells in collapsed branches are included, unlike in selectedRows, which can
        // number shown rows only.
        for (const QModelIndex &index : selection->selectedIndexes()) {
            if (QAccessibleInterface *cell = CellFor(index))
                cells.append(cell);
        }
    }
    return cells;
}

QString TTreeViewAccessible::columnDescription(int column) const
{
    const QAbstractItemModel *model = View().model();
    return model != nullptr ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

QString TTreeViewAccessible::rowDescription(int) const
{
    return {};
}

int TTreeViewAccessible::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int TTreeViewAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> TTreeViewAccessible::selectedColumns() const
{
    QList<int> columns;
    if (const QItemSelectionModel *selection = View().selectionModel()) {
        // Just the columns that are selected in full, each given by its index in row 0.
        for (const QModelIndex &index : selection->selectedColumns(0))
            columns.append(index.column());
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

QList<int> TTreeViewAccessible::selectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = View().selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows()) {
            // A selected row that is hidden or in a collapsed branch has no shown number and is
            // left out, also from selectedRowCount.
            if (const int row = RowOf(index); row >= 0)
                rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TTreeViewAccessible::isColumnSelected(int column) const
{
    const QItemSelectionModel *selection = View().selectionModel();
    return selection != nullptr && selection->isColumnSelected(column, View().rootIndex());
}

bool TTreeViewAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel *selection = View().selectionModel();
    const QModelIndex first = RowIndex(row);
    // The selection model counts rows under their parent, so the shown number is translated first:
    // the first child of an expanded first row is shown row 1 but row 0 under its parent.
    return selection != nullptr && first.isValid() && selection->isRowSelected(first.row(), first.parent());
}

bool TTreeViewAccessible::ChangeLine(int line, Qt::Orientation orientation, bool select)
{
    QTreeView &view = View();
    QItemSelectionModel *selection = view.selectionModel();
    const bool rows = orientation == Qt::Vertical;
    // A column is stood for by its cell in the first top-level row, so in a model without rows no
    // column can be changed.
    const QModelIndex index = rows ? RowIndex(line) : view.model()->index(0, line, view.rootIndex());
    // A view that selects whole rows refuses to select columns, and the other way round; one that
    // selects single items allows both.
    const auto refused = rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
    if (selection == nullptr || !index.isValid() || view.selectionMode() == QAbstractItemView::NoSelection)
        return false;
    if (select) {
        if (view.selectionBehavior() == refused)
            return false;
        // The select call below adds to the selection and does not heed the view's mode, so the
        // former line has to be cleared here.
        if (view.selectionMode() == QAbstractItemView::SingleSelection)
            view.clearSelection();
    } else if ((view.selectionMode() == QAbstractItemView::SingleSelection ||
                view.selectionMode() == QAbstractItemView::ContiguousSelection) &&
               (rows ? selectedRowCount() : selectedColumnCount()) == 1) {
        // There the user cannot take back the last selected line either.
        return false;
    }
    const auto command = (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                         (rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns);
    // The flags widen the one index to its whole row or column. The current index, and with it the
    // keyboard position, stays where it is.
    selection->select(index, command);
    return true;
}

bool TTreeViewAccessible::selectRow(int row)
{
    return ChangeLine(row, Qt::Vertical, true);
}

bool TTreeViewAccessible::selectColumn(int column)
{
    return ChangeLine(column, Qt::Horizontal, true);
}

bool TTreeViewAccessible::unselectRow(int row)
{
    return ChangeLine(row, Qt::Vertical, false);
}

bool TTreeViewAccessible::unselectColumn(int column)
{
    return ChangeLine(column, Qt::Horizontal, false);
}

void TTreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // The model's own signals tell what the cells need, whether a reader listens or not.
}

void InstallTreeViewAccessibility()
{
    bv::platform::InstallAccessibleFactory(&TreeViewAccessibleFactory);
}

} // namespace kit
