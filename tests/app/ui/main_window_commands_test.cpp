#include "app/core/installed_tools.h"
#include "app/core/item_type_table.h"
#include "app/core/tick_clock.h"
#include "app/ui/item_form.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app_fixture.h"
#include "keyboard_walk.h"
#include "kit/kit_pixels.h"
#include "layout_check.h"
#include "main_window_driver.h"
#include "platform/recording_launcher.h"
#include "support/double_density.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace bv;
using namespace bvtest;

namespace {

class MainCommandsTest : public AppFixture
{
protected:
    // Creates the window (after the registry holds what the test put there) and logs ann in.
    void Start()
    {
        AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
        FMain = std::make_unique<TMain>(FClock);
        FMain->OnShowTips = nullptr;
        ModalScript script;
        script.Then([](QWidget *login) { LogIn(login, QStringLiteral("ann"), QStringLiteral("pw")); });
        ASSERT_TRUE(FMain->FormShow());
        ASSERT_TRUE(script.Errors().isEmpty());
        // A new vault opens in "Folder 1", where the person works.
        ASSERT_EQ(FMain->Vault().FocusedFolder(), Folder(QStringLiteral("Folder 1")));
    }

    QAction *Action(const char *name) const { return bvtest::Action(*FMain, name); }
    bool Enabled(const char *name) const { return Action(name)->isEnabled(); }
    QString Panel(const char *name) const { return FMain->findChild<QLabel *>(QLatin1String(name))->text(); }
    QTreeView *Tree() const { return FMain->findChild<QTreeView *>(QStringLiteral("vst")); }
    TFolderNode *Folder(const QString &name) const { return FolderNamed(*FMain, name); }
    TFolderNode *AddSubFolder(const QString &name) { return bvtest::AddSubFolder(*FMain, name); }

    // Adds an item to the focused folder through the item editor on page (0..6).
    void AddItem(int page, const QString &description, const QString &user, const QString &password = {})
    {
        ModalScript script;
        script.Then([&](QWidget *form) {
            static_cast<TItemForm *>(form)->ShowPage(page);
            Find<QLineEdit>(form, "RzMultiEdit1")->setText(description);
            if (auto *edit = form->findChild<QLineEdit *>(QStringLiteral("RzMultiEdit2")); edit && page == 0)
                edit->setText(user);
            if (page == 0)
                Find<QLineEdit>(form, "RzMultiEdit3")->setText(password);
            Find<QPushButton>(form, "TeButton2")->click();
        });
        Action("New1")->trigger();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
    }

    QStringList Descriptions() const { return ItemDescriptions(*FMain); }

    // The entry of the menu bar's menu (object name) captioned text, also inside its submenus; a
    // missing one fails the test.
    QAction *MenuEntry(const char *menu, const QString &text) const
    {
        std::function<QAction *(QMenu *)> find = [&](QMenu *in) -> QAction * {
            for (QAction *action : in->actions()) {
                if (action->text() == text)
                    return action;
                if (QAction *inner = action->menu() ? find(action->menu()) : nullptr)
                    return inner;
            }
            return nullptr;
        };
        QAction *entry = find(FMain->findChild<QMenu *>(QLatin1String(menu)));
        EXPECT_NE(entry, nullptr) << menu << " > " << text.toStdString();
        return entry;
    }

    // A key pressed while the main window is active, as the window system delivers it: to the
    // widget with the focus.
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FMain.get();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : FMain.get(), &release);
        QApplication::processEvents();
    }
    // The window is active and the folder tree has the focus.
    void FocusTree()
    {
        FMain->activateWindow();
        QApplication::processEvents();
        Tree()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    TManualTickClock FClock{1'000'000};
    std::unique_ptr<TMain> FMain;
};

} // namespace

TEST_F(MainCommandsTest, FolderAndItemCommandsChangeTheVault)
{
    Start();
    TFolderNode *bank = AddSubFolder(QStringLiteral("Bank"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Parent(), Folder(QStringLiteral("Folder 1")));
    EXPECT_EQ(FMain->Vault().FocusedFolder(), bank);
    EXPECT_TRUE(FMain->Session().FModified);

    AddItem(0, QStringLiteral("Savings"), QStringLiteral("ann01"));
    AddItem(0, QStringLiteral("Current"), QStringLiteral("ann02"));
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("Savings"), QStringLiteral("Current")}));
    EXPECT_EQ(Panel("ItemCountPanel"), QStringLiteral("Items: 2"));
    EXPECT_EQ(bank->Data.ItemCount, 2);

    // Edit the focused item (the one added last).
    ASSERT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Current"));
    ModalScript edit;
    edit.Then([](QWidget *form) {
        EXPECT_EQ(Find<QLineEdit>(form, "RzMultiEdit1")->text(), QStringLiteral("Current"));
        Find<QLineEdit>(form, "RzMultiEdit1")->setText(QStringLiteral("Checking"));
        Find<QPushButton>(form, "TeButton2")->click();
    });
    Action("TBItem18")->trigger();
    EXPECT_TRUE(edit.Done());
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("Savings"), QStringLiteral("Checking")}));

    // Delete it: No keeps it, Yes removes it.
    FMessages.Answer(platform::mrNo);
    Action("TBItem23")->trigger();
    EXPECT_EQ(Descriptions().size(), 2);
    FMessages.Answer(platform::mrYes);
    Action("TBItem23")->trigger();
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("Savings")});
    EXPECT_EQ(FMessages.PendingAnswers(), 0u);

    // The folder's items survive a move of the focus and back.
    FMain->Navigator().GoPrevious();
    EXPECT_EQ(FMain->Vault().FocusedFolder(), Folder(QStringLiteral("Folder 1")));
    EXPECT_TRUE(FMain->Vault().Items().empty());
    FMain->Navigator().GoForward();
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("Savings")});

    // Deleting the folder asks, then takes its items with it.
    FMessages.Answer(platform::mrYes);
    Action("TBItem47")->trigger();
    EXPECT_EQ(Folder(QStringLiteral("Bank")), nullptr);
    EXPECT_EQ(FMain->Vault().FocusedFolder(), Folder(QStringLiteral("Folder 1")));
    EXPECT_EQ(FMessages.Shown().back().Text,
              QStringLiteral("Bank\r\n\r\nAre you sure you want to delete this folder?"));
}

TEST_F(MainCommandsTest, CommandsFollowTheFocusAndTheSelection)
{
    Start();
    TFolderNode *folder1 = Folder(QStringLiteral("Folder 1"));
    AddSubFolder(QStringLiteral("Inner"));
    FMain->Navigator().FocusFolder(folder1);
    const char *folderCommands[] = {"New1", "TBItem46", "TBItem47", "Cut2", "Copy2", "PopupFolderCut"};
    const char *itemCommands[] = {"TBItem18", "TBItem23", "PopupItemCut", "Deselectall1", "TBItem45", "EditItemButton"};

    // A folder without items: folder commands only.
    for (const char *name : folderCommands)
        EXPECT_TRUE(Enabled(name)) << name;
    for (const char *name : itemCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("Selectall3"));
    EXPECT_EQ(Panel("FolderCountPanel"), QStringLiteral("Folders: 1"));

    // An item added is selected and focused: the item commands join.
    AddItem(0, QStringLiteral("Mail"), QStringLiteral("ann"));
    for (const char *name : itemCommands)
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("TBItem45All"));
    EXPECT_TRUE(Enabled("Selectall3"));

    // Nothing selected: items are listed, but "Print all listed items..." waits for a selection.
    Action("Deselectall1")->trigger();
    for (const char *name : itemCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("TBItem45All"));
    Action("Selectall3")->trigger();
    EXPECT_TRUE(Enabled("TBItem18"));

    // The home folder: neither folder nor item commands; every other folder is counted.
    FMain->Navigator().FocusFolder(FMain->Vault().Tree().Home());
    for (const char *name : folderCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char *name : itemCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(Panel("FolderCountPanel"), QStringLiteral("Folders: 2"));
    EXPECT_EQ(Panel("ItemCountPanel"), QStringLiteral("Items: 1"));
    EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Nolt - Brimvane / ann / untitled.bvf"));
    EXPECT_TRUE(Enabled("MMButton11"));
}

// The status bar counts the folders below the focused one, at every depth, and the items of the
// focused folder and of all of them: a sub folder without sub folders counts none, whatever
// follows it in the tree.
TEST_F(MainCommandsTest, TheStatusBarCountsWhatLiesBelowTheFocusedFolder)
{
    Start();
    TFolderNode *folder1 = Folder(QStringLiteral("Folder 1"));
    FMain->Navigator().FocusFolder(folder1);
    AddItem(0, QStringLiteral("Mail"), QStringLiteral("ann"));
    TFolderNode *network = AddSubFolder(QStringLiteral("Network"));
    AddItem(0, QStringLiteral("Router"), QStringLiteral("admin"));
    AddItem(0, QStringLiteral("Switch"), QStringLiteral("admin"));
    TFolderNode *lab = AddSubFolder(QStringLiteral("Lab"));
    AddItem(0, QStringLiteral("Probe"), QStringLiteral("admin"));
    FMain->Navigator().FocusFolder(folder1);
    TFolderNode *archive = AddSubFolder(QStringLiteral("Archive"));
    ASSERT_TRUE(network && lab && archive);
    ASSERT_EQ(lab->Parent(), network);
    ASSERT_EQ(archive->Parent(), folder1);

    const struct
    {
        TFolderNode *folder;
        const char *folders;
        const char *items;
    } cases[] = {
        {FMain->Vault().Tree().Home(), "Folders: 4", "Items: 4"},
        {folder1, "Folders: 3", "Items: 4"},
        {network, "Folders: 1", "Items: 3"},
        {lab, "Folders: 0", "Items: 1"},
        {archive, "Folders: 0", "Items: 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder->Data.Name.text().toStdString());
        FMain->Navigator().FocusFolder(c.folder);
        EXPECT_EQ(Panel("FolderCountPanel"), QLatin1String(c.folders));
        EXPECT_EQ(Panel("ItemCountPanel"), QLatin1String(c.items));
    }
}

TEST_F(MainCommandsTest, CopiedFolderPastesAsANewTreeWithItsItems)
{
    Start();
    TFolderNode *web = AddSubFolder(QStringLiteral("Web"));
    AddItem(0, QStringLiteral("Forum"), QStringLiteral("ann"));
    AddSubFolder(QStringLiteral("Shops"));
    FMain->Navigator().FocusFolder(web);
    FMessages.Answer(platform::mrYes); // copy the folder with its sub folders?
    Action("PopupFolderCopy")->trigger();

    FMain->Navigator().FocusFolder(FMain->Vault().Tree().Home());
    Action("PopupFolderPaste")->trigger();
    TFolderNode *pasted = FMain->Vault().FocusedFolder();
    ASSERT_NE(pasted, web);
    EXPECT_EQ(pasted->Data.Name.text(), QStringLiteral("Web"));
    EXPECT_EQ(pasted->Parent(), FMain->Vault().Tree().Home());
    EXPECT_NE(pasted->Data.FolderId, web->Data.FolderId);
    ASSERT_EQ(pasted->ChildCount(), 1);
    EXPECT_EQ(pasted->Child(0)->Data.Name.text(), QStringLiteral("Shops"));
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("Forum")}) << "the pasted folder's items are shown";
    EXPECT_TRUE(FMain->Session().FModified);

    // Items copied from the list paste into another folder.
    FMain->Navigator().FocusFolder(web);
    FMain->ItemList().SelectAll();
    FMain->findChild<QAction *>(QStringLiteral("PopupItemCopy"))->trigger();
    FMain->Navigator().FocusFolder(Folder(QStringLiteral("Folder 1")));
    FMain->findChild<QAction *>(QStringLiteral("PopupItemPaste"))->trigger();
    FMain->findChild<QAction *>(QStringLiteral("PopupItemPaste"))->trigger();
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("Forum"), QStringLiteral("Forum")}));
}

TEST_F(MainCommandsTest, SearchFindsFoldersAndItemsAndSaysWhenNothingMatches)
{
    Start();
    TFolderNode *bank = AddSubFolder(QStringLiteral("Money"));
    AddItem(0, QStringLiteral("Bank of Nowhere"), QStringLiteral("ann"));
    AddItem(0, QStringLiteral("Another bank"), QStringLiteral("ann"));
    FMain->Navigator().FocusFolder(FMain->Vault().Tree().Home());

    FMain->SearchBox()->SetText(QStringLiteral("NOWHERE"));
    Action("MMButton16")->trigger();
    EXPECT_EQ(FMain->Vault().FocusedFolder(), bank);
    ASSERT_NE(FMain->ItemList().FocusedItem(), nullptr);
    EXPECT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Bank of Nowhere"));
    EXPECT_EQ(FMain->SearchBox()->count(), 1) << "the text is kept in the history";
    EXPECT_EQ(FMain->SearchBox()->Item(0), QStringLiteral("NOWHERE"));
    EXPECT_EQ(FMain->SearchBox()->Text(), QStringLiteral("NOWHERE")) << "filling the history keeps the text";

    // Return in the search box searches too.
    FMain->SearchBox()->SetText(QStringLiteral("zebra"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(FMain->SearchBox(), &enter);
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("\"zebra\" was not found."));
    EXPECT_EQ(FMain->Vault().FocusedFolder(), bank);
}

// A match in any field (here the password) selects and shows that item alone, in another folder
// as in the focused one; Find Next goes on from it; a text that no item shows is not found.
TEST_F(MainCommandsTest, SearchShowsTheItemThatMatchedInAnyField)
{
    Start();
    TFolderNode *folder1 = Folder(QStringLiteral("Folder 1"));
    AddItem(0, QStringLiteral("Mail"), QStringLiteral("ann"), QStringLiteral("mailpw"));
    TFolderNode *network = AddSubFolder(QStringLiteral("Network"));
    for (const char *name : {"Printer", "Router", "Switch"})
        AddItem(0, QLatin1String(name), QStringLiteral("admin"), QLatin1String(name) + QStringLiteral("Pass!"));
    auto shown = [&] {
        QStringList selected;
        for (const TItem &item : FMain->ItemList().SelectedItems())
            selected << item.Data.Description.text();
        const TItem *focused = FMain->ItemList().FocusedItem();
        return (focused ? focused->Data.Description.text() : QStringLiteral("-")) + QStringLiteral(" / ") +
               selected.join(QLatin1Char(','));
    };
    auto search = [&](const char *text, const char *command) {
        FMain->SearchBox()->SetText(QLatin1String(text));
        Action(command)->trigger();
        return shown();
    };

    // From another folder whose first item is selected: the matching item, not the stored selection.
    FMain->Navigator().FocusFolder(folder1);
    ASSERT_EQ(shown(), QStringLiteral("Mail / Mail"));
    EXPECT_EQ(search("routerpass", "MMButton16"), QStringLiteral("Router / Router"));
    EXPECT_EQ(FMain->Vault().FocusedFolder(), network);
    SaveScreenshot(FMain.get(), QStringLiteral("search_found_in_a_password"));

    // Find Next goes on from the item found, through the folder, and starts again at the end.
    EXPECT_EQ(search("pass!", "MMButton16"), QStringLiteral("Printer / Printer"));
    EXPECT_EQ(search("pass!", "MMButton18"), QStringLiteral("Router / Router"));
    EXPECT_EQ(search("pass!", "MMButton18"), QStringLiteral("Switch / Switch"));
    EXPECT_EQ(search("pass!", "MMButton18"), QStringLiteral("Printer / Printer"));

    // In the focused folder too, with Find First and Find Next alike.
    EXPECT_EQ(search("switchpass", "MMButton16"), QStringLiteral("Switch / Switch"));
    FMain->ItemList().FocusRow(0);
    EXPECT_EQ(search("switchpass", "MMButton18"), QStringLiteral("Switch / Switch"));
    EXPECT_EQ(FMain->Vault().FocusedFolder(), network);

    // A text found in no item's texts nor any folder's name says so and leaves the list alone.
    const size_t before = FMessages.Shown().size();
    EXPECT_EQ(search("walrus", "MMButton18"), QStringLiteral("Switch / Switch"));
    ASSERT_EQ(FMessages.Shown().size(), before + 1);
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("\"walrus\" was not found."));
}

// Chinese committed by an input method into the search box: the vault's 8-bit texts cannot hold
// it, so neither Enter nor Find Next lands on the items whose texts hold its "?" stand-ins ("??",
// "Why??"); each says that the text, as typed, was not found, and the list stays as it was.
TEST_F(MainCommandsTest, ATextTheVaultCannotHoldIsFoundNowhere)
{
    Start();
    TFolderNode *folder1 = Folder(QStringLiteral("Folder 1"));
    AddItem(0, QStringLiteral("Mail"), QStringLiteral("ann"));
    AddSubFolder(QStringLiteral("Odd"));
    AddItem(0, QStringLiteral("??"), QStringLiteral("ann"));
    AddItem(0, QStringLiteral("Why??"), QStringLiteral("ann"));
    FMain->Navigator().FocusFolder(folder1);
    ASSERT_NE(FMain->ItemList().FocusedItem(), nullptr);
    ASSERT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Mail"));

    FMain->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QWidget *box = FMain->SearchBox();
    ASSERT_TRUE(box->hasFocus());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u8c22\u8c22"));
    QApplication::sendEvent(box, &commit);
    ASSERT_EQ(FMain->SearchBox()->Text(), QStringLiteral("\u8c22\u8c22"));
    const size_t before = FMessages.Shown().size();
    QTest::keyClick(box, Qt::Key_Return);
    Action("MMButton18")->trigger();
    ASSERT_EQ(FMessages.Shown().size(), before + 2);
    for (size_t i = before; i < FMessages.Shown().size(); ++i)
        EXPECT_EQ(FMessages.Shown()[i].Text, QStringLiteral("\"\u8c22\u8c22\" was not found."));
    EXPECT_EQ(FMain->Vault().FocusedFolder(), folder1);
    ASSERT_NE(FMain->ItemList().FocusedItem(), nullptr);
    EXPECT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Mail"));
}

TEST_F(MainCommandsTest, ItemsDraggedFromTheListDropOntoAnotherFolder)
{
    Start();
    TFolderNode *target = Folder(QStringLiteral("Folder 1"));
    TFolderNode *source = AddSubFolder(QStringLiteral("Source"));
    for (const char *name : {"a", "b", "c"})
        AddItem(0, QLatin1String(name), QStringLiteral("ann"));
    FMain->ItemList().SelectAll();

    std::unique_ptr<QMimeData> drag(FMain->ItemList().MakeDragData());
    ASSERT_NE(drag, nullptr);
    auto *view = static_cast<TNavigatorView *>(Tree());
    const QModelIndex home = view->model()->index(0, 0);
    const TNavigatorView::TDropPlace place{view->model()->index(0, 0, home), TDropPosition::On};
    ASSERT_EQ(place.Target.data().toString(), QStringLiteral("Folder 1"));
    ASSERT_TRUE(view->OnCanDrop(drag.get(), place));
    view->OnDrop(drag.get(), place);

    EXPECT_TRUE(FMain->Vault().Items().empty());
    EXPECT_EQ(source->Data.ItemCount, 0);
    EXPECT_EQ(target->Data.ItemCount, 3);
    FMain->Navigator().FocusFolder(target);
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(MainCommandsTest, ToolsMenuListsInstalledToolsAndReportsOnesThatWentAway)
{
    const QString notes = FDir.file(QStringLiteral("nolt-notes"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString key = InstalledToolsKey() + QStringLiteral("\\Notes");
    Registry().WriteString(key, QStringLiteral("Executable"), notes);
    Registry().WriteString(key, QStringLiteral("DisplayName"), QStringLiteral("Nolt Notes"));
    Registry().WriteString(key + QStringLiteral("2"), QStringLiteral("Executable"),
                           QApplication::applicationFilePath());
    Registry().WriteString(key + QStringLiteral("2"), QStringLiteral("DisplayName"), QStringLiteral("Myself"));
    platform::ScopedService<platform::Launcher, platform::RecordingLauncher> launcher{
        platform::SetAppLauncher, std::make_unique<platform::RecordingLauncher>()};
    Start();

    auto *tools = FMain->findChild<QMenu *>(QStringLiteral("ToolsMenu"));
    QStringList captions;
    for (QAction *action : tools->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Settings and preferences"), QStringLiteral("Password Generator"),
                                     QStringLiteral("Encrypt File(s)..."),
                                     QStringLiteral("Decrypt Brimvane File(s)..."), QStringLiteral("Nolt Notes")}));
    EXPECT_EQ(FMain->ToolPaths(), QStringList{notes});

    Action("Tool0")->trigger();
    ASSERT_EQ(launcher->Programs().size(), 1u);
    EXPECT_EQ(launcher->Programs().front().Program, notes);

    QFile::remove(notes);
    Action("Tool0")->trigger();
    EXPECT_EQ(launcher->Programs().size(), 1u);
    EXPECT_EQ(FMessages.Shown().back().Text, ToolMissingText(QStringLiteral("Nolt Notes"), notes));
}

TEST_F(MainCommandsTest, HelpCommandsOpenTheirPages)
{
    Start();
    Action("HelpContents")->trigger();
    Action("HelpWelcome")->trigger();
    EXPECT_EQ(FHelp->Topics(),
              (QStringList{QStringLiteral("Using Brimvane\\Getting Started.htm"), QStringLiteral("Welcome.htm")}));
}

TEST_F(MainCommandsTest, EditMenuActsOnTheControlWithTheFocus)
{
    Start();
    auto focusOn = [this](QWidget *widget) {
        FMain->activateWindow();
        QApplication::processEvents();
        widget->setFocus();
        QApplication::processEvents();
    };
    TFolderNode *keys = AddSubFolder(QStringLiteral("Keys"));
    AddItem(0, QStringLiteral("Garage"), QStringLiteral("ann"));

    // The item list has the focus: Copy and Paste work on items.
    focusOn(FMain->findChild<QWidget *>(QStringLiteral("vdt")));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vdt"));
    Action("Copy2")->trigger();
    Action("Paste2")->trigger();
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("Garage"), QStringLiteral("Garage")}));

    // The navigator has the focus: the folder is copied and pasted.
    FMain->Navigator().FocusFolder(keys);
    focusOn(Tree());
    FMessages.Answer(platform::mrYes);
    Action("Copy2")->trigger();
    FMain->Navigator().FocusFolder(Folder(QStringLiteral("Folder 1")));
    focusOn(Tree());
    Action("Paste2")->trigger();
    EXPECT_EQ(FMain->Vault().FocusedFolder()->Data.Name.text(), QStringLiteral("Keys"));
    EXPECT_NE(FMain->Vault().FocusedFolder(), keys);
    EXPECT_EQ(Descriptions().size(), 2);

    // "Search for text" puts the focus into the search box, whose own edit commands then apply.
    Action("Searchfortext1")->trigger();
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == FMain->SearchBox() || FMain->SearchBox()->isAncestorOf(focus));
}

// Tab from the folder tree goes to the item list, the notes, the details pane and the search box
// and back; with an empty folder each of them shows that it has the focus (and no other does).
// Tab into a list whose focused item is not selected selects it, as a click would, so that "Edit
// selected item" applies to it.
TEST_F(MainCommandsTest, TabShowsEveryStopAndSelectsTheFocusedItem)
{
    Start();
    FocusTree();
    const QStringList chain{"vst", "vdt", "RzMemo1", "vdtFields", "RzComboBox1", "vst"};
    QWidget *previous = nullptr;
    for (const QString &name : chain) {
        SCOPED_TRACE(name.toStdString());
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->objectName(), name);
        EXPECT_TRUE(kit_test::ShowsFocusBorder(focus));
        if (previous) {
            EXPECT_FALSE(kit_test::ShowsFocusBorder(previous));
        }
        previous = focus;
        PressKey(Qt::Key_Tab);
    }

    AddItem(0, QStringLiteral("Garage"), QStringLiteral("ann"));
    AddItem(0, QStringLiteral("Bank"), QStringLiteral("ann"));
    Action("PopupDeselectAll")->trigger();
    ASSERT_TRUE(FMain->ItemList().SelectedRows().empty());
    ASSERT_FALSE(Enabled("TBItem18"));
    FocusTree();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vdt"));
    const int focused = FMain->ItemList().FocusedRow();
    ASSERT_GE(focused, 0);
    EXPECT_EQ(FMain->ItemList().SelectedRows(), std::vector<int>{focused});
    EXPECT_TRUE(Enabled("TBItem18"));
    EXPECT_TRUE(Enabled("EditItemButton"));
}

// What only the toolbars offered, which take no keyboard focus, is in the menus too: Scramble, the
// item type filter and the theme colours under View, moving items under Edit (with keys the
// toolbar's hints name), clearing the search history under Search; the view layout has F8.
TEST_F(MainCommandsTest, TheToolbarsCommandsAreInTheMenus)
{
    Start();
    AddItem(0, QStringLiteral("Alpha"), QStringLiteral("ann"));
    AddItem(0, QStringLiteral("Beta"), QStringLiteral("ann"));
    FMain->show();
    FocusTree();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vdt"));

    MenuEntry("ViewMenu", QStringLiteral("Scramble"))->trigger();
    EXPECT_TRUE(FMain->ItemList().Scramble());
    EXPECT_TRUE(Action("ScrambleButton")->isChecked());

    // The focused item moves up and back down by its keys.
    const int focused = FMain->ItemList().FocusedRow();
    ASSERT_GE(focused, 0);
    const QString moved = Descriptions().at(focused);
    EXPECT_TRUE(Action("MoveUpButton")->toolTip().endsWith(QStringLiteral("(Ctrl+Shift+Up)")));
    EXPECT_EQ(MenuEntry("EditMenu", QStringLiteral("Move selected items up")), Action("MoveUpButton"));
    EXPECT_EQ(MenuEntry("EditMenu", QStringLiteral("Move selected items down")), Action("MoveDownButton"));
    PressKey(focused == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Descriptions().indexOf(moved), 1 - focused);

    MenuEntry("ViewMenu", QStringLiteral("Show only Website items"))->trigger();
    EXPECT_FALSE(FMain->ItemList().Rows().IsShown(0));
    EXPECT_FALSE(FMain->ItemList().Rows().IsShown(1));
    MenuEntry("ViewMenu", QStringLiteral("Show all types of items"))->trigger();
    EXPECT_TRUE(FMain->ItemList().Rows().IsShown(0));

    MenuEntry("ViewMenu", QStringLiteral("Theme..."))->trigger();
    auto *themes = FMain->findChild<QMenu *>(QStringLiteral("ThemeMenu"));
    ASSERT_NE(themes, nullptr);
    EXPECT_TRUE(themes->isVisible());
    themes->close();

    FMain->SearchBox()->SetText(QStringLiteral("bank"));
    FMessages.Answer(platform::mrYes);
    MenuEntry("SearchMenu", QStringLiteral("Clear Search History"))->trigger();
    EXPECT_TRUE(FMessages.Shown().back().Text.startsWith(QStringLiteral("Are you sure you want to clear")));
    EXPECT_TRUE(FMain->SearchBox()->text().isEmpty());

    FocusTree();
    PressKey(Qt::Key_F8);
    EXPECT_EQ(FMain->ViewTag(), 1);
}

// What one user copied or searched for is gone when the next user logs in: the items copied,
// the search text and its history (not even the box's undo brings the text back), and a value
// the user put on the system clipboard. A value put there before the user logged in stays.
TEST_F(MainCommandsTest, NothingOneUserCopiedOrSearchedReachesTheNextUser)
{
    AddUser(QStringLiteral("kim"), QStringLiteral("pw2"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("copied elsewhere"));
    Start();
    auto *list = FMain->findChild<QWidget *>(QStringLiteral("vdt"));
    auto focusOn = [this](QWidget *widget) {
        FMain->activateWindow();
        widget->setFocus();
        QApplication::processEvents();
    };
    auto logOffAndOn = [this](const QString &name, const QString &password) {
        ModalScript script;
        script.Then([&](QWidget *login) { LogIn(login, name, password); });
        Action("TBItem175")->trigger();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
        ASSERT_EQ(FMain->Session().FUserName, name);
        // Her new vault opens on its home folder, where the edit commands rest; she goes to "Folder 1".
        FMain->Navigator().FocusFolder(Folder(QStringLiteral("Folder 1")));
    };
    // Ann searches for her PIN and copies the item that holds it.
    AddItem(0, QStringLiteral("Bank"), QStringLiteral("ann01"), QStringLiteral("secret-pin"));
    FMain->SearchBox()->SetText(QStringLiteral("secret-pin"));
    Action("MMButton16")->trigger();
    ASSERT_EQ(FMain->SearchBox()->count(), 1);
    FMain->ItemList().SelectAll();
    focusOn(list);
    Action("Copy2")->trigger();
    FMessages.Answer(platform::mrNo); // the new item is not saved
    logOffAndOn(QStringLiteral("kim"), QStringLiteral("pw2"));

    focusOn(list);
    Action("Paste2")->trigger();
    EXPECT_TRUE(Descriptions().isEmpty());
    EXPECT_FALSE(FMain->Session().FModified);
    EXPECT_TRUE(FMain->SearchBox()->Text().isEmpty());
    EXPECT_EQ(FMain->SearchBox()->count(), 0);
    FMain->SearchBox()->undo();
    EXPECT_TRUE(FMain->SearchBox()->Text().isEmpty());
    EXPECT_EQ(clipboard->text(), QStringLiteral("copied elsewhere"));

    // Kim copies a text through the Edit menu: it goes from the system clipboard at her log off.
    FMain->SearchBox()->SetText(QStringLiteral("kim-secret"));
    FMain->activateWindow();
    Action("Searchfortext1")->trigger();
    QApplication::processEvents();
    Action("Copy2")->trigger();
    ASSERT_EQ(clipboard->text(), QStringLiteral("kim-secret"));
    logOffAndOn(QStringLiteral("ann"), QStringLiteral("pw"));
    EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST_F(MainCommandsTest, PanelToolbarsHiddenFromTheViewMenuStayHiddenAtTheNextLogin)
{
    Start();
    auto *itemToolbar = FMain->findChild<QToolBar *>(QStringLiteral("TBToolbar12"));
    ASSERT_FALSE(itemToolbar->isHidden());
    QAction *toggle = nullptr;
    for (QAction *action : FMain->findChild<QMenu *>(QStringLiteral("ViewMenu"))->actions())
        if (action->text() == QStringLiteral("Item Toolbar"))
            toggle = action;
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_TRUE(itemToolbar->isHidden());
    ASSERT_TRUE(FMain->close());

    FMain.reset();
    FMain = std::make_unique<TMain>(FClock);
    FMain->OnShowTips = nullptr;
    ModalScript script;
    script.Then([](QWidget *login) { LogIn(login, QStringLiteral("ann"), QStringLiteral("pw")); });
    ASSERT_TRUE(FMain->FormShow());
    EXPECT_TRUE(FMain->findChild<QToolBar *>(QStringLiteral("TBToolbar12"))->isHidden());
    EXPECT_FALSE(FMain->findChild<QToolBar *>(QStringLiteral("TBXToolbar1"))->isHidden());
}

// Enter on an entry of the item list opens it in the item editor, as a double click does. The
// Enter that saves the editor is released over the list once the editor has closed; it must not
// open the editor again.
TEST_F(MainCommandsTest, EnterOnAnItemOpensItInTheEditor)
{
    Start();
    AddItem(0, QStringLiteral("Garage"), QStringLiteral("ann"));
    AddItem(0, QStringLiteral("Bank"), QStringLiteral("ann"));
    FocusTree();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vdt"));
    PressKey(Qt::Key_Home);
    ASSERT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Garage"));

    QWidget *list = QApplication::focusWidget();
    ModalScript script;
    script.Then([list](QWidget *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Edit Item"));
        auto *description = Find<QLineEdit>(form, "RzMultiEdit1");
        ASSERT_TRUE(description->hasFocus());
        QTest::keyClick(description, Qt::Key_End);
        QTest::keyClicks(description, QStringLiteral(" door"));
        // Enter goes down in the editor, which saves and closes; it comes up over the list.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(description, &press);
        QApplication::processEvents();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list, &release);
    });
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Descriptions(), (QStringList{QStringLiteral("Garage door"), QStringLiteral("Bank")}));
}

// Shift+F10 opens the pop-up menu of the folder tree, the item list and the details pane, as the
// Menu key does.
TEST_F(MainCommandsTest, ShiftF10OpensThePopupMenuOfTheFocusedPane)
{
    Start();
    AddItem(0, QStringLiteral("Garage"), QStringLiteral("ann"));
    const struct
    {
        const char *pane;
        const char *menu;
    } cases[] = {{"vst", "NavigatorPopup"}, {"vdt", "ItemListPopup"}, {"vdtFields", "DetailsPopupMenu"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pane);
        FocusTree();
        ASSERT_TRUE(TabTo([&c](QWidget *widget) { return widget->objectName() == QLatin1String(c.pane); }));
        auto *menu = FMain->findChild<QMenu *>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        QApplication::processEvents();
    }
}

// A log-in starts with the keys in the folder tree, on "Folder 1" of the new vault, also after a log off
// from another pane.
TEST_F(MainCommandsTest, ALogInPutsTheFocusOnTheFolderTree)
{
    AddUser(QStringLiteral("kim"), QStringLiteral("pw2"));
    Start();
    FocusTree();
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("vdt"));

    ModalScript script;
    script.Then([](QWidget *login) { LogIn(login, QStringLiteral("kim"), QStringLiteral("pw2")); });
    PressKey(Qt::Key_F4);
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("kim"));
    FMain->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(FMain->Vault().FocusedFolder(), Folder(QStringLiteral("Folder 1")));
    EXPECT_EQ(QApplication::focusWidget(), Tree());
    PressKey(Qt::Key_Up);
    EXPECT_EQ(FMain->Vault().FocusedFolder(), FMain->Vault().Tree().Home());
}

// View > Scramble shows its state with a check mark, as "Show item list" does, at 100 % and 200 %:
// while both are checked their image columns look the same, and unchecked Scramble shows none.
// The toolbar button and the entry are one setting.
TEST_F(MainCommandsTest, ScrambleInTheViewMenuShowsACheckMark)
{
    Start();
    auto *view = FMain->findChild<QMenu *>(QStringLiteral("ViewMenu"));
    QAction *scramble = MenuEntry("ViewMenu", QStringLiteral("Scramble"));
    QAction *showList = MenuEntry("ViewMenu", QStringLiteral("Show item list"));
    ASSERT_TRUE(showList->isChecked());
    view->adjustSize();
    // The image column of an entry (its first 20 pixels, left of the caption), as a 200 % screen or a
    // 100 % one shows it.
    const auto column = [view](QAction *entry, qreal ratio) {
        const QRect row = view->actionGeometry(entry);
        const QRect part(row.left(), row.top(), 20, row.height());
        return bvtest::RenderedAt(*view, ratio)
            .copy(QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toRect());
    };
    for (const bool on : {true, false}) {
        Action("ScrambleButton")->setChecked(on);
        EXPECT_EQ(scramble->isChecked(), on);
        EXPECT_EQ(FMain->ItemList().Scramble(), on);
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(column(scramble, ratio) == column(showList, ratio), on) << "checked " << on << " at " << ratio;
    }
    scramble->trigger();
    EXPECT_TRUE(Action("ScrambleButton")->isChecked());
}

// A screen reader names what a sighted user reads: the search box by the text it shows while
// empty, the notes pane, and every button, also those that show only a picture (the chevron at a
// toolbar's end, the search box's list button, the column button of the list's header).
TEST_F(MainCommandsTest, EveryButtonAndTheTextPanesHaveAccessibleNames)
{
    Start();
    const auto name = [](QObject *object) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(FMain->SearchBox()), QStringLiteral("Search for text"));
    EXPECT_EQ(name(FMain->findChild<QPlainTextEdit *>(QStringLiteral("RzMemo1"))), QStringLiteral("Notes"));
    QList<QWidget *> buttons;
    for (QAbstractButton *button : FMain->findChildren<QAbstractButton *>())
        buttons << button;
    buttons << FMain->findChild<QWidget *>(QStringLiteral("ColButton"));
    int chevrons = 0;
    for (QWidget *button : buttons) {
        ASSERT_NE(button, nullptr);
        chevrons += button->objectName() == QStringLiteral("qt_toolbar_ext_button");
        EXPECT_FALSE(name(button).isEmpty())
            << button->objectName().toStdString() << " of " << button->parentWidget()->objectName().toStdString();
    }
    EXPECT_GE(chevrons, 5);
}
