#pragma once

namespace bv {

class TFolderNode;

// Told about every change the folder commands make to the vault's folders, before and after it, so
// that a view of the tree can follow. A move's index counts the new parent's sub folders as they are
// before the move; a null parent is the top level.
class TFolderTreeListener
{
public:
    virtual ~TFolderTreeListener() = default;

    virtual void FolderAboutToBeInserted(TFolderNode *parent, int index) = 0;
    virtual void FolderInserted(TFolderNode *folder) = 0;
    virtual void FolderAboutToBeRemoved(TFolderNode *folder) = 0;
    virtual void FolderRemoved() = 0;
    virtual void FolderAboutToBeMoved(TFolderNode *folder, TFolderNode *newParent, int index) = 0;
    virtual void FolderMoved(TFolderNode *folder) = 0;
    // The sub folders of any number of folders are about to be put in another order.
    virtual void FoldersAboutToBeReordered() = 0;
    virtual void FoldersReordered() = 0;
    // A member of the folder's record (name, count, marker, icon, colour) changed.
    virtual void FolderChanged(TFolderNode *folder) = 0;
};

} // namespace bv
