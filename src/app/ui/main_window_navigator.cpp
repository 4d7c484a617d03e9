// TMain: the folder tree view.

#include "app/ui/main_window.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <utility>
#include <vector>

namespace bv {

void TMain::RefreshNavigator()
{
    FTreeUpdating = true;
    FNavigatorModel->clear();
    QModelIndex focused;
    // Folders come in pre-order; each one's row goes under its parent's, found by walking the
    // rows added so far.
    std::vector<std::pair<const TFolderNode *, QStandardItem *>> rows;
    for (TFolderNode *folder : FVault.Tree().PreOrder()) {
        auto *row = new QStandardItem(folder->Data.Name.text());
        row->setData(QVariant::fromValue(reinterpret_cast<quintptr>(folder)), Qt::UserRole);
        QStandardItem *parentRow = FNavigatorModel->invisibleRootItem();
        while (!rows.empty() && rows.back().first != folder->Parent())
            rows.pop_back();
        if (!rows.empty())
            parentRow = rows.back().second;
        parentRow->appendRow(row);
        rows.emplace_back(folder, row);
        if (folder == FVault.FocusedFolder())
            focused = row->index();
    }
    // Expanded once every row is in place.
    for (const auto &[folder, row] : rows)
        vst->setExpanded(row->index(), folder->Data.Expanded != 0);
    vst->setCurrentIndex(focused);
    FTreeUpdating = false;
}

} // namespace bv
