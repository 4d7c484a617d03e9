/*
 * Checks the folder tree by itself: creating, moving, removing and swapping folders, and
 * rebuilding a tree from records in pre-order. Shapes are compared as outline text with two spaces
 * per level, while ids, levels and parents are read from the nodes. Two rules matter throughout:
 * each tree has an id counter that is raised before a new folder takes its value, and Data.Level
 * is a stored number that can lag behind the real depth after a move.
 */
#include "app/core/vault_tree.h"

#include "app/core/folder_outline.h"

#include <gtest/gtest.h>

#include <string>

using namespace bv;
using bvtest::Outline;

namespace {

QByteArray StoredName(const TFolderNode *node)
{
    return node->Data.Name.value();
}

TFolderNodeData Record(const char *name, int level, int id)
{
    // Members not set here are zero. The level is taken as given, so records with impossible
    // levels can be made too.
    TFolderNodeData d{};
    d.Name.assign(QByteArray(name));
    d.Level = level;
    d.FolderId = id;
    return d;
}

} // namespace

TEST(VaultTree, NewVaultHasTheHomeFolderAndFolderOne)
{
    TVaultTree tree;
    // The counter holds the last id given out, not the next one: from 100, the first folder gets
    // 101.
    EXPECT_EQ(tree.NextFolderId(), 100);
    TFolderNode *first = tree.ResetToNewVault();
    EXPECT_EQ(Outline(tree), "Brimvane\n  Folder 1\n");
    TFolderNode *home = tree.Home();
    EXPECT_TRUE(home->IsHome());
    // The home folder has the fixed id 0 and takes nothing from the counter.
    EXPECT_EQ(home->Data.FolderId, 0);
    EXPECT_EQ(home->Data.Expanded, 1);
    EXPECT_EQ(home->Parent(), nullptr);
    EXPECT_EQ(first->Parent(), home);
    EXPECT_EQ(first->Data.FolderId, 101);
    EXPECT_EQ(first->Data.Expanded, 1);
    EXPECT_EQ(tree.NextFolderId(), 101);

    // A second new vault keeps counting.
    EXPECT_EQ(tree.ResetToNewVault()->Data.FolderId, 102);
    // The second reset replaces the old home folder instead of adding another beside it.
    EXPECT_EQ(tree.TopLevelCount(), 1);
}

TEST(VaultTree, AddMoveRemoveAndFind)
{
    TVaultTree tree;
    TFolderNode *a = tree.ResetToNewVault();
    TFolderNode *home = tree.Home();
    TFolderNode *b = tree.NewFolder(home, "B");
    // The last argument is the position among the siblings; 0 puts C before Folder 1, while B went
    // to the end without one.
    TFolderNode *c = tree.NewFolder(home, "C", 0);
    TFolderNode *a1 = tree.NewFolder(a, "A1");
    TFolderNode *a2 = tree.NewFolder(a, "A2");
    EXPECT_EQ(Outline(tree), "Brimvane\n  C\n  Folder 1\n    A1\n    A2\n  B\n");
    EXPECT_EQ(a2->Data.Level, 2);
    EXPECT_EQ(a2->Depth(), 2);
    EXPECT_EQ(a->Index(), 1);
    // The home folder has no parent, so its index is its place among the top-level folders.
    EXPECT_EQ(home->Index(), 0);
    EXPECT_EQ(tree.FindById(a2->Data.FolderId), a2);
    EXPECT_EQ(tree.FindById(0), home);
    EXPECT_EQ(tree.FindById(999), nullptr);

    // Into its own subtree: refused, nothing changes.
    EXPECT_FALSE(tree.MoveFolder(a, a1));
    EXPECT_FALSE(tree.MoveFolder(a, a));
    // Down among its siblings: the index counts the siblings as they were.
    EXPECT_TRUE(tree.MoveFolder(c, home, 2));
    // Before the move the order was C 0, Folder 1 1, B 2, so index 2 means "before B". Counted
    // after taking C out, it would have put C last.
    EXPECT_EQ(Outline(tree), "Brimvane\n  Folder 1\n    A1\n    A2\n  C\n  B\n");
    EXPECT_TRUE(tree.MoveFolder(b, a, 0));
    EXPECT_EQ(Outline(tree), "Brimvane\n  Folder 1\n    B\n    A1\n    A2\n  C\n");
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(b->Data.Level, 1); // stale until refreshed
    tree.RefreshLevels();
    EXPECT_EQ(b->Data.Level, 2);

    // The id is copied first, because A1 is removed along with its parent and its node may not be
    // read afterwards.
    const int32_t a1Id = a1->Data.FolderId;
    tree.RemoveFolder(a);
    EXPECT_EQ(Outline(tree), "Brimvane\n  C\n");
    EXPECT_EQ(tree.FindById(a1Id), nullptr);
}

TEST(VaultTree, SwapExchangesFoldersAndCounters)
{
    TVaultTree open;
    open.ResetToNewVault();
    TVaultTree loaded;
    // The value 7 matches no id in either tree, so finding it in the other tree shows that the
    // counter moved with the folders.
    loaded.SetNextFolderId(7);
    loaded.AddFolder(nullptr, Record("Other", 0, 0));
    open.Swap(loaded);
    EXPECT_EQ(Outline(open), "Other\n");
    EXPECT_EQ(open.NextFolderId(), 7);
    EXPECT_EQ(open.Home()->Parent(), nullptr);
    // The swapped-in home must work as a parent in its new tree, not only show up in the outline.
    EXPECT_EQ(open.NewFolder(open.Home(), "New")->Parent(), open.Home());
    EXPECT_EQ(Outline(loaded), "Brimvane\n  Folder 1\n");
}

TEST(VaultTree, PreOrderRecordsArePlacedByLevel)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, int>> records; // name, Level
        // A record becomes a child of the nearest earlier folder with a smaller level. "deep" at
        // level 4 after "a" at level 1 therefore lands at depth 2, and "b" at level 1 is again a
        // sibling of "a".
        std::string outline;
    } cases[] = {
        {"siblings, children and steps back up",
         {{"H", 0}, {"a", 1}, {"a1", 2}, {"a2", 2}, {"a2x", 3}, {"b", 1}, {"b1", 2}},
         "H\n  a\n    a1\n    a2\n      a2x\n  b\n    b1\n"},
        {"two levels up at once",
         {{"H", 0}, {"a", 1}, {"a1", 2}, {"a1x", 3}, {"b", 1}},
         "H\n  a\n    a1\n      a1x\n  b\n"},
        {"a jump of more than one level becomes a child",
         {{"H", 0}, {"a", 1}, {"deep", 4}, {"b", 1}},
         "H\n  a\n    deep\n  b\n"},
        {"a negative level counts as 0", {{"H", 0}, {"a", 1}, {"neg", -3}}, "H\n  a\nneg\n"},
        {"a first record deeper than 0 is still the top", {{"X", 2}, {"y", 3}}, "X\n  y\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVaultTree tree;
        // The tree starts out filled, and no expected outline contains these folders, so the
        // builder has to clear them.
        tree.ResetToNewVault();
        TPreOrderTreeBuilder builder(tree);
        int id = 0;
        for (const auto &[name, level] : c.records)
            builder.Add(Record(name, level, id++), QByteArray(name));
        EXPECT_EQ(Outline(tree), c.outline);
        // Each record was given its own name as its stream, which shows that streams stay with
        // their folders.
        for (const TFolderNode *node : tree.PreOrder())
            EXPECT_EQ(node->Items, StoredName(node));
    }
}

TEST(VaultTree, LoadingSetsTheFolderIdCounterToTheLargestId)
{
    TVaultTree tree;
    {
        // The block ends the builder before a folder is added to the tree directly.
        TPreOrderTreeBuilder builder(tree);
        builder.Add(Record("H", 0, 0), {});
        // An id of 0 still leaves the counter at 1, its lowest value here.
        EXPECT_EQ(tree.NextFolderId(), 1);
        builder.Add(Record("a", 1, 57), {});
        builder.Add(Record("b", 1, 12), {});
    }
    // The later, smaller id 12 does not lower the counter from 57.
    EXPECT_EQ(tree.NextFolderId(), 57);
    EXPECT_EQ(tree.NewFolder(tree.Home(), "new")->Data.FolderId, 58);
}
