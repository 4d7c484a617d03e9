/*
 * Checks the buffer that takes items from a list by copy or cut and pastes them at the end of the
 * focused folder. Paste returns the row of the first new item, or -1 when the buffer is empty or
 * Home is focused, and keeps its items for further pastes. Folder A starts with no item selected
 * and B with one, so changes to the selection show.
 */
#include "app/core/item_buffer.h"

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::MakeItem;

namespace {

QByteArrayList DescriptionList(const TItemList &items)
{
    QByteArrayList names;
    for (const TItem &item : items)
        names << item.Data.Description.value();
    return names;
}

std::vector<int> SelectedFlags(const TItemList &items)
{
    std::vector<int> flags;
    for (const TItem &item : items)
        flags.push_back(item.Data.Selected);
    return flags;
}

// Brimvane > A (items 1..4, focused), B (item 10).
struct ItemBufferTest : ::testing::Test
{
    ItemBufferTest()
    {
        a = vault.Tree().ResetToNewVault();
        b = vault.Tree().NewFolder(vault.Tree().Home(), "B");
        for (int seed : {1, 2, 3, 4}) {
            TItem item = MakeItem(seed);
            item.Data.Selected = 0;
            // Streams can be joined by appending, since items simply follow one another with no
            // count in front.
            a->Items += PackItems({item});
        }
        TItem item = MakeItem(10);
        item.Data.Selected = 1;
        b->Items = PackItems({item});
        vault.SetFocusedFolder(a);
    }

    TVault vault;
    TItemBuffer buffer;
    TFolderNode *a, *b;
};

} // namespace

TEST_F(ItemBufferTest, CopiedItemsPasteTwiceIntoAnotherFolderSelected)
{
    // Not in order on purpose: the items paste in the order of these rows, as Item 3, Item 1, Item
    // 4.
    const std::vector<int> rows = {2, 0, 3};
    buffer.Copy(vault.Items(), rows);
    EXPECT_EQ(buffer.Count(), 3);

    // This replaces vault.Items() with the list of B, so the buffer must hold items of its own.
    vault.SetFocusedFolder(b);
    EXPECT_EQ(buffer.Paste(vault), 1);
    // B had one item, so the first paste began at row 1 and this one begins at 1 + 3 = 4.
    EXPECT_EQ(buffer.Paste(vault), 4);

    EXPECT_EQ(DescriptionList(vault.Items()),
              QByteArrayList({"Item 10", "Item 3", "Item 1", "Item 4", "Item 3", "Item 1", "Item 4"}));
    EXPECT_EQ(SelectedFlags(vault.Items()), std::vector<int>({0, 0, 0, 0, 1, 1, 1}))
        << "only the items of the last paste come out selected";
    EXPECT_EQ(b->Data.ItemCount, 7);
    // The pasted items went into the folder's stream, and the source folder kept its own.
    EXPECT_EQ(UnpackItems(b->Items).size(), 7u);
    EXPECT_EQ(UnpackItems(a->Items).size(), 4u);
    // Everything but the selection is the copied item's.
    TItem expected = MakeItem(3);
    expected.Data.Selected = 1;
    bvtest::ExpectSameItems({vault.Items()[4]}, {expected});
}

TEST_F(ItemBufferTest, CutItemsLeaveTheListAndPasteAtTheEnd)
{
    const std::vector<int> rows = {1};
    EXPECT_EQ(buffer.Cut(vault, rows), 1);
    EXPECT_EQ(DescriptionList(vault.Items()), QByteArrayList({"Item 1", "Item 3", "Item 4"}));
    // Three items are left after the cut, so the item returns at row 3 and not at its old row 1.
    EXPECT_EQ(buffer.Paste(vault), 3);
    EXPECT_EQ(DescriptionList(vault.Items()), QByteArrayList({"Item 1", "Item 3", "Item 4", "Item 2"}));
    EXPECT_EQ(a->Data.ItemCount, 4);
}

TEST_F(ItemBufferTest, NothingIsPastedWithoutItemsOrIntoTheHomeFolder)
{
    const QByteArray streamBefore = a->Items;
    EXPECT_EQ(buffer.Paste(vault), -1);
    EXPECT_EQ(vault.Items().size(), 4u);

    const std::vector<int> rows = {0};
    buffer.Copy(vault.Items(), rows);
    // The buffer has an item now, so the focus on Home is what stops the paste.
    vault.SetFocusedFolder(vault.Tree().Home());
    const QByteArray homeBefore = vault.Tree().Home()->Items;
    EXPECT_EQ(buffer.Paste(vault), -1);
    EXPECT_EQ(vault.Tree().Home()->Items, homeBefore);

    buffer.Clear();
    EXPECT_FALSE(buffer.HasItems());
}

TEST_F(ItemBufferTest, RowsOutsideTheListAreRefusedWithTheBufferUnchanged)
{
    const std::vector<int> good = {0};
    buffer.Copy(vault.Items(), good);
    // Row 1 is valid and 4 is one past the end. Rows must be checked before anything changes, or
    // Cut could lose an item and Copy could drop what the buffer held.
    const std::vector<int> bad = {1, 4};
    EXPECT_THROW(buffer.Copy(vault.Items(), bad), std::out_of_range);
    EXPECT_THROW(buffer.Cut(vault, bad), std::out_of_range);
    EXPECT_EQ(buffer.Count(), 1);
    EXPECT_EQ(vault.Items().size(), 4u);
}
