#pragma once

#include "app/core/folder_node_data.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace bv {

// One folder of the vault: its stored record and its item stream, owned by the tree.
class TFolderNode
{
public:
    TFolderNodeData Data{};
    QByteArray Items; // the item stream (see item_stream.h)

    // The parent folder; nullptr for a top-level folder.
    TFolderNode *Parent() const { return FParent && !FParent->FIsRoot ? FParent : nullptr; }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    TFolderNode *Child(int index) const { return FChildren.at(static_cast<size_t>(index)).get(); }
    // Position among its siblings.
    int Index() const;
    // 0 for a top-level folder.
    int Depth() const;
    // True when other is this folder or one of its descendants.
    bool Contains(const TFolderNode *other) const;
    // The home folder has id 0.
    bool IsHome() const { return Data.FolderId == 0; }

private:
    friend class TVaultTree;

    TFolderNode *FParent = nullptr; // the tree's invisible root for a top-level folder
    bool FIsRoot = false;
    std::vector<std::unique_ptr<TFolderNode>> FChildren;
};

// The folders of a vault. There is normally one top-level folder, the home folder (id 0), and every
// other folder is its descendant; a damaged file may give more top-level folders, which are kept.
class TVaultTree
{
public:
    static constexpr int32_t InitialNextFolderId = 100;

    TVaultTree();
    ~TVaultTree();
    TVaultTree(const TVaultTree &) = delete;
    TVaultTree &operator=(const TVaultTree &) = delete;

    int TopLevelCount() const { return FRoot.ChildCount(); }
    TFolderNode *TopLevel(int index) const { return FRoot.Child(index); }
    // The first top-level folder, or nullptr when the tree is empty.
    TFolderNode *Home() const;
    bool IsEmpty() const { return FRoot.ChildCount() == 0; }

    // Removes every folder; the folder-id counter is left as it is.
    void Clear();
    // Exchanges the folders and folder-id counters of two trees (a loader builds a new tree aside and
    // swaps it in once it is complete).
    void Swap(TVaultTree &other) noexcept;

    // Adds a folder under parent (nullptr: at the top level) at index (-1 or past the end: last).
    TFolderNode *AddFolder(TFolderNode *parent, const TFolderNodeData &data, int index = -1);
    // Adds a folder that takes a new id (the highest id in use + 1), with the given name.
    TFolderNode *NewFolder(TFolderNode *parent, const QByteArray &name, int index = -1);
    // Removes a folder and its descendants.
    void RemoveFolder(TFolderNode *node);
    // Moves a folder (with its descendants) under newParent (nullptr: top level) at index in the new
    // parent's children as they are before the move (-1: last). Refused (false) when newParent is
    // the folder itself or one of its descendants.
    bool MoveFolder(TFolderNode *node, TFolderNode *newParent, int index = -1);

    // The first folder in tree order with this id, or nullptr.
    TFolderNode *FindById(int32_t id) const;

    // Every folder in pre-order: each folder before its children, children in order.
    std::vector<TFolderNode *> PreOrder() const;
    template <typename Visit> void ForEachFolder(Visit visit) const
    {
        for (TFolderNode *node : PreOrder())
            visit(*node);
    }

    // Sets every folder's Level to its depth, as the stored records expect.
    void RefreshLevels();

    // The highest folder id in use; new folders take the next one.
    int32_t NextFolderId() const { return FNextFolderId; }
    void SetNextFolderId(int32_t id) { FNextFolderId = id; }
    // Raises the counter to id when id is higher.
    void NoteFolderId(int32_t id);
    // Takes the next folder id and remembers it as the highest in use.
    int32_t AllocateFolderId();

    // Replaces the tree with a new vault: the home folder "Brimvane" (id 0) holding "Folder 1",
    // both expanded. Returns "Folder 1".
    TFolderNode *ResetToNewVault();

private:
    TFolderNode &ParentOrRoot(TFolderNode *parent) { return parent ? *parent : FRoot; }
    // Inserts node under parent at index (-1 or past the end: last).
    static TFolderNode *Insert(TFolderNode &parent, std::unique_ptr<TFolderNode> node, int index);
    static std::vector<std::unique_ptr<TFolderNode>> &SiblingsOf(TFolderNode *node) { return node->FParent->FChildren; }

    TFolderNode FRoot; // invisible: its children are the top-level folders
    int32_t FNextFolderId = InitialNextFolderId;
};

// Rebuilds a tree from folder records that come in pre-order, placing each by its Level relative to
// the folder placed before it, as the password file stores them.
class TPreOrderTreeBuilder
{
public:
    // Empties the tree and sets its folder-id counter to 1, to be raised by the ids read.
    explicit TPreOrderTreeBuilder(TVaultTree &tree);

    // Places one folder and hands it its item stream. A Level more than one below the previous
    // folder's depth makes it a child of that folder; a negative Level counts as 0.
    TFolderNode *Add(const TFolderNodeData &data, QByteArray items);

private:
    TVaultTree &FTree;
    TFolderNode *FPrevious = nullptr;
};

} // namespace bv
