#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemModel;
class QTreeView;

namespace kit {

// What assistive technology learns of a kit tree view, as Qt tells of a tree view: a tree whose
// children are a row of column headers and then the cells of the shown rows (expanded branches
// included, hidden rows left out), row by row, with the table interface, the selection and each
// cell's toggle action. Unlike Qt's, the current cell is focused only while the view itself has
// the keyboard focus: a list whose current row follows another control does not claim the focus.
// A cell is one interface for as long as its model index lives, and tells when its text changes.
class TTreeViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TTreeViewAccessible(QTreeView &view);
    ~TTreeViewAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The shown row of index (0 for the first row under the headers), -1 for none shown.
    int RowOf(const QModelIndex &index) const;
    // The cell of a valid index (null for an invalid one).
    QAccessibleInterface *CellFor(const QModelIndex &index) const;

private:
    QTreeView &View() const;
    // The first column's index of a shown row; invalid past the last.
    QModelIndex RowIndex(int row) const;
    QAccessibleInterface *HeaderCell(int column) const;
    // Drops the cells whose rows or columns are gone (after the model took some away); follows a new
    // model. A cell that moves stays filed under its persistent index, whose hash is its own.
    void Refresh() const;
    void FollowModel() const;
    void DropAll() const;
    // Tells assistive technology the new names of the cells it knows of in a changed range.
    void AnnounceNames(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) const;
    // Selects or deselects whole rows or columns as the view's selection mode lets the user.
    bool ChangeLine(int line, Qt::Orientation orientation, bool select);

    mutable QPointer<QAbstractItemModel> FModel;
    mutable QList<QMetaObject::Connection> FModelConnections;
    // Some cells may have lost their rows since the last look.
    mutable bool FStale = false;
    mutable QHash<QPersistentModelIndex, QAccessible::Id> FCells;
    mutable QList<QAccessible::Id> FHeaders;
};

// Makes Qt's accessibility answer kit tree views (TKitTreeView) with the interface above
// (installed once).
void InstallTreeViewAccessibility();

} // namespace kit
