/*
 * Moves items between the folders' packed streams and the single unpacked list. FFocused and
 * FListFolder point into FTree, so both are let go before their nodes leave it.
 */
#include "app/core/vault.h"

#include "app/core/item_stream.h"

namespace bv {

void TVault::LoadFolderItems(TFolderNode *folder)
{
    if (!folder || folder->IsHome())
        return;
    FItems = UnpackItems(folder->Items);
    folder->Data.ItemCount = static_cast<int32_t>(FItems.size());
    FListFolder = folder;
}

void TVault::StoreFolderItems(TFolderNode *folder)
{
    if (!folder || folder != FListFolder)
        return;
    AppendItems(folder->Items, FItems);
}

void TVault::CommitFocusedFolder()
{
    if (!FListFolder)
        return;
    // StoreFolderItems appends, so without this clear the old items would stay in front of the
    // new.
    FListFolder->Items.clear();
    StoreFolderItems(FListFolder);
    FListFolder->Data.ItemCount = static_cast<int32_t>(FItems.size());
}

void TVault::SetFocusedFolder(TFolderNode *folder)
{
    CommitFocusedFolder();
    // LoadFolderItems returns early for nullptr and the home folder, so the list must be emptied
    // here.
    DropList();
    FFocused = folder;
    LoadFolderItems(folder);
}

void TVault::ReloadFocusedFolder()
{
    DropList();
    LoadFolderItems(FFocused);
}

void TVault::RemoveFolder(TFolderNode *folder)
{
    if (folder->Contains(FListFolder))
        DropList();
    if (folder->Contains(FFocused))
        FFocused = nullptr;
    FTree.RemoveFolder(folder);
}

void TVault::Clear()
{
    DropList();
    FFocused = nullptr;
    FTree.Clear();
}

void TVault::AdoptTree(TVaultTree &tree)
{
    DropList();
    FFocused = nullptr;
    FTree.Swap(tree);
}

void TVault::DropList()
{
    FItems.clear();
    FListFolder = nullptr;
}

} // namespace bv
