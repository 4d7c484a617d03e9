/*
 * Checks the searches that lead from one folder to another: plain pre-order steps, the next folder
 * with items, the next one with a given marker, and the visible folder above. The fixture builds
 * eight folders and collapses A and A1, which tells the searches that ignore the expanded flags
 * from the one that follows them. Results are compared by name, with "-" for no folder.
 */
#include "app/core/folder_order.h"

#include "app/core/folder_outline.h"

#include <gtest/gtest.h>

#include <string>

using namespace bv;
using bvtest::BuildTree;
using bvtest::Folder;
using bvtest::NameOf;

namespace {

const char *const kOutline = "Home\n"
                             "  A\n"
                             "    A1\n"
                             "      A1x\n"
                             "    A2\n"
                             "  B\n"
                             "  C\n"
                             "    C1\n";

// The names met by following step from the first folder until it gives nothing.
template <typename Step> std::string Walk(const TVaultTree &tree, TFolderNode *from, Step step)
{
    std::string out = NameOf(from);
    // Ends only when step gives null, so a step that wraps to the start must not be passed in.
    for (TFolderNode *node = step(tree, from); node; node = step(tree, node))
        out += " " + NameOf(node);
    return out;
}

struct FolderOrder : ::testing::Test
{
    FolderOrder()
    {
        // BuildTree expands every folder, so the flags are cleared after it.
        BuildTree(tree, kOutline);
        // Collapsed folders do not change the Go orders.
        Folder(tree, "A")->Data.Expanded = 0;
        Folder(tree, "A1")->Data.Expanded = 0;
    }
    TFolderNode *F(const char *name) { return Folder(tree, name); }
    TVaultTree tree;
};

} // namespace

TEST_F(FolderOrder, PreviousAndForwardWalkEveryFolderIncludingCollapsedOnes)
{
    EXPECT_EQ(Walk(tree, tree.Home(), NextFolder), "Home A A1 A1x A2 B C C1");
    EXPECT_EQ(Walk(tree, F("C1"), PreviousFolder), "C1 C B A2 A1x A1 A Home");
}

TEST_F(FolderOrder, NextNonEmptyNeedsItemsAndACountAndDoesNotWrap)
{
    F("A1")->Items = "x";        // a stream but a count of 0 (never unpacked, stored count 0)
    F("A2")->Data.ItemCount = 3; // a count but an empty stream
    F("A1x")->Items = "x";
    F("A1x")->Data.ItemCount = 1;
    F("C")->Items = "x";
    F("C")->Data.ItemCount = 2;

    // A1 and A2 each lack one of the two parts, so A1x is the first match, although it lies inside
    // collapsed folders.
    EXPECT_EQ(NameOf(NextNonEmptyFolder(tree, tree.Home())), "A1x");
    EXPECT_EQ(NameOf(NextNonEmptyFolder(tree, F("A1x"))), "C");
    EXPECT_EQ(NameOf(NextNonEmptyFolder(tree, F("C"))), "-") << "no wrap-around";
}

TEST_F(FolderOrder, NextMarkerWrapsToTheStartAndMayFindTheFocusedFolder)
{
    F("A1x")->Data.FlagMarker = 20;
    F("B")->Data.FlagMarker = 20;
    F("A2")->Data.FlagMarker = 7;
    tree.Home()->Data.FlagMarker = 3;

    struct Case
    {
        const char *from;
        int marker;
        const char *expected;
    } cases[] = {
        {"Home", 20, "A1x"}, {"A1x", 20, "B"}, {"B", 20, "A1x"}, // past the last one: from the start
        {"A2", 7, "A2"},                                         // the only one is the focused folder
        {"C1", 3, "Home"},   {"A", 5, "-"},                      // none marked 5
    };
    // The search begins after the given folder and reaches that folder last: from A2 it tries B,
    // C, C1, Home, A, A1 and A1x before A2 itself.
    for (const Case &c : cases)
        EXPECT_EQ(NameOf(NextMarkedFolder(tree, F(c.from), c.marker)), c.expected) << c.from << " " << c.marker;
}

TEST_F(FolderOrder, PreviousVisibleFolderFollowsTheExpandedFlags)
{
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, F("B"))), "A") << "A is collapsed";
    F("A")->Data.Expanded = 1;
    // With A open, the row above B is the last one shown inside A.
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, F("B"))), "A2");
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, F("A2"))), "A1") << "A1 is collapsed";
    F("A1")->Data.Expanded = 1;
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, F("A2"))), "A1x");
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, F("A1"))), "A") << "the first sub folder: its parent";
    EXPECT_EQ(NameOf(PreviousVisibleFolder(tree, tree.Home())), "-");
}
