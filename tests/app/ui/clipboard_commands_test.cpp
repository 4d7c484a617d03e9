/*
 * Runs the cut, copy and paste commands on a small vault tree and checks both the vault and the
 * outcome they return. A TEditContext says where the focus is, and that decides the route: items
 * go through a buffer inside the command object, folders through the system clipboard, and other
 * focuses to a text box or a callback. Copy and Cut take from the vault's focused folder and Paste
 * puts into it, so the tests move that focus between the two steps. Message boxes are answered by
 * a scripted service, which also records what was shown.
 */
#include "app/ui/clipboard_commands.h"

#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/vault.h"
#include "app/ui/folder_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

TItem Item(const char *description)
{
    TItem item;
    item.Data.Description.assign(QByteArray(description));
    return item;
}

// Keeps the stored order and any duplicates, so one comparison checks content, position and
// repeated pastes alike.
QByteArrayList DescriptionList(const TItemList &items)
{
    QByteArrayList names;
    for (const TItem &item : items)
        names << item.Data.Description.value();
    return names;
}

QStringList ChildNames(const TFolderNode *folder)
{
    QStringList names;
    for (int i = 0; i < folder->ChildCount(); ++i)
        names << QString::fromLatin1(folder->Child(i)->Data.Name.value());
    return names;
}

// Brimvane > Folder 1 (focused: A, B, C) > Sub; Folder 2 (D).
struct ClipboardCommandsTest : ::testing::Test
{
    ClipboardCommandsTest()
    {
        // ResetToNewVault hands back the first folder of the new tree, so Home is read after it
        // and the other folders are added below these two.
        folder1 = vault.Tree().ResetToNewVault();
        home = vault.Tree().Home();
        folder1->Items = PackItems({Item("A"), Item("B"), Item("C")});
        sub = vault.Tree().NewFolder(folder1, "Sub");
        folder2 = vault.Tree().NewFolder(home, "Folder 2");
        folder2->Items = PackItems({Item("D")});
        vault.SetFocusedFolder(folder1);
        // The clipboard belongs to the whole process and outlives the fixture, so data left by an
        // earlier test has to go first.
        QGuiApplication::clipboard()->clear();
    }

    // The selection holds zero-based rows of the focused folder's items. Tests set further
    // members, such as ItemAfterCut or FocusWidget, themselves.
    TEditContext Focus(TEditFocus focus, std::vector<int> selected = {})
    {
        TEditContext context;
        context.Focus = focus;
        context.SelectedItems = std::move(selected);
        return context;
    }

    // Order matters here: members are built from top to bottom and destroyed in reverse, so the
    // installed service goes before the messages object it was given, and the commands before
    // their vault.
    platform::ScriptedMessageService messages;
    platform::ScopedMessageService installed{messages};
    TVault vault;
    TClipboardCommands commands{vault};
    TFolderNode *home, *folder1, *sub, *folder2;
};

} // namespace

TEST_F(ClipboardCommandsTest, ItemsCopiedOncePasteTwice)
{
    commands.Copy(Focus(TEditFocus::ItemList, {0, 2}));
    EXPECT_TRUE(FolderDataOnClipboard().isEmpty()) << "items never go to the system clipboard";
    vault.SetFocusedFolder(folder2);
    for (int paste = 0; paste < 2; ++paste) {
        const TEditOutcome outcome = commands.Paste(Focus(TEditFocus::ItemList));
        EXPECT_TRUE(outcome.Modified && outcome.ItemsChanged);
        // Folder 2 starts with D at 0, so the first pair lands at 1 and the second at 1 + 2 = 3.
        EXPECT_EQ(outcome.FirstItem, 1 + 2 * paste);
    }
    EXPECT_EQ(DescriptionList(vault.Items()), QByteArrayList({"D", "A", "C", "A", "C"}));
}

TEST_F(ClipboardCommandsTest, CutItemsLeaveAndTheListFocusesTheEntryAfterThem)
{
    TEditContext context = Focus(TEditFocus::ItemList, {0, 1});
    // Row 2 is C as counted before the cut. With A and B gone from above it, it becomes 2 - 2 = 0,
    // the FirstItem expected below.
    context.ItemAfterCut = 2;
    const TEditOutcome outcome = commands.Cut(context);
    EXPECT_TRUE(outcome.Modified && outcome.ItemsChanged);
    EXPECT_EQ(outcome.FirstItem, 0);
    EXPECT_EQ(DescriptionList(vault.Items()), QByteArrayList({"C"}));
    EXPECT_EQ(commands.ItemBuffer().Count(), 2);

    // A cut with nothing selected changes nothing and keeps what the buffer holds.
    EXPECT_FALSE(commands.Cut(Focus(TEditFocus::ItemList)).Modified);
    EXPECT_EQ(commands.ItemBuffer().Count(), 2);
}

TEST_F(ClipboardCommandsTest, CopyingAnythingElseEmptiesTheItemBuffer)
{
    commands.Copy(Focus(TEditFocus::ItemList, {1}));
    QLineEdit box;
    box.setText(QStringLiteral("search text"));
    box.selectAll();
    TEditContext other = Focus(TEditFocus::Other);
    other.FocusWidget = &box;
    EXPECT_FALSE(commands.Copy(other).Modified);
    EXPECT_FALSE(commands.ItemBuffer().HasItems());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("search text"));

    // Pasting into a text box (the search box) pastes there and marks the vault modified, as
    // every paste does.
    box.clear();
    const TEditOutcome pasted = commands.Paste(other);
    EXPECT_TRUE(pasted.Modified);
    EXPECT_FALSE(pasted.ItemsChanged || pasted.FoldersChanged);
    EXPECT_EQ(box.text(), QStringLiteral("search text"));

    bool detailsCopied = false;
    // The buffer is filled again so that its emptying by a copy from the details pane is seen on
    // its own.
    commands.Copy(Focus(TEditFocus::ItemList, {1}));
    TEditContext details = Focus(TEditFocus::DetailsPane);
    details.CopyDetails = [&] { detailsCopied = true; };
    commands.Copy(details);
    EXPECT_TRUE(detailsCopied);
    EXPECT_FALSE(commands.ItemBuffer().HasItems());
}

TEST_F(ClipboardCommandsTest, FolderCopyAsksThenPastesACopyWithFreshIds)
{
    // A refused confirmation must leave the clipboard as empty as the fixture made it.
    messages.Answer(mrNo);
    commands.Copy(Focus(TEditFocus::Navigator));
    EXPECT_TRUE(FolderDataOnClipboard().isEmpty());

    messages.Answer(mrYes);
    commands.Copy(Focus(TEditFocus::Navigator));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->formats(), QStringList({"application/x-brimvane-folders"})) << "no text form of the folders";
    // The refused question was recorded as well, so the accepted one is at index 1.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].Kind, mkConfirmation);
    EXPECT_EQ(messages.Shown()[1].Text,
              QStringLiteral("Are you sure you want to copy this folder and all it's sub-folders to the clipboard?"));

    vault.SetFocusedFolder(folder2);
    const TEditOutcome outcome = commands.Paste(Focus(TEditFocus::Navigator));
    EXPECT_TRUE(outcome.Modified && outcome.FoldersChanged);
    ASSERT_NE(outcome.Folder, nullptr);
    EXPECT_EQ(outcome.Folder->Parent(), folder2);
    EXPECT_EQ(ChildNames(outcome.Folder), QStringList({"Sub"}));
    // The original stays in the tree beside the copy, so keeping its id would leave two folders
    // with one FolderId.
    EXPECT_NE(outcome.Folder->Data.FolderId, folder1->Data.FolderId);
    EXPECT_EQ(DescriptionList(UnpackItems(outcome.Folder->Items)), QByteArrayList({"A", "B", "C"}));
    EXPECT_FALSE(FolderDataOnClipboard().isEmpty()) << "a copy can be pasted again";
}

TEST_F(ClipboardCommandsTest, CutFolderMovesOnPasteAndTheClipboardIsUsedUp)
{
    vault.SetFocusedFolder(sub);
    messages.Answer(mrYes);
    commands.Cut(Focus(TEditFocus::Navigator));
    EXPECT_EQ(messages.Shown().back().Kind, mkWarning);
    EXPECT_EQ(sub->Parent(), folder1) << "the folder waits in its place until it is pasted";
    EXPECT_EQ(commands.Folders().CutFolder(), sub);

    vault.SetFocusedFolder(folder2);
    const TEditOutcome outcome = commands.Paste(Focus(TEditFocus::Navigator));
    // Comparing the pointer shows that the same node was moved, unlike a copied folder, which
    // arrives as a new node.
    EXPECT_EQ(outcome.Folder, sub);
    EXPECT_EQ(sub->Parent(), folder2);
    EXPECT_TRUE(FolderDataOnClipboard().isEmpty());
    EXPECT_FALSE(commands.Paste(Focus(TEditFocus::Navigator)).Modified);
}

TEST_F(ClipboardCommandsTest, ADamagedFolderBlockOnTheClipboardIsRefusedWithAMessage)
{
    messages.Answer(mrYes);
    commands.Copy(Focus(TEditFocus::Navigator));
    QByteArray data = FolderDataOnClipboard();
    data[30] = 'X'; // inside the first block's header
    PutFolderDataOnClipboard(data);
    // Taken before the paste, to show that a refused block leaves behind neither a folder nor a
    // used-up id.
    const size_t folders = vault.Tree().PreOrder().size();
    const int32_t nextId = vault.Tree().NextFolderId();

    const TEditOutcome outcome = commands.Paste(Focus(TEditFocus::Navigator));
    EXPECT_FALSE(outcome.Modified);
    EXPECT_EQ(vault.Tree().PreOrder().size(), folders);
    EXPECT_EQ(vault.Tree().NextFolderId(), nextId);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].Kind, mkError);
    EXPECT_TRUE(messages.Shown()[1].Text.startsWith(
        QStringLiteral("The folders on the clipboard are damaged and cannot be pasted.")))
        << messages.Shown()[1].Text.toStdString();
}

TEST_F(ClipboardCommandsTest, ACutFolderIsNotPastedIntoItsOwnSubFolders)
{
    messages.Answer(mrYes);
    commands.Cut(Focus(TEditFocus::Navigator));
    // Sub lies inside the cut folder, so moving Folder 1 there would make it its own descendant.
    vault.SetFocusedFolder(sub);
    EXPECT_FALSE(commands.Paste(Focus(TEditFocus::Navigator)).Modified);
    EXPECT_EQ(sub->Parent(), folder1);
    EXPECT_EQ(messages.Shown().back().Text,
              QStringLiteral("A cut folder cannot be pasted into itself or one of its own sub folders."));
}
