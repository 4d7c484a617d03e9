/*
 * Pins down how folder names are compared, looked up among sub folders and siblings, and made up
 * for new folders. Lookups and new names ignore the case of ASCII letters: "WEB" finds Web, and
 * "new folder 4" blocks "New Folder 4". Passing true for duplicates turns the check off, so a
 * lookup gives null and a new name keeps its start number.
 */
#include "app/core/folder_names.h"

#include "app/core/folder_outline.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::BuildTree;
using bvtest::Folder;

TEST(FolderNames, CompareFoldsOnlyAsciiLetters)
{
    struct Case
    {
        QByteArray a, b;
        // Expected order of a against b. Folding to capitals matters for "_x": '_' is 0x5F, above
        // 'A' (0x41) but below 'a' (0x61), so folding to small letters would turn the sign round.
        int sign;
    } cases[] = {
        {"Banking", "BANKING", 0},
        {"apple", "Banana", -1},
        {"Zoo", "apple", 1},
        {"_x", "ax", 1},               // '_' sorts after the letters, which compare as capitals
        {"Web", "Website", -1},        // a prefix sorts first
        {"\xe9t\xe9", "\xc9T\xc9", 1}, // accented letters keep their case (0xE9 after 0xC9)
        {"Folder 10", "Folder 9", -1}, // plain text order, not numeric
        {"", "", 0},
    };
    for (const Case &c : cases) {
        const int result = CompareFolderNames(c.a, c.b);
        // Reduces the result to 1, 0 or -1, so its size does not matter.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.constData() << " / " << c.b.constData();
        // Swapping the names must turn the sign round, and equal names must stay at 0.
        EXPECT_EQ((CompareFolderNames(c.b, c.a) > 0) - (CompareFolderNames(c.b, c.a) < 0), -c.sign);
    }
}

TEST(FolderNames, ChildAndSiblingLookup)
{
    TVaultTree tree;
    BuildTree(tree, "Home\n"
                    "  Bank\n"
                    "    Cards\n"
                    "  Web\n");
    TFolderNode *home = tree.Home();
    TFolderNode *bank = Folder(tree, "Bank");

    EXPECT_EQ(FindChildFolder(home, "WEB", false), Folder(tree, "Web"));
    EXPECT_EQ(FindChildFolder(home, "Cards", false), nullptr) << "only direct sub folders count";
    EXPECT_EQ(FindChildFolder(home, "web", true), nullptr) << "duplicates allowed: no test";
    EXPECT_EQ(FindChildFolder(nullptr, "Home", false), nullptr) << "no test among top-level folders";
    // The last argument is a folder to leave out, so Web is passed over here.
    EXPECT_EQ(FindChildFolder(home, "web", false, Folder(tree, "Web")), nullptr);

    EXPECT_EQ(FindSiblingFolder(bank, "bank", false), nullptr) << "the folder itself is skipped";
    EXPECT_EQ(FindSiblingFolder(bank, "web", false), Folder(tree, "Web"));
    EXPECT_EQ(FindSiblingFolder(home, "Home", false), nullptr);
}

TEST(FolderNames, NewFolderNameSkipsNamesInUse)
{
    TVaultTree tree;
    BuildTree(tree, "Home\n"
                    "  Parent\n"
                    "    New Folder 3\n"
                    "    new folder 4\n"
                    "  Edge\n"
                    "    New Folder 99999\n"
                    "    New Folder 100000\n");
    TFolderNode *parent = Folder(tree, "Parent");
    struct Case
    {
        const TFolderNode *parent;
        // First number tried; the search goes upwards from it. In Parent, 1 is free and used at
        // once, while 4 is taken and gives 5.
        int start;
        bool allowDuplicates;
        QByteArray expected;
    } cases[] = {
        {parent, 3, false, "New Folder 5"}, // both taken, in any case
        {parent, 3, true, "New Folder 3"},
        {parent, 1, false, "New Folder 1"},
        {parent, 4, false, "New Folder 5"},
        {Folder(tree, "Edge"), 99999, false, "New Folder 100000"}, // the search ends there, taken or not
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewFolderName(c.parent, c.start, c.allowDuplicates), c.expected) << c.start;
}
