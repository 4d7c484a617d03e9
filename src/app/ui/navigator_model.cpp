/*
 * Presents the vault's folder tree to Qt without copying it. Each index carries the address of its
 * folder node, so NodeOf and IndexOf convert directly and data is read from the record when asked
 * for. The listener methods work in pairs around a change: the first must run while the tree is
 * still unchanged and the second once it is done, or the views lose step with the tree.
 */
#include "app/ui/navigator_model.h"

#include "app/core/folder_commands.h"
#include "app/core/folder_drag_data.h"
#include "app/core/vault.h"
#include "app/ui/navigator_pictures.h"

#include <QMimeData>

namespace bv {

TNavigatorModel::TNavigatorModel(TVault &vault, QObject *parent) : QAbstractItemModel(parent), FVault(vault) {}

int TNavigatorModel::FolderIconIndex(const TFolderNodeData &data)
{
    if (data.FolderId == 0)
        return 0;
    // Picture 0 is kept for the home folder, so an ordinary folder with FolderIcon 0 shows 1.
    return data.FolderIcon >= 1 && data.FolderIcon < TFolderCommands::FolderIconCount ? data.FolderIcon : 1;
}

int TNavigatorModel::FlagMarkerIndex(const TFolderNodeData &data)
{
    return data.FlagMarker >= 1 && data.FlagMarker <= TFolderCommands::FlagMarkerCount ? data.FlagMarker - 1 : -1;
}

TFolderNode *TNavigatorModel::NodeOf(const QModelIndex &index) const
{
    // nullptr stands for the invisible root, which index and rowCount answer with the top-level
    // folders. The pointer in an index is good only as long as its folder exists.
    return index.isValid() ? static_cast<TFolderNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TNavigatorModel::IndexOf(const TFolderNode *folder) const
{
    // The row is the folder's place among its siblings at this moment, so an index has to be asked
    // for again after a change of order.
    return folder ? createIndex(folder->Index(), 0, const_cast<TFolderNode *>(folder)) : QModelIndex();
}

QModelIndex TNavigatorModel::index(int row, int column, const QModelIndex &parent) const
{
    // Checks row and column against rowCount and columnCount, so Child and TopLevel get only rows
    // that exist.
    if (!hasIndex(row, column, parent))
        return {};
    const TFolderNode *parentNode = NodeOf(parent);
    return createIndex(row, column, parentNode ? parentNode->Child(row) : FVault.Tree().TopLevel(row));
}

QModelIndex TNavigatorModel::parent(const QModelIndex &child) const
{
    const TFolderNode *node = NodeOf(child);
    // A top-level folder has no parent node, and IndexOf turns that into the invalid index Qt
    // expects.
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TNavigatorModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const TFolderNode *node = NodeOf(parent);
    return node ? node->ChildCount() : FVault.Tree().TopLevelCount();
}

int TNavigatorModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TNavigatorModel::data(const QModelIndex &index, int role) const
{
    const TFolderNode *node = NodeOf(index);
    if (!node)
        return {};
    const TFolderNodeData &data = node->Data;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return data.Name.text();
    case Qt::DecorationRole:
        return FolderIconPicture(FolderIconIndex(data));
    case StaticTextRole:
        return node->IsHome() ? QString() : QLatin1Char('(') + QString::number(data.ItemCount) + QLatin1Char(')');
    case FlagMarkerRole:
        return FlagMarkerIndex(data);
    case FolderIconRole:
        return FolderIconIndex(data);
    case TextColorRole:
        return data.TextColor;
    default:
        return {};
    }
}

Qt::ItemFlags TNavigatorModel::flags(const QModelIndex &index) const
{
    const TFolderNode *node = NodeOf(index);
    // The empty part of the tree accepts drops too; whether a given drop is allowed is decided by
    // TNavigator::CanDrop.
    if (!node)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (!node->IsHome())
        flags |= Qt::ItemIsEditable;
    // The same test as in mimeData, so a row that offers a drag also has data for it.
    if (node->Data.FolderId > 0)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList TNavigatorModel::mimeTypes() const
{
    return {FolderDragMimeType, ItemDragMimeType};
}

QMimeData *TNavigatorModel::mimeData(const QModelIndexList &indexes) const
{
    const TFolderNode *node = indexes.isEmpty() ? nullptr : NodeOf(indexes.front());
    // Only the first index counts. With nullptr the view starts no drag.
    return node && node->Data.FolderId > 0 ? NewFolderDragData(FVault, *node) : nullptr;
}

Qt::DropActions TNavigatorModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TNavigatorModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

void TNavigatorModel::FolderAboutToBeInserted(TFolderNode *parent, int index)
{
    beginInsertRows(IndexOf(parent), index, index);
}

void TNavigatorModel::FolderInserted(TFolderNode *)
{
    endInsertRows();
}

void TNavigatorModel::FolderAboutToBeRemoved(TFolderNode *folder)
{
    // Read while the folder is still in the tree. Its subfolders go with this one row and are not
    // announced separately.
    const int row = folder->Index();
    beginRemoveRows(IndexOf(folder->Parent()), row, row);
}

void TNavigatorModel::FolderRemoved()
{
    endRemoveRows();
}

void TNavigatorModel::FolderAboutToBeMoved(TFolderNode *folder, TFolderNode *newParent, int index)
{
    // Qt counts index with the folder still in its old place: moving row 1 behind row 3 under the
    // same parent needs index 4.
    const int row = folder->Index();
    // The commands never ask for a move that leaves the folder where it is, the one move Qt refuses.
    beginMoveRows(IndexOf(folder->Parent()), row, row, IndexOf(newParent), index);
}

void TNavigatorModel::FolderMoved(TFolderNode *)
{
    endMoveRows();
}

void TNavigatorModel::FoldersAboutToBeReordered()
{
    Q_EMIT layoutAboutToBeChanged();
    // Taken after the signal, because views may create persistent indexes while they handle it.
    FReordering = persistentIndexList();
}

void TNavigatorModel::FoldersReordered()
{
    QModelIndexList moved;
    // The old rows are stale by now but the node pointers still hold: a folder sorted from row 4
    // to row 1 keeps its pointer and gets row 1. This needs a reorder that keeps the same node
    // objects.
    for (const QModelIndex &old : FReordering)
        moved << IndexOf(NodeOf(old));
    // Must come before layoutChanged, when the views read their persistent indexes again.
    changePersistentIndexList(FReordering, moved);
    FReordering.clear();
    Q_EMIT layoutChanged();
}

void TNavigatorModel::FolderChanged(TFolderNode *folder)
{
    const QModelIndex index = IndexOf(folder);
    Q_EMIT dataChanged(index, index);
}

} // namespace bv
