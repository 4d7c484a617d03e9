#include "kit/kit_tree_view.h"

#include "kit/tree_view_accessible.h"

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

} // namespace kit
