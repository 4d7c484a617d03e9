/*
 * Checks the mime data behind folder and item drags: the vault that made the data reads it back,
 * while another vault, a null pointer or a drag of the other kind gives no result. The fixture
 * focuses a folder with three items, so rows 0 to 2 are valid. Rows are checked when they are
 * read, against the list focused at that time.
 */
#include "app/core/folder_drag_data.h"

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace bv;

namespace {

struct FolderDragData : ::testing::Test
{
    FolderDragData()
    {
        folder = vault.Tree().ResetToNewVault();
        // Filled before the focus is set, because focusing loads the vault's item list from this
        // stream.
        folder->Items = PackItems({bvtest::MakeItem(1), bvtest::MakeItem(2), bvtest::MakeItem(3)});
        vault.SetFocusedFolder(folder);
    }
    TVault vault;
    TFolderNode *folder;
};

} // namespace

TEST_F(FolderDragData, DragsAreReadBackOnlyByTheirOwnVault)
{
    TVault other;
    other.Tree().ResetToNewVault();
    std::unique_ptr<QMimeData> folderDrag(NewFolderDragData(vault, *folder));
    std::unique_ptr<QMimeData> itemDrag(NewItemDragData(vault, {2, 0, 2}));

    EXPECT_EQ(DraggedFolderId(folderDrag.get(), vault), folder->Data.FolderId);
    // Rows {2, 0, 2} come back as {0, 2}, sorted and without the repeat.
    EXPECT_EQ(DraggedItemIndices(itemDrag.get(), vault), (std::vector<int>{0, 2}));
    EXPECT_FALSE(DraggedFolderId(folderDrag.get(), other));
    EXPECT_FALSE(DraggedItemIndices(itemDrag.get(), other));
    EXPECT_FALSE(DraggedFolderId(itemDrag.get(), vault)) << "an item drag is not a folder drag";
    EXPECT_FALSE(DraggedItemIndices(folderDrag.get(), vault));
    EXPECT_FALSE(DraggedFolderId(nullptr, vault));
}

TEST_F(FolderDragData, ForeignOrStaleItemPositionsAreRefused)
{
    // Row 1 is valid, but a single bad row refuses the whole drag.
    std::unique_ptr<QMimeData> stale(NewItemDragData(vault, {1, 3}));
    EXPECT_FALSE(DraggedItemIndices(stale.get(), vault)) << "position 3 is past the list";

    QMimeData forged;
    std::unique_ptr<QMimeData> valid(NewItemDragData(vault, {1}));
    QByteArray bytes = valid->data(ItemDragMimeType);
    forged.setData(ItemDragMimeType, bytes + "x");
    EXPECT_FALSE(DraggedItemIndices(&forged, vault)) << "bytes after the rows";
    forged.setData(ItemDragMimeType, bytes.left(bytes.size() - 1));
    EXPECT_FALSE(DraggedItemIndices(&forged, vault)) << "cut short";
    vault.SetFocusedFolder(nullptr);
    EXPECT_FALSE(DraggedItemIndices(valid.get(), vault)) << "the list no longer holds the folder's items";
}
