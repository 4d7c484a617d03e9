#pragma once

#include "app/core/item.h"
#include "app/core/vault_tree.h"

namespace bv {

// The open vault: the folder tree and the item list of the focused folder.
//
// Every folder keeps its items packed in its item stream; only the focused folder is unpacked, into
// the item list. While it is, the list is the truth about its items and its stream is stale until
// CommitFocusedFolder, a focus change or a removal writes the list back. The list remembers which
// folder it was unpacked from and is only ever written back into that folder, so the home folder,
// which is never unpacked, never has its stream overwritten by an empty list.
//
// The calls are explicit: views call them when the user moves the focus or a command needs the
// streams up to date, in whatever order their own signals arrive.
class TVault
{
public:
    // Folders are added, moved and renamed through the tree; removing folders and replacing the whole
    // tree go through RemoveFolder, Clear and AdoptTree, which keep the focus and the list valid.
    TVaultTree &Tree() { return FTree; }
    const TVaultTree &Tree() const { return FTree; }

    // The item list. Views edit it in place (including each item's Selected byte).
    TItemList &Items() { return FItems; }
    const TItemList &Items() const { return FItems; }

    TFolderNode *FocusedFolder() const { return FFocused; }
    // The folder whose items the list holds; nullptr when the list holds no folder's items.
    TFolderNode *ListFolder() const { return FListFolder; }

    // Replaces the list with the items of folder's stream and sets the folder's ItemCount; the list
    // then belongs to folder. Does nothing for nullptr or the home folder. Edits in the list that were
    // not committed are dropped: commit first.
    void LoadFolderItems(TFolderNode *folder);

    // Appends the list's items to folder's stream from its end. Only the folder the list belongs to
    // takes them; for any other folder this does nothing.
    void StoreFolderItems(TFolderNode *folder);

    // Rewrites the stream of the folder the list belongs to from the list and sets its ItemCount.
    // Does nothing when the list belongs to no folder (nothing focused, or the home folder).
    void CommitFocusedFolder();

    // Moves the focus: commits the list to the folder it belongs to, empties it, and unpacks the new
    // folder (not the home folder). nullptr leaves nothing focused.
    void SetFocusedFolder(TFolderNode *folder);

    // Unpacks the focused folder again without committing the list first: for callers that have just
    // rewritten the focused folder's stream (a paste, a load) and want the list to show it.
    void ReloadFocusedFolder();

    // Removes a folder and its descendants. When the focused folder or the list's folder goes with
    // them, the focus and the list are dropped without writing anything back.
    void RemoveFolder(TFolderNode *folder);

    // Empties the vault: no folders, no focus, an empty list. The folder-id counter stays.
    void Clear();

    // Replaces the folders and the folder-id counter with those of tree, which receives the old ones
    // (a loader builds the new tree aside and hands it over once it is complete). The focus and the
    // list are dropped without writing anything back.
    void AdoptTree(TVaultTree &tree);

private:
    void DropList();

    TVaultTree FTree;
    TItemList FItems;
    TFolderNode *FFocused = nullptr;
    TFolderNode *FListFolder = nullptr;
};

} // namespace bv
