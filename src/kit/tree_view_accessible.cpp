#include "kit/tree_view_accessible.h"

#include "kit/kit_tree_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace kit {

namespace {

// A cell of a tree view's shown row.
class TTreeViewCell : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface
{
public:
    TTreeViewCell(QTreeView &view, const QModelIndex &index) : FView(&view), FIndex(index) {}

    const QPersistentModelIndex &Index() const { return FIndex; }
    // Whether the name differs from the one last told.
    bool Renamed() const { return isValid() && Name() != FToldName; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    bool isValid() const override { return FView != nullptr && FIndex.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FView != nullptr ? FView->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FView); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            FToldName = Name();
            return FToldName;
        case QAccessible::Description:
            return FIndex.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &text) override
    {
        if (isValid() && (FIndex.flags() & Qt::ItemIsEditable))
            FView->model()->setData(FIndex, text);
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = FView->visualRect(FIndex);
        if (shown.isNull())
            return {};
        return shown.translated(FView->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const QRect area(FView->mapToGlobal(QPoint(0, 0)), FView->size());
        state.invisible = !area.intersects(rect());
        const QItemSelectionModel *selection = FView->selectionModel();
        state.selected = selection->isSelected(FIndex);
        // The current cell is where the keys act only while the view has them.
        state.focused = selection->currentIndex() == FIndex && FView->hasFocus();
        const QVariant check = FIndex.data(Qt::CheckStateRole);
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

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        const TTreeViewAccessible *table = Table();
        QAccessibleInterface *header = table != nullptr ? table->child(FIndex.column()) : nullptr;
        return header != nullptr ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FIndex.column(); }
    int rowIndex() const override
    {
        const TTreeViewAccessible *table = Table();
        return table != nullptr ? table->RowOf(FIndex) : -1;
    }
    bool isSelected() const override { return isValid() && FView->selectionModel()->isSelected(FIndex); }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName != toggleAction() || !isValid() || FView->selectionMode() == QAbstractItemView::NoSelection)
            return;
        const bool select = !isSelected();
        // Whole rows or columns go as the view selects them; single cells otherwise.
        if (TTreeViewAccessible *table = Table()) {
            if (FView->selectionBehavior() == QAbstractItemView::SelectRows) {
                const int row = rowIndex();
                select ? table->selectRow(row) : table->unselectRow(row);
                return;
            }
            if (FView->selectionBehavior() == QAbstractItemView::SelectColumns) {
                select ? table->selectColumn(FIndex.column()) : table->unselectColumn(FIndex.column());
                return;
            }
        }
        if (select && FView->selectionMode() == QAbstractItemView::SingleSelection)
            FView->clearSelection();
        FView->selectionModel()->select(FIndex, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TTreeViewAccessible *Table() const { return dynamic_cast<TTreeViewAccessible *>(parent()); }
    QString Name() const
    {
        const QString text = FIndex.data(Qt::AccessibleTextRole).toString();
        return text.isEmpty() ? FIndex.data(Qt::DisplayRole).toString() : text;
    }

    QPointer<QTreeView> FView;
    QPersistentModelIndex FIndex;
    mutable QString FToldName;
};

// A section of a tree view's header.
class TTreeViewHeaderCell : public QAccessibleInterface
{
public:
    TTreeViewHeaderCell(QTreeView &view, int section) : FView(&view), FSection(section) {}

    int Section() const { return FSection; }

    bool isValid() const override
    {
        return FView != nullptr && FView->model() != nullptr &&
               FSection < FView->model()->columnCount(FView->rootIndex());
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FView != nullptr ? FView->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FView); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text kind) const override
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
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QHeaderView &header = *FView->header();
        const QPoint origin = header.mapToGlobal(QPoint(0, 0));
        return {origin.x() + header.sectionViewportPosition(FSection), origin.y(), header.sectionSize(FSection),
                header.height()};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (FView != nullptr) {
            const QHeaderView &header = *FView->header();
            state.invisible = !header.isVisible() || header.isSectionHidden(FSection);
            state.disabled = !header.isEnabled();
        }
        return state;
    }

private:
    QPointer<QTreeView> FView;
    int FSection;
};

QAccessibleInterface *TreeViewAccessibleFactory(const QString &className, QObject *object)
{
    auto *view = qobject_cast<TKitTreeView *>(object);
    if (view == nullptr || className != QLatin1String(TKitTreeView::staticMetaObject.className()))
        return nullptr;
    return new TTreeViewAccessible(*view);
}

// Calls visit with the first column's index of each shown row under parent in order, counting the
// rows in row, until visit answers true; answers whether it did.
bool WalkShownRows(const QTreeView &view, const QModelIndex &parent, int &row,
                   const std::function<bool(const QModelIndex &, int)> &visit)
{
    const QAbstractItemModel &model = *view.model();
    const int count = model.rowCount(parent);
    for (int r = 0; r < count; ++r) {
        if (view.isRowHidden(r, parent))
            continue;
        const QModelIndex index = model.index(r, 0, parent);
        if (visit(index, row))
            return true;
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
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TTreeViewAccessible::FollowModel() const
{
    if (FModel == View().model())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(FModelConnections))
        QObject::disconnect(connection);
    FModelConnections.clear();
    DropAll();
    FModel = View().model();
    if (FModel == nullptr)
        return;
    // Rows and columns that move take their cells along: the cells are filed anew on the next look.
    const auto stale = [this] { FStale = true; };
    QAbstractItemModel *model = FModel;
    FModelConnections = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, stale),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, stale),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, stale),
        QObject::connect(model, &QAbstractItemModel::columnsInserted, stale),
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, stale),
        QObject::connect(model, &QAbstractItemModel::columnsMoved, stale),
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
    if (!QAccessible::isActive() ||
        (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::AccessibleTextRole)))
        return;
    // A reader keeps the names it was told: it hears of those that changed. The cells are gathered
    // first, as the announcements may ask the view for more.
    QList<QAccessibleInterface *> renamed;
    for (auto cell = FCells.cbegin(); cell != FCells.cend(); ++cell) {
        const QPersistentModelIndex &index = cell.key();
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
    FollowModel();
    if (!FStale)
        return;
    FStale = false;
    QHash<QPersistentModelIndex, QAccessible::Id> kept;
    for (auto cell = FCells.cbegin(); cell != FCells.cend(); ++cell) {
        if (cell.key().isValid())
            kept.insert(cell.key(), cell.value());
        else
            QAccessible::deleteAccessibleInterface(cell.value());
    }
    FCells = std::move(kept);
    const int columns = columnCount();
    while (FHeaders.size() > columns)
        QAccessible::deleteAccessibleInterface(FHeaders.takeLast());
}

QAccessibleInterface *TTreeViewAccessible::CellFor(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    Refresh();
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
    while (FHeaders.size() <= column)
        FHeaders.append(
            QAccessible::registerAccessibleInterface(new TTreeViewHeaderCell(View(), int(FHeaders.size()))));
    return QAccessible::accessibleInterface(FHeaders[column]);
}

int TTreeViewAccessible::RowOf(const QModelIndex &index) const
{
    if (!index.isValid() || View().model() == nullptr)
        return -1;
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
    WalkShownRows(View(), View().rootIndex(), rows, [](const QModelIndex &, int) { return false; });
    return rows;
}

int TTreeViewAccessible::childCount() const
{
    const int columns = columnCount();
    return columns == 0 ? 0 : (rowCount() + 1) * columns;
}

QAccessibleInterface *TTreeViewAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return HeaderCell(index);
    return cellAt(index / columns - 1, index % columns);
}

int TTreeViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (const auto *header = dynamic_cast<const TTreeViewHeaderCell *>(child))
        return header->parent() == this ? header->Section() : -1;
    const auto *cell = dynamic_cast<const TTreeViewCell *>(child);
    if (cell == nullptr || !cell->isValid() || cell->Index().model() != View().model())
        return -1;
    const int row = RowOf(cell->Index());
    return row < 0 ? -1 : (row + 1) * columnCount() + cell->Index().column();
}

QAccessibleInterface *TTreeViewAccessible::childAt(int x, int y) const
{
    const QPoint point = View().viewport()->mapFromGlobal(QPoint(x, y));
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
    return selection != nullptr && first.isValid() && selection->isRowSelected(first.row(), first.parent());
}

bool TTreeViewAccessible::ChangeLine(int line, Qt::Orientation orientation, bool select)
{
    QTreeView &view = View();
    QItemSelectionModel *selection = view.selectionModel();
    const bool rows = orientation == Qt::Vertical;
    const QModelIndex index = rows ? RowIndex(line) : view.model()->index(0, line, view.rootIndex());
    const auto refused = rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
    if (selection == nullptr || !index.isValid() || view.selectionMode() == QAbstractItemView::NoSelection)
        return false;
    if (select) {
        if (view.selectionBehavior() == refused)
            return false;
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

void TTreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        FStale = true;
}

void InstallTreeViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&TreeViewAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kit
