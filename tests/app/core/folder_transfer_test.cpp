/*
 * Checks how folder trees become bytes and are pasted back, from a single folder block through the
 * framed data to copy, cut and paste on a vault. Blocks and frames are also put together by hand,
 * so that writer and reader are held to the layout and not just to each other. A copy pastes new
 * folders with fresh ids; a cut leaves its folder in place until a paste of that data moves it.
 * Tests of refused pastes compare a picture of the vault taken before with one taken after.
 */
#include "app/core/folder_transfer.h"

#include "app/core/file_bytes.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"

#include <QtEndian>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace bv;
using bvtest::ExpectSameItems;
using bvtest::Int32;
using bvtest::MakeItem;
using bvtest::MakeItems;

namespace {

QByteArray UInt64(quint64 value)
{
    // Little-endian whatever the machine's own byte order, so the hand-made bytes are the same
    // everywhere.
    char bytes[8];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 8);
}

// A block put together by hand from the documented layout.
QByteArray HandMadeBlock(const TFolderNodeData &data, const QByteArray &items)
{
    // The header takes 23 bytes and the record 132, which puts the stream size at offset 155 and
    // the stream at 159. The tests that damage a block rely on these offsets.
    return QByteArray("Nolt - P.Folder v1.2 - ") + RecordToBytes(data) + Int32(static_cast<qint32>(items.size())) +
           items;
}

// Framed folder data put together by hand: each folder its sub-folder count and its block.
QByteArray HandMadeData(quint64 token, const std::vector<std::pair<int, QByteArray>> &folders)
{
    // Magic and token take 8 bytes each, so the folder count is at offset 16. The first folder's
    // sub-folder count follows at 20, its block size at 24 and its block at 28.
    QByteArray data = QByteArray("BVFOLDR1") + UInt64(token) + Int32(static_cast<qint32>(folders.size()));
    // Folders must be given in pre-order, because the sub-folder counts are all that records the
    // nesting.
    for (const auto &[children, block] : folders)
        data += Int32(children) + Int32(static_cast<qint32>(block.size())) + block;
    return data;
}

TFolderNodeData FolderRecord(int32_t id, const char *name)
{
    // Value-initialised, so every field not set here is zero and the record's bytes are the same
    // on each run.
    TFolderNodeData data{};
    data.FolderId = id;
    data.Name.assign(QByteArray(name));
    return data;
}

// The names of a folder's tree in pre-order, each indented by its depth below it.
QStringList Shape(const TFolderNode &top)
{
    QStringList lines;
    // Held in a std::function so that the lambda can call itself through the captured reference.
    std::function<void(const TFolderNode &, int)> walk = [&](const TFolderNode &node, int depth) {
        lines << QString(depth, QLatin1Char(' ')) + QString::fromLatin1(node.Data.Name.value());
        for (int i = 0; i < node.ChildCount(); ++i)
            walk(*node.Child(i), depth + 1);
    };
    walk(top, 0);
    return lines;
}

// Everything about a vault's folders that a refused paste must leave alone.
struct TVaultPicture
{
    QStringList Shape;
    std::vector<int32_t> Ids;
    // Item streams in the same pre-order as Ids, so an entry in one list belongs to the same place
    // in the other.
    std::vector<QByteArray> Streams;
    // Shows a refused paste that used up ids, even if it left no folder behind.
    int32_t NextFolderId;

    // Defaulted, so a field added to the picture is compared as well.
    bool operator==(const TVaultPicture &) const = default;
};

// Takes the stored streams of the folders; edits of the focused folder that are still only in
// vault.Items() do not show.
TVaultPicture Picture(const TVault &vault)
{
    TVaultPicture picture{Shape(*vault.Tree().Home()), {}, {}, vault.Tree().NextFolderId()};
    for (const TFolderNode *node : vault.Tree().PreOrder()) {
        picture.Ids.push_back(node->Data.FolderId);
        picture.Streams.push_back(node->Items);
    }
    return picture;
}

// Brimvane > Folder 1 (2 items) > { Sub A (1 item) > Sub A1, Sub B }, Other (focused, 3 items).
struct FolderTransferTest : ::testing::Test
{
    FolderTransferTest()
    {
        // ResetToNewVault returns the first folder below Home, not Home itself.
        folder1 = vault.Tree().ResetToNewVault();
        home = vault.Tree().Home();
        folder1->Items = PackItems(MakeItems(1, 2));
        subA = vault.Tree().NewFolder(folder1, "Sub A");
        subA->Items = PackItems(MakeItems(10, 1));
        // These values are not zero, so a paste that lost them would be noticed.
        subA->Data.FolderIcon = 7;
        subA->Data.FlagMarker = 3;
        subA->Data.TextColor = 0x0000FF;
        subA->Data.Expanded = 1;
        subA1 = vault.Tree().NewFolder(subA, "Sub A1");
        subB = vault.Tree().NewFolder(folder1, "Sub B");
        other = vault.Tree().NewFolder(home, "Other");
        other->Items = PackItems(MakeItems(20, 3));
        // Focused once its stream is filled, so vault.Items() starts with these three items.
        vault.SetFocusedFolder(other);
    }

    TVault vault;
    // Must stay below vault: members are built in order of declaration, and this one is built from
    // it.
    TFolderTransfer transfer{vault};
    TFolderNode *home, *folder1, *subA, *subA1, *subB, *other;
};

} // namespace

TEST(FolderBlock, LayoutIsHeaderRecordSizeAndStream)
{
    TFolderNodeData data = FolderRecord(42, "Accounts");
    data.Level = 2;
    // The reserved fields get values of their own to show that they survive writing and reading.
    data.Reserved8 = 77;
    data.Reserved104[1] = -5;
    data.TextColor = 0x123456;
    const QByteArray items = PackItems(MakeItems(1, 2));
    const QByteArray handMade = HandMadeBlock(data, items);
    ASSERT_EQ(handMade.size(), 159 + items.size());

    QByteArray written;
    AppendFolderBlock(written, data, items);
    EXPECT_EQ(written, handMade);

    const TFolderBlock read = ReadFolderBlock(handMade);
    EXPECT_EQ(read.Items, items);
    EXPECT_EQ(read.Data.FolderId, 42);
    EXPECT_EQ(read.Data.Name.value(), "Accounts");
    EXPECT_EQ(read.Data.Reserved8, 77);
    EXPECT_EQ(read.Data.Reserved104[1], -5);
    EXPECT_EQ(read.Data.TextColor, 0x123456);
    // The record's own count was left at 0, so the 2 has to come from the stream.
    EXPECT_EQ(read.Data.ItemCount, 2) << "the count is taken from the stream, not from the record";

    const TFolderBlock empty = ReadFolderBlock(HandMadeBlock(data, {}));
    EXPECT_TRUE(empty.Items.isEmpty());
    EXPECT_EQ(empty.Data.ItemCount, 0);
}

TEST(FolderBlock, DamagedBlocksAreRefused)
{
    const TFolderNodeData data = FolderRecord(5, "F");
    const QByteArray items = PackItems(MakeItems(1, 1));
    const QByteArray good = HandMadeBlock(data, items);
    QByteArray badHeader = good;
    // Index 5 is the first '-' of the header. The length stays right, so the block can be refused
    // only for its header text.
    badHeader[5] = 'p';
    QByteArray negativeSize = good;
    // Offset 155 is the stream size.
    negativeSize.replace(155, 4, Int32(-1));
    QByteArray negativeNotes = HandMadeBlock(data, items);
    // The first item has a text length 3320 bytes into the stream. The size in the frame still
    // fits, so the fault lies inside the stream alone.
    negativeNotes.replace(159 + 3320, 4, Int32(-3));
    const struct
    {
        const char *what;
        // Where HandMadeBlock is given a cut stream, it writes the size of the cut one. Those
        // blocks have a sound frame and must be refused while the items are read.
        QByteArray block;
    } cases[] = {
        {"shorter than the fixed part", good.left(158)},
        {"header changed", badHeader},
        {"size larger than the bytes there", good.left(good.size() - 1)},
        {"bytes after the stream", good + "x"},
        {"negative size", negativeSize},
        {"stream cut inside a record", HandMadeBlock(data, items.left(100))},
        {"stream cut inside a text", HandMadeBlock(data, items.left(items.size() - 1))},
        {"negative text length", negativeNotes},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ReadFolderBlock(c.block), TFolderDataError) << c.what;
}

TEST(FolderClipboardData, ReadsTheNestingOfHandMadeData)
{
    const QByteArray data = HandMadeData(9, {
                                                {2, HandMadeBlock(FolderRecord(1, "Top"), {})},
                                                {1, HandMadeBlock(FolderRecord(2, "A"), {})},
                                                {0, HandMadeBlock(FolderRecord(3, "A1"), {})},
                                                {0, HandMadeBlock(FolderRecord(4, "B"), {})},
                                            });
    const TFolderClipboardData read = ReadFolderClipboardData(data);
    EXPECT_EQ(read.CutToken, 9u);
    ASSERT_EQ(read.Folders.size(), 4u);
    // Indices into Folders, with -1 for the top. Top announces two sub folders and A one, so A1
    // goes under A (index 1); A is then full, and B becomes Top's second.
    const int parents[] = {-1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(read.Folders[i].Parent, parents[i]) << i;
}

TEST_F(FolderTransferTest, CopiedTreePastesWithItsShapeItemsAndFreshIds)
{
    const int32_t highestBefore = vault.Tree().NextFolderId();
    const QByteArray data = transfer.Copy(folder1);
    const QStringList originalShape = Shape(*folder1);
    // Taken before the first paste: Home, Folder 1, Sub A, Sub A1, Sub B and Other make 6, so two
    // pastes of four folders must give 14.
    const size_t foldersBefore = vault.Tree().PreOrder().size();

    const TFolderPasteResult pasted = transfer.Paste(data, home);
    ASSERT_NE(pasted.Folder, nullptr);
    EXPECT_FALSE(pasted.Moved);
    EXPECT_EQ(pasted.Folder->Parent(), home);
    EXPECT_EQ(home->Child(home->ChildCount() - 1), pasted.Folder) << "pasted as the last sub folder";
    EXPECT_EQ(Shape(*pasted.Folder), Shape(*folder1));

    // Every folder of the copy has its items and looks, and an id no other folder has.
    std::set<int32_t> ids;
    // insert reports false in second when the id is already in the set.
    for (const TFolderNode *node : vault.Tree().PreOrder())
        EXPECT_TRUE(ids.insert(node->Data.FolderId).second) << "id " << node->Data.FolderId << " repeats";
    // Folder 1, Sub A, Sub A1 and Sub B each take one new id.
    EXPECT_EQ(vault.Tree().NextFolderId(), highestBefore + 4);
    const TFolderNode *copyA = pasted.Folder->Child(0);
    EXPECT_GT(copyA->Data.FolderId, highestBefore);
    ExpectSameItems(UnpackItems(pasted.Folder->Items), MakeItems(1, 2));
    ExpectSameItems(UnpackItems(copyA->Items), MakeItems(10, 1));
    EXPECT_EQ(copyA->Data.FolderIcon, 7);
    EXPECT_EQ(copyA->Data.FlagMarker, 3);
    EXPECT_EQ(copyA->Data.TextColor, 0x0000FF);
    EXPECT_EQ(copyA->Data.Expanded, 1);
    EXPECT_EQ(copyA->Data.ItemCount, 1);
    // Home is level 0 and the pasted top folder 1, which makes its sub folder 2.
    EXPECT_EQ(copyA->Data.Level, 2);

    // The original is untouched.
    EXPECT_EQ(Shape(*folder1), originalShape);
    ExpectSameItems(UnpackItems(folder1->Items), MakeItems(1, 2));

    // The same data pastes again: twice the folders.
    transfer.Paste(data, home);
    EXPECT_EQ(vault.Tree().PreOrder().size(), foldersBefore + 8);
}

TEST_F(FolderTransferTest, CopyTakesTheFocusedFoldersUncommittedItems)
{
    // Added to the vault's list only. The stream of Other still has three items, so a count of 4
    // shows that the copy took the list.
    vault.Items().push_back(MakeItem(99));
    const TFolderClipboardData data = ReadFolderClipboardData(transfer.Copy(other));
    ExpectSameItems(UnpackItems(data.Folders.front().Block.Items), vault.Items());
    EXPECT_EQ(data.Folders.front().Block.Data.ItemCount, 4);
}

TEST_F(FolderTransferTest, ACopyPastesIntoItsOwnSubFolders)
{
    // The bytes are complete before the paste begins, so the tree growing below Sub A1 does not
    // add to what is pasted.
    const TFolderPasteResult pasted = transfer.Paste(transfer.Copy(folder1), subA1);
    ASSERT_NE(pasted.Folder, nullptr);
    EXPECT_EQ(pasted.Folder->Parent(), subA1);
    EXPECT_EQ(Shape(*pasted.Folder), QStringList({"Folder 1", " Sub A", "  Sub A1", " Sub B"}));
}

TEST_F(FolderTransferTest, CutFolderStaysUntilThePasteMovesIt)
{
    const int32_t id = subA->Data.FolderId;
    const QByteArray data = transfer.Cut(subA);
    EXPECT_EQ(subA->Parent(), folder1) << "a cut folder stays in the tree until it is pasted";
    EXPECT_EQ(transfer.CutFolder(), subA);
    const size_t folders = vault.Tree().PreOrder().size();

    const TFolderPasteResult pasted = transfer.Paste(data, other);
    EXPECT_TRUE(pasted.Moved);
    // The same node is moved, so pointers to it and to its sub folders stay good, as the checks
    // below rely on.
    EXPECT_EQ(pasted.Folder, subA);
    EXPECT_EQ(subA->Parent(), other);
    EXPECT_EQ(subA->Data.FolderId, id) << "a moved folder keeps its id";
    EXPECT_EQ(subA->Data.Level, 2);
    EXPECT_EQ(subA1->Data.Level, 3);
    EXPECT_EQ(vault.Tree().PreOrder().size(), folders);
    EXPECT_EQ(transfer.CutFolder(), nullptr);

    // The cut is used up: the same data pastes as a copy now.
    const TFolderPasteResult again = transfer.Paste(data, home);
    EXPECT_FALSE(again.Moved);
    EXPECT_NE(again.Folder, subA);
    EXPECT_NE(again.Folder->Data.FolderId, id);
}

TEST_F(FolderTransferTest, ACutFolderIsNotPastedIntoItself)
{
    const QByteArray data = transfer.Cut(subA);
    const TVaultPicture before = Picture(vault);
    // Hanging Sub A below itself or below its own sub folder would cut the branch off from the
    // tree and close it into a loop.
    for (TFolderNode *target : {subA, subA1}) {
        EXPECT_THROW(transfer.Paste(data, target), TFolderDataError);
        EXPECT_EQ(Picture(vault), before);
    }
    EXPECT_EQ(transfer.CutFolder(), subA) << "the cut still waits for a good target";
    EXPECT_TRUE(transfer.Paste(data, subB).Moved);
}

TEST_F(FolderTransferTest, CutDataFromElsewhereOrOfAGoneFolderPastesCopies)
{
    TVault otherVault;
    otherVault.Tree().ResetToNewVault();
    TFolderTransfer elsewhere(otherVault);
    const QByteArray foreign = elsewhere.Cut(otherVault.Tree().Home()->Child(0));
    // Gives this transfer a pending cut of its own, so the foreign data has to be told apart by
    // more than the fact that something is cut.
    transfer.Cut(subB);
    EXPECT_FALSE(transfer.Paste(foreign, home).Moved);
    EXPECT_EQ(subB->Parent(), folder1);

    const QByteArray data = transfer.Cut(subA);
    // Removing the folder ends the cut. The data still holds the whole branch, so the paste builds
    // it anew from the bytes.
    vault.RemoveFolder(subA);
    EXPECT_EQ(transfer.CutFolder(), nullptr);
    const TFolderPasteResult pasted = transfer.Paste(data, home);
    EXPECT_FALSE(pasted.Moved);
    EXPECT_EQ(Shape(*pasted.Folder), QStringList({"Sub A", " Sub A1"}));
}

TEST_F(FolderTransferTest, CopyingEndsAPendingCutAndTheHomeFolderCannotBeCut)
{
    transfer.Cut(subA);
    transfer.Copy(subB);
    EXPECT_EQ(transfer.CutFolder(), nullptr);
    EXPECT_THROW(transfer.Cut(home), TFolderDataError);
}

TEST_F(FolderTransferTest, DamagedDataIsRefusedAndTheVaultStaysAsItWas)
{
    const QByteArray good = transfer.Copy(folder1);
    const QByteArray block = HandMadeBlock(FolderRecord(1, "X"), {});
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray hugeCount = good;
    // Offset 16 is the folder count, after the magic and the token.
    hugeCount.replace(16, 4, Int32(MaxClipboardFolders + 1));
    QByteArray badChildCount = good;
    // Offset 20 is the top folder's sub-folder count; 7 cannot be met with four folders in the
    // data.
    badChildCount.replace(20, 4, Int32(7));
    const struct
    {
        const char *what;
        // Most rows break one rule and keep the rest intact. The last one changes the block size
        // at 20 + 4 to claim four bytes more than there are.
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"wrong magic", badMagic},
        {"no folder", HandMadeData(0, {})},
        {"count beyond the limit", hugeCount},
        {"more sub folders than folders", badChildCount},
        {"a second top folder", HandMadeData(0, {{0, block}, {0, block}})},
        {"sub folders missing", HandMadeData(0, {{2, block}, {0, block}})},
        {"bytes after the last folder", good + "!"},
        {"a damaged block", HandMadeData(0, {{0, block.left(150)}})},
        {"a block size past the end", HandMadeData(0, {{0, block}}).replace(20 + 4, 4, Int32(block.size() + 4))},
    };
    const TVaultPicture before = Picture(vault);
    for (const auto &c : cases) {
        EXPECT_THROW(transfer.Paste(c.data, home), TFolderDataError) << c.what;
        // Compared with the picture from before the first case, so a folder or id left over from
        // any case is noticed.
        EXPECT_EQ(Picture(vault), before) << c.what;
    }
    // Data cut short anywhere is refused.
    for (qsizetype size = 0; size < good.size(); ++size)
        ASSERT_THROW(ReadFolderClipboardData(QByteArrayView(good).first(size)), TFolderDataError) << size;
    EXPECT_EQ(Picture(vault), before);
}

TEST_F(FolderTransferTest, TooDeepNestingIsRefused)
{
    std::vector<std::pair<int, QByteArray>> chain;
    const QByteArray block = HandMadeBlock(FolderRecord(1, "Deep"), {});
    // The <= gives one folder more than the limit, each nested in the one before; the last has no
    // sub folder.
    for (int i = 0; i <= MaxClipboardFolderDepth; ++i)
        chain.emplace_back(i < MaxClipboardFolderDepth ? 1 : 0, block);
    EXPECT_THROW(ReadFolderClipboardData(HandMadeData(0, chain)), TFolderDataError);
    chain.pop_back();
    // The new last folder must announce no sub folders, or the data would be refused for a missing
    // folder instead of being read at exactly the limit.
    chain.back().first = 0;
    EXPECT_EQ(ReadFolderClipboardData(HandMadeData(0, chain)).Folders.size(), size_t(MaxClipboardFolderDepth));
}

TEST_F(FolderTransferTest, PasteWithoutATargetIsRefused)
{
    // The data is good, so the null target is the one reason to refuse.
    EXPECT_THROW(transfer.Paste(transfer.Copy(subB), nullptr), TFolderDataError);
}
