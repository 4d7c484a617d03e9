/*
 * Checks the commands that change the folder tree and move items between folders. A test builds a
 * tree from an indented outline, runs commands, and compares the tree written back as an outline,
 * the calls the listener received and the message boxes shown. Boxes are answered by a script, so
 * nothing waits for a user. The commands look at the settings when they are called, so a test can
 * change them between two commands. AutoSortTree is on unless a test turns it off, and successful
 * renames and drops are then followed by a sort.
 */
#include "app/core/folder_commands.h"

#include "app/core/folder_outline.h"
#include "app/core/folder_tree_listener.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/user_settings.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bv;
using bvtest::BuildTree;
using bvtest::Folder;
using bvtest::MakeItem;
using bvtest::NameOf;
using bvtest::Outline;
using platform::ScriptedMessageService;
using Rename = TFolderCommands::TRenameResult;
using Drop = TFolderCommands::TFolderDropResult;

namespace {

// Writes down what the commands announce, one line per call.
class TRecordingListener : public TFolderTreeListener
{
public:
    // The new folder is not in the tree yet, so only its parent and the index it will get can be
    // given.
    void FolderAboutToBeInserted(TFolderNode *parent, int index) override
    {
        Log.push_back("insert " + NameOf(parent) + "@" + std::to_string(index));
    }
    void FolderInserted(TFolderNode *folder) override { Log.push_back("inserted " + NameOf(folder)); }
    void FolderAboutToBeRemoved(TFolderNode *folder) override { Log.push_back("remove " + NameOf(folder)); }
    // No folder is passed: it is gone by now, and only the earlier call names it.
    void FolderRemoved() override { Log.push_back("removed"); }
    void FolderAboutToBeMoved(TFolderNode *folder, TFolderNode *parent, int index) override
    {
        Log.push_back("move " + NameOf(folder) + " to " + NameOf(parent) + "@" + std::to_string(index));
    }
    void FolderMoved(TFolderNode *folder) override { Log.push_back("moved " + NameOf(folder)); }
    void FoldersAboutToBeReordered() override { Log.push_back("reorder"); }
    void FoldersReordered() override { Log.push_back("reordered"); }
    void FolderChanged(TFolderNode *folder) override { Log.push_back("changed " + NameOf(folder)); }

    std::vector<std::string> Log;
};

struct FolderCommands : ::testing::Test
{
    FolderCommands()
    {
        commands.SetListener(&listener);
        commands.SetSettings(&settings);
        commands.SetHelpFile(QStringLiteral("/opt/bv/Brimvane.chm"));
    }

    void Build(const char *outline) { BuildTree(vault.Tree(), outline); }
    TFolderNode *F(const char *name) { return Folder(vault.Tree(), name); }
    std::string Tree() const { return Outline(vault.Tree()); }

    // Members are built from the top down and destroyed in reverse, so vault, settings and
    // listener outlive commands, and messages outlives installed, which was given it.
    TVault vault;
    TUserSettings settings;
    TRecordingListener listener;
    TFolderCommands commands{vault};
    ScriptedMessageService messages;
    platform::ScopedMessageService installed{messages};
};

} // namespace

// AddFolder starts from the parent's sub folder count plus 2, AddSubFolder from the count plus 1.
// Where duplicate names are not allowed, a taken number goes up until the name is free.
TEST_F(FolderCommands, NewFoldersAreNumberedFromTheSubFolderCount)
{
    Build("Home\n"
          "  Only\n"
          "  Full\n"
          "    New Folder 3\n"
          "    New Folder 4\n");
    vault.Tree().SetNextFolderId(100);
    // With sorting off, new folders stay at the end and the log holds no reorder lines.
    settings.AutoSortTree = false;

    // Home folder focused: the new folder goes inside it (2 sub folders + 2).
    TFolderNode *inHome = commands.AddFolder(vault.Tree().Home());
    EXPECT_EQ(inHome->Parent(), vault.Tree().Home());
    EXPECT_EQ(NameOf(inHome), "New Folder 4");
    EXPECT_EQ(inHome->Data.FolderId, 101);
    // The counter holds the last id given, not the next free one: it is raised first, from 100 to
    // 101, and then used.
    EXPECT_EQ(vault.Tree().NextFolderId(), 101);

    // Beside a folder: its parent now has three sub folders.
    EXPECT_EQ(NameOf(commands.AddFolder(F("Only"))), "New Folder 5");
    // Sub folder of a folder holding New Folder 3 and 4: start 3, both taken.
    TFolderNode *sub = commands.AddSubFolder(F("Full"));
    EXPECT_EQ(NameOf(sub), "New Folder 5");
    EXPECT_EQ(sub->Data.FolderId, 103);
    EXPECT_EQ(sub->Data.Level, 0);
    EXPECT_EQ(sub->Data.ItemCount, 0);
    EXPECT_TRUE(sub->Items.isEmpty());
    settings.CanAllowDupTreeNames = true;
    // Full now has three sub folders, so the start is 4; that name is taken, but duplicates are
    // allowed.
    EXPECT_EQ(NameOf(commands.AddSubFolder(F("Full"))), "New Folder 4");

    // A null folder gives null and announces nothing, so the log below has just the four pairs of
    // the folders added.
    EXPECT_EQ(commands.AddFolder(nullptr), nullptr);
    EXPECT_EQ(commands.AddSubFolder(nullptr), nullptr);
    const std::vector<std::string> expected{"insert Home@2",         "inserted New Folder 4", "insert Home@3",
                                            "inserted New Folder 5", "insert Full@2",         "inserted New Folder 5",
                                            "insert Full@3",         "inserted New Folder 4"};
    EXPECT_EQ(listener.Log, expected);
}

TEST_F(FolderCommands, OnlySubFolderOfItsParentGetsNewFolderThree)
{
    Build("Home\n"
          "  Alone\n");
    // 1 sub folder + 2 = 3, although there is no other New Folder.
    EXPECT_EQ(NameOf(commands.AddFolder(F("Alone"))), "New Folder 3");
}

// A name is a duplicate only if a sibling has it, compared without regard to case; the folder
// itself does not count. Empty text and the home folder give Unchanged.
TEST_F(FolderCommands, RenameRules)
{
    Build("Home\n"
          "  Bank\n"
          "  Web\n"
          "    Mail\n");
    // The rows run in order on one tree, so each outline is also the starting point of the next
    // row, and moving a row changes the results.
    struct Case
    {
        const char *folder;
        QString text;
        bool allowDuplicates;
        Rename result;
        const char *outline;
    } cases[] = {
        {"Bank", "BANK", false, Rename::Renamed, "Home\n  BANK\n  Web\n    Mail\n"}, // own name, other case
        {"BANK", "web", false, Rename::Duplicate, "Home\n  BANK\n  Web\n    Mail\n"},
        {"BANK", "Mail", false, Rename::Renamed, "Home\n  Mail\n  Web\n    Mail\n"}, // not a sibling
        {"Web", "mail", false, Rename::Duplicate, "Home\n  Mail\n  Web\n    Mail\n"},
        {"Web", "mail", true, Rename::Renamed, "Home\n  Mail\n  mail\n    Mail\n"},
        {"Mail", "", false, Rename::Unchanged, "Home\n  Mail\n  mail\n    Mail\n"},
        {"Home", "Vault", false, Rename::Unchanged, "Home\n  Mail\n  mail\n    Mail\n"},
    };
    for (const Case &c : cases) {
        settings.CanAllowDupTreeNames = c.allowDuplicates;
        EXPECT_EQ(commands.RenameFolder(F(c.folder), c.text), c.result) << c.folder << " " << c.text.toStdString();
        EXPECT_EQ(Tree(), c.outline) << c.folder << " " << c.text.toStdString();
    }
    // The name stays from the last refusal, in the fourth row; the renames after it do not clear
    // it.
    EXPECT_EQ(commands.RejectedFolderName(), "mail");
    EXPECT_TRUE(messages.Shown().empty()) << "the box is shown later, by the posted message";

    // The box quotes the remembered name, so a refused rename has to come first.
    commands.ShowDuplicateNameBox();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].Kind, mkError);
    EXPECT_EQ(messages.Shown()[0].Text,
              QStringLiteral("\"mail\"\n\r\n\rThere is already an item with this name. If you want to have duplicate "
                             "names, you need to adjust your settings in Brimvane."));
    EXPECT_EQ(messages.Shown()[0].HelpTopic,
              QStringLiteral("/opt/bv/Brimvane.chm::/Application Dialog Messages\\Duplicate records.htm"));
}

TEST_F(FolderCommands, RenameCutsTheNameAndSortsTheTree)
{
    Build("Home\n"
          "  Alpha\n"
          "  beta\n"
          "  Gamma\n");
    // 79 + 2 = 81 characters; the limit is 80, so the y stays and the z goes.
    const QString longName = QString(79, QLatin1Char('x')) + QStringLiteral("yz");
    EXPECT_EQ(commands.RenameFolder(F("Alpha"), longName), Rename::Renamed);
    EXPECT_EQ(Tree(), "Home\n  beta\n  Gamma\n  " + std::string(79, 'x') + "y\n");
    // The sort has to follow the rename, since the new name decides the place: the folder goes
    // from first to last.
    EXPECT_EQ(listener.Log.back(), "reordered");

    settings.AutoSortTree = false;
    EXPECT_EQ(commands.RenameFolder(F("beta"), QStringLiteral("zeta")), Rename::Renamed);
    EXPECT_EQ(Tree(), "Home\n  zeta\n  Gamma\n  " + std::string(79, 'x') + "y\n");
    // Without a sort, the change of the folder itself is the last thing announced, and zeta stays
    // in front of Gamma.
    EXPECT_EQ(listener.Log.back(), "changed zeta");
}

TEST_F(FolderCommands, DeleteAsksItsQuestionAndFocusesTheRowAbove)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "  B\n"
          "  C\n");
    vault.SetFocusedFolder(F("B"));

    // The answer has to be set before the call that asks, as the box returns at once.
    messages.Answer(mrNo);
    EXPECT_FALSE(commands.DeleteFolder(F("A")).Deleted);
    messages.Answer(mrYes);
    const auto deleted = commands.DeleteFolder(F("B"));
    EXPECT_TRUE(deleted.Deleted);
    EXPECT_EQ(NameOf(deleted.Next), "A1") << "the last visible descendant of the previous sibling";
    EXPECT_EQ(vault.FocusedFolder(), nullptr) << "the focused folder went; the caller focuses Next";
    EXPECT_EQ(Tree(), "Home\n  A\n    A1\n  C\n");

    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].Kind, mkWarning);
    EXPECT_EQ(messages.Shown()[0].Text, QStringLiteral("This contains sub-folders that may have data. Are you sure "
                                                       "you want to delete \"A\" ?"));
    EXPECT_EQ(messages.Shown()[1].Text, QStringLiteral("B\r\n\r\nAre you sure you want to delete this folder?"));
    EXPECT_EQ(messages.Shown()[1].HelpTopic,
              QStringLiteral("/opt/bv/Brimvane.chm::/Application Dialog Messages\\Deleting.htm"));

    // Without the warning setting nothing is asked; sub folders go with their parent.
    settings.WarnIfDeleting = false;
    // Collapsing A hides A1, so the row above C becomes A itself.
    F("A")->Data.Expanded = 0;
    const auto second = commands.DeleteFolder(F("C"));
    EXPECT_EQ(NameOf(second.Next), "A") << "A is collapsed";
    EXPECT_TRUE(commands.DeleteFolder(F("A")).Deleted);
    EXPECT_EQ(Tree(), "Home\n");
    EXPECT_EQ(messages.Shown().size(), 2u);

    // The home folder is never deleted.
    EXPECT_FALSE(commands.DeleteFolder(vault.Tree().Home()).Deleted);
    // The warning is off, so the refusal came from the command and not from an answer.
    EXPECT_EQ(Tree(), "Home\n");
}

// Markers run from 0 to 20 and icons from 1 to 79. The home folder takes a marker and a text
// colour but no icon.
TEST_F(FolderCommands, MarkerIconAndColourTakeOnlyTheirRanges)
{
    Build("Home\n"
          "  A\n");
    TFolderNode *home = vault.Tree().Home();
    TFolderNode *a = F("A");
    struct Case
    {
        bool (TFolderCommands::*set)(TFolderNode *, int);
        TFolderNode *folder;
        int value;
        bool accepted;
    } cases[] = {
        {&TFolderCommands::SetFlagMarker, a, 20, true},   {&TFolderCommands::SetFlagMarker, a, 0, true},
        {&TFolderCommands::SetFlagMarker, a, 21, false},  {&TFolderCommands::SetFlagMarker, a, -1, false},
        {&TFolderCommands::SetFlagMarker, home, 5, true}, {&TFolderCommands::SetFolderIcon, a, 79, true},
        {&TFolderCommands::SetFolderIcon, a, 1, true},    {&TFolderCommands::SetFolderIcon, a, 80, false},
        {&TFolderCommands::SetFolderIcon, a, 0, false},   {&TFolderCommands::SetFolderIcon, home, 7, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ((commands.*c.set)(c.folder, c.value), c.accepted) << NameOf(c.folder) << " " << c.value;
    // Refused values leave the last accepted one in place: 20 then 0 for the marker, 79 then 1 for
    // the icon.
    EXPECT_EQ(a->Data.FlagMarker, 0);
    EXPECT_EQ(home->Data.FlagMarker, 5);
    EXPECT_EQ(a->Data.FolderIcon, 1);
    EXPECT_EQ(home->Data.FolderIcon, 0);
    EXPECT_TRUE(commands.SetTextColor(home, RGBColor(200, 0, 0)));
    EXPECT_EQ(home->Data.TextColor, RGBColor(200, 0, 0));
}

// Above and Below put the folder beside the target, under the target's parent; On puts it inside,
// after the folders already there. The home folder has no siblings, so it takes only On, and it
// cannot be moved itself. A folder cannot go into its own sub folder, which would cut both off
// from the tree. Refused drops show no box.
TEST_F(FolderCommands, FolderDropsLandAboveOnOrBelowTheTarget)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "  B\n"
          "  C\n");
    // A sort by name would hide the positions the drops chose.
    settings.AutoSortTree = false;
    // The rows share one tree. C, for example, lands beside A1 in the second row and so travels
    // with A into B in the third.
    struct Case
    {
        const char *folder;
        const char *target;
        TDropPosition position;
        Drop result;
        const char *outline;
    } cases[] = {
        {"C", "A", TDropPosition::Above, Drop::Moved, "Home\n  C\n  A\n    A1\n  B\n"},
        {"C", "A1", TDropPosition::Below, Drop::Moved, "Home\n  A\n    A1\n    C\n  B\n"},
        {"A", "B", TDropPosition::On, Drop::Moved, "Home\n  B\n    A\n      A1\n      C\n"},
        {"A", "A1", TDropPosition::On, Drop::Refused, "Home\n  B\n    A\n      A1\n      C\n"}, // own sub folder
        {"A", "A", TDropPosition::Below, Drop::Refused, "Home\n  B\n    A\n      A1\n      C\n"},
        {"A", "Home", TDropPosition::Above, Drop::Refused, "Home\n  B\n    A\n      A1\n      C\n"},
        {"A", "Home", TDropPosition::Below, Drop::Refused, "Home\n  B\n    A\n      A1\n      C\n"},
        {"Home", "B", TDropPosition::On, Drop::Refused, "Home\n  B\n    A\n      A1\n      C\n"},
        {"C", "A1", TDropPosition::Above, Drop::Moved, "Home\n  B\n    A\n      C\n      A1\n"}, // same parent
        {"C", "A1", TDropPosition::Above, Drop::Moved, "Home\n  B\n    A\n      C\n      A1\n"}, // already there
        {"A", "Home", TDropPosition::On, Drop::Moved, "Home\n  B\n  A\n    C\n    A1\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(commands.DropFolder(F(c.folder), F(c.target), c.position), c.result)
            << c.folder << " to " << c.target;
        EXPECT_EQ(Tree(), c.outline) << c.folder << " to " << c.target;
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(FolderCommands, DuplicateNameTestOfADropLooksAtTheNewParent)
{
    Build("Home\n"
          "  Target\n"
          "    Mail\n"
          "  Other\n"
          "    Mail\n"
          "    Web\n"
          "  web\n");
    // Beside Target the folder lands in Home, which has no "Mail": it moves, although Target holds one.
    EXPECT_EQ(commands.DropFolder(F("Other")->Child(0), F("Target"), TDropPosition::Below), Drop::Moved);
    // Sorting is on, so Mail comes first by name and not right below Target, where it was dropped.
    EXPECT_EQ(Tree(), "Home\n  Mail\n  Other\n    Web\n  Target\n    Mail\n  web\n");
    // Beside a folder of Home, "Web" meets "web": refused with the box, nothing moves.
    EXPECT_EQ(commands.DropFolder(F("Web"), F("Target"), TDropPosition::Above), Drop::Duplicate);
    // Onto a folder that holds a folder of that name: refused.
    EXPECT_EQ(commands.DropFolder(F("Mail"), F("Target"), TDropPosition::On), Drop::Duplicate);
    EXPECT_EQ(Tree(), "Home\n  Mail\n  Other\n    Web\n  Target\n    Mail\n  web\n");
    // Reordering among its own siblings never finds the folder itself.
    EXPECT_EQ(commands.DropFolder(F("web"), F("Mail"), TDropPosition::Above), Drop::Moved);

    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].Kind, mkError);
    EXPECT_EQ(messages.Shown()[0].Text,
              QStringLiteral("\"Web\"\n\r\n\rThere is already an item with this name within this folder. If you want "
                             "to have duplicate items, you need to adjust your settings in Brimvane."));
    EXPECT_EQ(messages.Shown()[0].HelpTopic,
              QStringLiteral("/opt/bv/Brimvane.chm::/Application Dialog Messages\\Duplicate records.htm"));

    // The drop refused above now goes through, as Web may stand next to web.
    settings.CanAllowDupTreeNames = true;
    EXPECT_EQ(commands.DropFolder(F("Web"), F("Target"), TDropPosition::Above), Drop::Moved);
}

// DropItems takes positions in vault.Items(), the list of the focused folder, and returns how many
// items moved. A move changes both ends: the target's stream grows at its end, and the source's is
// written again from the shortened list.
TEST_F(FolderCommands, DroppedItemsMoveToTheEndOfTheTargetStream)
{
    Build("Home\n"
          "  Source\n"
          "  Target\n");
    TFolderNode *source = F("Source");
    TFolderNode *target = F("Target");
    bvtest::FillFolder(source, 1, 5);
    bvtest::FillFolder(target, 10, 2);
    vault.SetFocusedFolder(source);

    // Refused: not on the row, the home folder, the focused folder.
    EXPECT_EQ(commands.DropItems({0}, target, TDropPosition::Above), 0);
    EXPECT_EQ(commands.DropItems({0}, vault.Tree().Home(), TDropPosition::On), 0);
    EXPECT_EQ(commands.DropItems({0}, source, TDropPosition::On), 0);
    EXPECT_EQ(commands.DropItems({}, target, TDropPosition::On), 0);
    // Valid positions are 0 to 4, so -1 and 5 lie just outside at either end.
    EXPECT_EQ(commands.DropItems({-1, 5}, target, TDropPosition::On), 0);
    {
        SCOPED_TRACE("refused drops leave the list as it was");
        bvtest::ExpectSameItems(vault.Items(), {MakeItem(1), MakeItem(2), MakeItem(3), MakeItem(4), MakeItem(5)});
    }

    // Three of five, given out of order and with a position past the end.
    EXPECT_EQ(commands.DropItems({4, 1, 2, 9}, target, TDropPosition::On), 3);
    // Positions 1, 2 and 4 are items 2, 3 and 5; 9 is skipped and not counted, which gives 3. The
    // counts go from 5 to 2 and from 2 to 5.
    EXPECT_EQ(source->Data.ItemCount, 2);
    EXPECT_EQ(target->Data.ItemCount, 5);
    {
        SCOPED_TRACE("target: its own items, then the moved ones in list order");
        bvtest::ExpectSameItems(UnpackItems(target->Items),
                                {MakeItem(10), MakeItem(11), MakeItem(2), MakeItem(3), MakeItem(5)});
    }
    {
        SCOPED_TRACE("source: the list was written back");
        bvtest::ExpectSameItems(UnpackItems(source->Items), {MakeItem(1), MakeItem(4)});
    }
    // The size is asserted first because Items()[1] would otherwise read past the end of a shorter
    // list.
    ASSERT_EQ(vault.Items().size(), 2u);
    EXPECT_EQ(vault.Items()[1].Data.Description.value(), "Item 4");
    // The target is announced before the source.
    const std::vector<std::string> changes(listener.Log.end() - 2, listener.Log.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"changed Target", "changed Source"}));
}

TEST_F(FolderCommands, SortingOrdersEveryLevelAndKeepsEqualNamesInPlace)
{
    Build("Home\n"
          "  delta\n"
          "    z\n"
          "    Y\n"
          "  Beta\n"
          "  alpha\n"
          "  BETA\n");
    commands.SortFolders();
    EXPECT_EQ(Tree(), "Home\n  alpha\n  Beta\n  BETA\n  delta\n    Y\n    z\n");
    // The folders in Home and in delta were both reordered, yet one pair of calls covers the whole
    // tree.
    EXPECT_EQ(listener.Log, (std::vector<std::string>{"reorder", "reordered"}));
    commands.SortFolders();
    EXPECT_EQ(listener.Log.size(), 2u) << "nothing to do, nothing announced";

    // With the setting off, SortFolders does nothing, so zulu stays in alpha's place.
    settings.AutoSortTree = false;
    commands.RenameFolder(F("alpha"), QStringLiteral("zulu"));
    commands.SortFolders();
    EXPECT_EQ(Tree(), "Home\n  zulu\n  Beta\n  BETA\n  delta\n    Y\n    z\n");
}
