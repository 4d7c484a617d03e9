#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QTreeView;

namespace kit {

class TTreeViewAccessible;

// What the parts of a kit tree view (its cells and header sections) share for assistive technology: they
// belong to the view's accessible, in the view's window, and have no children.
class TTreeViewPart : public QAccessibleInterface
{
public:
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    explicit TTreeViewPart(QTreeView &view) : FView(&view) {}

    QPointer<QTreeView> FView;
};

// What assistive technology learns of a cell of a kit tree view's shown row (see
// TTreeViewAccessible): its text, its place in the table, its selection, and its toggle action,
// which selects or deselects the cell as the view selects (whole rows in the kit's views).
class TTreeViewCell : public TTreeViewPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface
{
public:
    TTreeViewCell(QTreeView &view, const QModelIndex &index);

    const QPersistentModelIndex &Index() const { return FIndex; }
    // Whether the name differs from the one last told.
    bool Renamed() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::State state() const override;

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FIndex.column(); }
    int rowIndex() const override;
    bool isSelected() const override;
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TTreeViewAccessible *Table() const;
    QString Name() const;

    QPersistentModelIndex FIndex;
    mutable QString FToldName;
};

// A section of a kit tree view's header: named by the model's header text, invisible while the
// header or the section is hidden.
class TTreeViewHeaderCell : public TTreeViewPart
{
public:
    TTreeViewHeaderCell(QTreeView &view, int section);

    int Section() const { return FSection; }

    bool isValid() const override;
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::State state() const override;

private:
    int FSection;
};

} // namespace kit
