/*
 * Checks how a vault moves items between its one unpacked list and the packed streams kept in the
 * folder nodes. The tests edit vault.Items(), then change the focus, commit, reload, save or
 * remove folders, and compare the list or a node's stream with what was put in. A focus change
 * packs the list into the folder being left and unpacks the stream of the folder being entered.
 * The home folder is the exception: its stream stays out of the list and has to come through each
 * of these steps unchanged.
 */
#include "app/core/vault.h"

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace bv;
using bvtest::ExpectSameItems;
using bvtest::MakeItem;
using bvtest::MakeItems;

namespace {

// A save and a later load: commit the focused folder, write the password file, read it into a new
// tree, adopt it and focus the folder that was focused.
void SaveAndReload(TVault &vault)
{
    // The file is written from the tree alone, so edits still sitting in the list have to be
    // packed into their folder first.
    vault.CommitFocusedFolder();
    // The folder is remembered by its id because the loaded tree has nodes of its own; -1 says
    // that nothing is focused.
    const int32_t focusedId = vault.FocusedFolder() ? vault.FocusedFolder()->Data.FolderId : -1;
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    WriteVaultFile(file, vault.Tree(), {}, DefaultCipherId, focusedId);
    // Writing leaves the buffer's position at its end, and reading has to start at the first byte.
    file.seek(0);
    TVaultLoadResult loaded = ReadVaultFile(file, {});
    // A failed assertion leaves only this helper, so the vault keeps its old tree and the calling
    // test still goes on.
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    AdoptLoadedVault(vault, loaded);
}

struct VaultFixture : ::testing::Test
{
    VaultFixture()
    {
        // The reset builds the tree and returns its first folder, so it has to come before Home()
        // and NewFolder().
        folder1 = vault.Tree().ResetToNewVault();
        home = vault.Tree().Home();
        folder2 = vault.Tree().NewFolder(home, "Folder 2");
    }

    TVault vault;
    // The nodes belong to the vault's tree. After SaveAndReload the tests look folders up by id
    // instead of using these pointers.
    TFolderNode *home = nullptr;
    TFolderNode *folder1 = nullptr;
    TFolderNode *folder2 = nullptr;
};

} // namespace

TEST_F(VaultFixture, EditsOfTheFocusedFolderSurviveFocusChangesSaveAndReload)
{
    vault.SetFocusedFolder(folder1);
    EXPECT_EQ(vault.ListFolder(), folder1);
    vault.Items() = MakeItems(0, 3);
    // Leaving folder1 packs its three items; the assignment below then fills the list of folder2
    // only.
    vault.SetFocusedFolder(folder2);
    vault.Items() = MakeItems(10, 2);

    vault.SetFocusedFolder(folder1);
    ExpectSameItems(vault.Items(), MakeItems(0, 3));
    EXPECT_EQ(folder1->Data.ItemCount, 3);

    // Edit again, then save and load without leaving the folder first.
    vault.Items().erase(vault.Items().begin());
    // Items 0, 1, 2 become 1, 2, 99, and the mark set next lands on item 1.
    vault.Items().push_back(MakeItem(99));
    vault.Items()[0].Data.HotMark = 1;
    TItemList expected = vault.Items();
    const int32_t folder1Id = folder1->Data.FolderId;
    const int32_t folder2Id = folder2->Data.FolderId;

    SaveAndReload(vault);
    ASSERT_NE(vault.FocusedFolder(), nullptr);
    EXPECT_EQ(vault.FocusedFolder()->Data.FolderId, folder1Id);
    ExpectSameItems(vault.Items(), expected);
    vault.SetFocusedFolder(vault.Tree().FindById(folder2Id));
    ExpectSameItems(vault.Items(), MakeItems(10, 2));
    // Folder 2 was created last and has the largest id, which is where loading leaves the counter.
    EXPECT_EQ(vault.Tree().NextFolderId(), folder2Id);
}

TEST_F(VaultFixture, TheHomeFolderStreamIsNeverWiped)
{
    // Items that a file or a paste put into the home folder.
    const QByteArray homeStream = PackItems(MakeItems(50, 2));
    // The stream is set on the node itself, because the list cannot be used to fill the home
    // folder.
    home->Items = homeStream;
    home->Data.ItemCount = 2;

    vault.SetFocusedFolder(home);
    EXPECT_TRUE(vault.Items().empty());
    // With no list folder, the empty list belongs to nobody, so the commit, store and load below
    // have no reason to overwrite the two packed items.
    EXPECT_EQ(vault.ListFolder(), nullptr);
    vault.CommitFocusedFolder();
    vault.StoreFolderItems(home);
    vault.LoadFolderItems(home);
    EXPECT_TRUE(vault.Items().empty());
    vault.SetFocusedFolder(folder1);
    EXPECT_EQ(home->Items, homeStream);
    EXPECT_EQ(home->Data.ItemCount, 2);

    // Through a save and a load with the home folder focused, then leaving it.
    const int32_t folder1Id = folder1->Data.FolderId;
    vault.SetFocusedFolder(home);
    SaveAndReload(vault);
    TFolderNode *loadedHome = vault.FocusedFolder();
    ASSERT_TRUE(loadedHome && loadedHome->IsHome());
    vault.SetFocusedFolder(vault.Tree().FindById(folder1Id));
    EXPECT_EQ(loadedHome->Items, homeStream);
}

TEST_F(VaultFixture, TheListIsWrittenOnlyIntoItsOwnFolder)
{
    folder2->Items = PackItems(MakeItems(20, 1));
    vault.SetFocusedFolder(folder1);
    vault.Items() = MakeItems(0, 2);
    // The list belongs to folder1, so asking to store it into folder2 must leave item 20 as it is.
    vault.StoreFolderItems(folder2);
    ExpectSameItems(UnpackItems(folder2->Items), MakeItems(20, 1));

    // StoreFolderItems appends to the stream as it stands.
    folder1->Items = PackItems(MakeItems(30, 1));
    vault.StoreFolderItems(folder1);
    // One item already in the stream plus the two in the list gives 30, 0, 1, in that order.
    TItemList both = MakeItems(30, 1);
    both.push_back(MakeItem(0));
    both.push_back(MakeItem(1));
    ExpectSameItems(UnpackItems(folder1->Items), both);
}

TEST_F(VaultFixture, PastedEntriesShowAfterAReloadAndStay)
{
    vault.SetFocusedFolder(folder1);
    vault.Items() = MakeItems(0, 2);
    // Committing first puts items 0 and 1 into the stream, so the appended item 7 follows them and
    // the reload, which refills the list from the stream, shows all three.
    vault.CommitFocusedFolder();
    AppendItem(folder1->Items, MakeItem(7));
    vault.ReloadFocusedFolder();
    TItemList expected = MakeItems(0, 2);
    expected.push_back(MakeItem(7));
    ExpectSameItems(vault.Items(), expected);
    EXPECT_EQ(folder1->Data.ItemCount, 3);
    vault.SetFocusedFolder(folder2);
    // Leaving the folder replaces the stream with the list: three items, not the old three
    // followed by three more.
    ExpectSameItems(UnpackItems(folder1->Items), expected);
}

TEST_F(VaultFixture, ItemCountOfAFolderNeverUnpackedStaysAsStored)
{
    // The count disagrees with the empty stream on purpose, to show that it is corrected when the
    // folder is unpacked and not before.
    folder2->Data.ItemCount = 42;
    vault.SetFocusedFolder(folder1);
    EXPECT_EQ(folder2->Data.ItemCount, 42);
    vault.SetFocusedFolder(folder2); // an empty stream unpacks to no items
    EXPECT_EQ(folder2->Data.ItemCount, 0);
}

TEST_F(VaultFixture, RemovingTheFocusedFolderDropsFocusAndList)
{
    TFolderNode *child = vault.Tree().NewFolder(folder1, "Child");
    vault.SetFocusedFolder(child);
    vault.Items() = MakeItems(0, 1);
    // The focused child goes with its parent, so the vault must let go of a folder that was not
    // named in the call.
    vault.RemoveFolder(folder1);
    EXPECT_EQ(vault.FocusedFolder(), nullptr);
    EXPECT_EQ(vault.ListFolder(), nullptr);
    EXPECT_TRUE(vault.Items().empty());
    vault.CommitFocusedFolder();
    vault.SetFocusedFolder(folder2);
    // The removed child's item must not end up in the next folder to get the focus.
    EXPECT_TRUE(folder2->Items.isEmpty());

    // Removing another folder keeps the focus.
    vault.Items() = MakeItems(5, 1);
    vault.RemoveFolder(vault.Tree().NewFolder(home, "Gone"));
    EXPECT_EQ(vault.FocusedFolder(), folder2);
    ExpectSameItems(vault.Items(), MakeItems(5, 1));
}
