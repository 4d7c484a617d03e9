/*
 * Tests the checkpoints of a document: named marks that sit on items and are linked in item order
 * through Next and Prev. AddCheckpoint leaves a mark pending until the next item is added, which
 * takes it over and puts it into the chain; a mark can also arrive with its item or be linked by
 * hand. The tests read the chain in both directions, because a wrong Prev would not show in a
 * forward walk, and check that the count and the stored item numbers follow insertions and
 * deletions.
 */
#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::MakeText;
using testing::TestDocument;

// The chain read both ways; each entry is the index of the item the checkpoint sits on.
std::vector<int> ChainForward(TestDocument &document)
{
    std::vector<int> items;
    for (TDVCPInfo *cp = document.GetFirstCheckpoint(); cp != nullptr; cp = cp->Next)
        items.push_back(document.GetItemNo(cp->ItemInfo));
    return items;
}

std::vector<int> ChainBackward(TestDocument &document)
{
    std::vector<int> items;
    // Putting each item in front turns the backward walk into ascending order, so the result can
    // be compared directly with ChainForward.
    for (TDVCPInfo *cp = document.GetLastCheckpoint(); cp != nullptr; cp = cp->Prev)
        items.insert(items.begin(), document.GetItemNo(cp->ItemInfo));
    return items;
}

// A document of count text items with checkpoints added before the items listed.
void Fill(TestDocument &document, int count, std::initializer_list<int> checkpointItems)
{
    for (int i = 0; i < count; ++i) {
        // The checkpoint must be added before the text: it is pending at that moment and lands on
        // item i. A listed index of count or more is not reached and adds nothing.
        if (std::find(checkpointItems.begin(), checkpointItems.end(), i) != checkpointItems.end())
            document.AddCheckpoint("cp" + QByteArray::number(i), false, TDVTag{});
        document.AddText(QByteArray::number(i));
    }
}

TEST(Checkpoints, APendingCheckpointWaitsForTheNextItem)
{
    TestDocument document;
    EXPECT_EQ(document.AddCheckpoint("a", true, TDVTag::FromInteger(5)), 0);
    // While "a" is pending, a second checkpoint does not replace it: the count stays 1 and the
    // item later gets "a". The returned number is that of the item to come, 0 in an empty
    // document.
    EXPECT_EQ(document.AddCheckpoint("b", false, TDVTag{}), 0);
    EXPECT_EQ(document.GetCheckpointCount(), 1);
    document.AddText("x");
    TDVCPInfo *cp = document.GetItemCheckpoint(0);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->Name, "a");
    EXPECT_TRUE(cp->RaiseEvent);
    EXPECT_EQ(cp->Tag.Value, 5);
    EXPECT_EQ(cp->ItemInfo, document.GetItem(0));
    EXPECT_EQ(document.GetPendingCheckpoint(), nullptr);

    // One added after the last item stays pending: the end checkpoint.
    EXPECT_EQ(document.AddCheckpoint("end", false, TDVTag{}), 1);
    EXPECT_EQ(document.GetCheckpointCount(), 2);
    // The pending checkpoint is counted but is not part of the chain, so the count is 2 while the
    // walk finds one.
    EXPECT_EQ(ChainForward(document), std::vector<int>{0});
    document.Clear();
    EXPECT_EQ(document.GetCheckpointCount(), 0);
    EXPECT_EQ(document.GetPendingCheckpoint(), nullptr);
    EXPECT_EQ(document.GetFirstCheckpoint(), nullptr);
}

TEST(Checkpoints, AnAddedItemBringsItsOwnCheckpointIntoTheChain)
{
    TestDocument document;
    Fill(document, 2, {0});
    // Fill made items 0 and 1, so this one becomes item 2.
    auto item = MakeText(0);
    item->Checkpoint = std::make_unique<TDVCPInfo>();
    item->Checkpoint->Name = "own";
    item->Checkpoint->RaiseEvent = true;
    document.AddItem("y", std::move(item));
    EXPECT_EQ(ChainForward(document), (std::vector<int>{0, 2}));
    EXPECT_EQ(ChainBackward(document), (std::vector<int>{0, 2}));
    EXPECT_EQ(document.GetItemCheckpoint(2)->Name, "own");
    EXPECT_TRUE(document.GetItemCheckpoint(2)->RaiseEvent);
    EXPECT_EQ(document.GetCheckpointCount(), 2);
}

TEST(Checkpoints, FreeingAnItemUnlinksAndUncountsItsCheckpoint)
{
    TestDocument document;
    Fill(document, 5, {0, 2, 4});
    // Removing item 2 moves the last checkpoint from item 4 to item 3.
    document.DeleteItems(2, 1);
    EXPECT_EQ(ChainForward(document), (std::vector<int>{0, 3}));
    EXPECT_EQ(ChainBackward(document), (std::vector<int>{0, 3}));
    EXPECT_EQ(document.GetCheckpointCount(), 2);
    // The higher item goes first, so its number is still the one the chain just showed.
    document.DeleteItems(3, 1);
    document.DeleteItems(0, 1);
    EXPECT_EQ(document.GetFirstCheckpoint(), nullptr);
    EXPECT_EQ(document.GetLastCheckpoint(), nullptr);
    EXPECT_EQ(document.GetCheckpointCount(), 0);
}

TEST(Checkpoints, FindsTheCheckpointBeforeAnItem)
{
    TestDocument document;
    Fill(document, 7, {2, 5});
    EXPECT_EQ(document.FindCheckpointBefore(0), nullptr);
    // The search is strict: a checkpoint on the item itself does not count as before it.
    EXPECT_EQ(document.FindCheckpointBefore(2), nullptr);
    EXPECT_EQ(document.FindCheckpointBefore(3)->Name, "cp2");
    EXPECT_EQ(document.FindCheckpointBefore(5)->Name, "cp2");
    EXPECT_EQ(document.FindCheckpointBefore(6)->Name, "cp5");
    // Item numbers are refreshed after insertions.
    int itemNo = 0;
    QByteArray text = "new";
    int listNo = 0;
    bool flag = false;
    std::unique_ptr<TCustomDVItemInfo> item = MakeText(0, 0);
    // Inserting at 0 moves cp2 to item 3 and cp5 to item 6. The search before item 6, which found
    // cp5 above, must now give cp2.
    document.InsertItem(itemNo, text, listNo, flag, false, item);
    EXPECT_EQ(document.FindCheckpointBefore(6)->Name, "cp2");
    EXPECT_EQ(document.GetItemCheckpoint(3)->ItemNo, 3);
}

TEST(Checkpoints, LinkingPutsACheckpointAtItsPlaceInItemOrder)
{
    struct Case
    {
        int itemNo;
        std::vector<int> expected;
    };
    // Existing checkpoints on items 2 and 5; the linked one sits on itemNo.
    const Case cases[] = {{0, {0, 2, 5}}, {2, {2, 2, 5}}, {3, {2, 3, 5}}, {5, {2, 5, 5}}, {6, {2, 5, 6}}};
    for (const Case &c : cases) {
        TestDocument document;
        Fill(document, 7, {2, 5});
        // Null for items 0, 3 and 6, which have no checkpoint; for 2 and 5 it is the one the
        // linked checkpoint must follow.
        TDVCPInfo *existing = document.GetItemCheckpoint(c.itemNo);
        TDVCPInfo linked;
        linked.Name = "linked";
        document.LinkCheckpoint(&linked, c.itemNo);
        std::vector<int> order;
        for (TDVCPInfo *cp = document.GetFirstCheckpoint(); cp != nullptr; cp = cp->Next) {
            // The linked checkpoint was not attached to an item by the test, so the walk reads
            // ItemNo instead of looking the item up as ChainForward does.
            order.push_back(cp->ItemNo);
            if (cp->Next != nullptr) {
                EXPECT_EQ(cp->Next->Prev, cp);
            }
        }
        EXPECT_EQ(order, c.expected) << c.itemNo;
        EXPECT_EQ(document.GetLastCheckpoint()->ItemNo, c.expected.back());
        // At an equal item number the linked checkpoint goes after the one already there.
        if (existing != nullptr) {
            EXPECT_EQ(existing->Next, &linked) << c.itemNo;
        }
        // The linked checkpoint is a local destroyed before the document, so it has to leave the
        // chain first. Unlinking must also restore the neighbours' links both ways.
        document.UnlinkCheckpoint(&linked, false);
        EXPECT_EQ(ChainForward(document), (std::vector<int>{2, 5}));
        EXPECT_EQ(ChainBackward(document), (std::vector<int>{2, 5}));
    }
    // Nothing happens for the pending end position or a missing checkpoint.
    TestDocument document;
    Fill(document, 3, {1});
    TDVCPInfo spare;
    document.LinkCheckpoint(&spare, -1);
    document.LinkCheckpoint(nullptr, 0);
    EXPECT_EQ(ChainForward(document), std::vector<int>{1});
}

TEST(Checkpoints, CopyAndCloneCarryTheSavedFields)
{
    TDVCPInfo source;
    source.Name = "n";
    source.RaiseEvent = true;
    source.Persistent = true;
    source.Tag = TDVTag::FromString("t");
    source.ItemNo = 4;
    std::unique_ptr<TDVCPInfo> clone = source.Clone(true);
    EXPECT_EQ(clone->Name, "n");
    EXPECT_TRUE(clone->RaiseEvent);
    EXPECT_TRUE(clone->Persistent);
    EXPECT_EQ(*clone->Tag.Text, "t");
    // The position is not carried over: the source has 4, but the clone starts with -1 and no
    // neighbour until it is linked.
    EXPECT_EQ(clone->ItemNo, -1);
    EXPECT_EQ(clone->Next, nullptr);
}

} // namespace
} // namespace dv
