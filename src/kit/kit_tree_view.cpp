#include "kit/kit_tree_view.h"

#include "kit/tree_view_accessible.h"

#include <QAccessible>

namespace kit {

TKitTreeView::TKitTreeView(TScrollHostKind kind, std::optional<TKitColor> color, QWidget *parent)
    : TKitScrollHost(kind, color, parent)
{
    InstallTreeViewAccessibility();
}

void TKitTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus()) {
        TKitScrollHost::currentChanged(current, previous);
        return;
    }
    // Qt's tree view would announce the new current row as focused. The rows show the current one
    // across all columns: both rows are painted again, as the tree view would.
    viewport()->update();
    QAbstractItemView::currentChanged(current, previous);
}

void TKitTreeView::focusInEvent(QFocusEvent *event)
{
    TKitScrollHost::focusInEvent(event);
    // Qt announces the view as focused once the focus has come in: the row follows that.
    QMetaObject::invokeMethod(this, &TKitTreeView::AnnounceCurrentRow, Qt::QueuedConnection);
}

void TKitTreeView::AnnounceCurrentRow()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    const auto *view = dynamic_cast<TTreeViewAccessible *>(QAccessible::queryAccessibleInterface(this));
    QAccessibleInterface *row = view != nullptr ? view->CellFor(currentIndex()) : nullptr;
    if (row == nullptr)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(view->indexOfChild(row));
    QAccessible::updateAccessibility(&focus);
}

} // namespace kit
