#pragma once

#include "app/core/folder_tree_listener.h"

#include <QAbstractItemModel>
#include <QModelIndexList>

namespace bv {

class TFolderNode;
class TVault;
struct TFolderNodeData;

// The vault's folders as a Qt item model: one row per folder, one column, the folder record behind
// each index. It reads the tree and follows the folder commands' changes as their listener; any other
// change of the tree goes between BeginReset and EndReset.
class TNavigatorModel : public QAbstractItemModel, public TFolderTreeListener
{
    Q_OBJECT

public:
    enum TRole : int {
        StaticTextRole = Qt::UserRole + 1, // "(n)" after the name; empty for the home folder
        FlagMarkerRole,                    // the marker picture to show, -1 for none
        FolderIconRole,                    // the folder picture to show
        TextColorRole,                     // the stored TextColor
    };

    explicit TNavigatorModel(TVault &vault, QObject *parent = nullptr);

    // The picture a folder shows: 0 for the home folder, its FolderIcon when 1..79, else 1.
    static int FolderIconIndex(const TFolderNodeData &data);
    // The marker picture a folder shows: FlagMarker - 1 when it is 1..20, else -1.
    static int FlagMarkerIndex(const TFolderNodeData &data);

    TFolderNode *NodeOf(const QModelIndex &index) const;
    // The index of a folder; invalid for nullptr.
    QModelIndex IndexOf(const TFolderNode *folder) const;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    void FolderAboutToBeInserted(TFolderNode *parent, int index) override;
    void FolderInserted(TFolderNode *folder) override;
    void FolderAboutToBeRemoved(TFolderNode *folder) override;
    void FolderRemoved() override;
    void FolderAboutToBeMoved(TFolderNode *folder, TFolderNode *newParent, int index) override;
    void FolderMoved(TFolderNode *folder) override;
    void FoldersAboutToBeReordered() override;
    void FoldersReordered() override;
    void FolderChanged(TFolderNode *folder) override;

private:
    TVault &FVault;
    QModelIndexList FReordering; // the persistent indexes while the folders are reordered
};

} // namespace bv
