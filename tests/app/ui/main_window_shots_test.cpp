/*
 * Builds a sample vault in a real main window, checks the folder and item counts shown for it, and
 * keeps pictures of the window and its menus. The log-in comes first, then the folder tree is made
 * through the navigator's commands, then the items are added, each to the folder that has the
 * focus at that moment. The counts are checked before the pictures, and the focus is then put back
 * on the folder to be shown.
 */
#include "app/core/folder_commands.h"
#include "app/core/item_type_table.h"
#include "app/core/tick_clock.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app_fixture.h"
#include "layout_check.h"
#include "main_window_driver.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTreeView>

using namespace bv;
using namespace bvtest;

namespace {

TItem NewItem(int32_t type, const char *description, const char *user, const char *password)
{
    // The braces clear the whole item, so fields not set here, the dates among them, start out as
    // zero or empty.
    TItem item{};
    item.Data.ItemType = type;
    item.Data.Description.assign(QByteArray(description));
    item.Data.FieldA.assign(QByteArray(user));
    item.Data.FieldB.assign(QByteArray(password));
    item.Notes = QByteArray("Kept in the vault since ") + description;
    return item;
}

// The window with a pop-up menu drawn where it is shown.
QPixmap WithPopup(QWidget *window, QWidget *popup)
{
    // grab() renders the window and its child widgets only. A pop-up is a window of its own, so it
    // is grabbed separately and drawn in; its pos() is in screen coordinates and has to be mapped
    // into the window's.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(window->mapFromGlobal(popup->pos()), popup->grab());
    return picture;
}

void SavePicture(const QPixmap &picture, const QString &name)
{
    // An unset variable reads as an empty string, and then nothing is written, so an ordinary run
    // leaves no files. mkpath also succeeds when the folder is already there.
    const QString dir = qEnvironmentVariable("BV_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        picture.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

class MainWindowShots : public AppFixture
{
};

} // namespace

// A vault with nested, marked and coloured folders and items of several types, as a person sees
// it; BV_SCREENSHOT_DIR keeps the pictures.
TEST_F(MainWindowShots, MainWindowShowsAVaultWithNestedMarkedAndColouredFolders)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    // Declared before the window, which goes on using it, so that it is destroyed after the
    // window.
    TManualTickClock clock{1'000'000};
    TMain main(clock);
    ASSERT_TRUE(ShowLoggedIn(main, QStringLiteral("ann"), QStringLiteral("pw")));
    // Comes after the log-in, which gives the window a size of its own.
    main.resize(900, 560);

    TNavigator &navigator = main.Navigator();
    TFolderCommands &commands = navigator.Commands();
    TVaultTree &tree = main.Vault().Tree();
    TFolderNode *folder1 = tree.Home()->Child(0);
    commands.RenameFolder(folder1, QStringLiteral("Personal"));
    TFolderNode *banking = commands.AddSubFolder(folder1);
    commands.RenameFolder(banking, QStringLiteral("Banking"));
    TFolderNode *web = commands.AddSubFolder(folder1);
    commands.RenameFolder(web, QStringLiteral("Websites"));
    // Unlike Banking and Websites, Work does not go under Personal, so neither it nor Office adds
    // to Personal's counts below.
    TFolderNode *work = commands.AddFolder(folder1);
    commands.RenameFolder(work, QStringLiteral("Work"));
    TFolderNode *office = commands.AddSubFolder(work);
    commands.RenameFolder(office, QStringLiteral("Office"));
    commands.SetFlagMarker(banking, 1);
    commands.SetFlagMarker(work, 4);
    commands.SetTextColor(web, 0x00A03000);
    commands.SetTextColor(office, 0x000000C0);
    commands.SetFolderIcon(work, 7);
    navigator.ExpandAll();

    // AddItem puts an item in the focused folder, so each FocusFolder has to come before the items
    // meant for it. Office and Websites get one item each, Banking the remaining five.
    navigator.FocusFolder(office);
    main.ItemList().AddItem(NewItem(itOfficeBusiness, "Payroll system", "ann.lee", "Q7v!p2x"));
    navigator.FocusFolder(web);
    main.ItemList().AddItem(NewItem(itWebsite, "Forum", "annl", "hunter22"));
    navigator.FocusFolder(banking);
    main.ItemList().AddItem(NewItem(itBanking, "Savings account", "44-1029-3", "Rb91#k"));
    TItem card = NewItem(itCreditCard, "Travel card", "4000 1234 5678 9010", "0912");
    card.Data.FieldD.assign(QByteArray("First Harbour Bank"));
    card.Data.FieldI.assign(QByteArray("Ann Lee"));
    card.Data.FieldE.assign(QByteArray("12 Quay Street, Portside"));
    card.Data.FieldF.assign(QByteArray("0800 555 0199"));
    card.Data.FieldG.assign(QByteArray("www.firstharbour.example"));
    card.Data.FieldH.assign(QByteArray("cards@firstharbour.example"));
    // Dates are whole days counted from 30 December 1899. The two here are 1154 days apart: 366
    // for 2024, 365 each for 2025 and 2026, and 58 into 2027.
    card.Data.DateAdded = 45292;  // 1 Jan 2024
    card.Data.ExpiryDate = 46446; // 28 Feb 2027
    main.ItemList().AddItem(card);
    main.ItemList().AddItem(NewItem(itAtmCashCard, "Cash card", "ann lee", "4471"));
    main.ItemList().AddItem(NewItem(itSoftware, "Photo editor licence", "ann@example.org", "KX-99-RT"));
    main.ItemList().AddItem(NewItem(itGeneral, "Door code", "", "2580#"));
    main.ItemList().FocusRow(1);
    main.SetModified();
    QApplication::processEvents();

    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("ItemCountPanel"))->text(), QStringLiteral("Items: 5"));
    // A folder's own ItemCount leaves out its sub folders: Personal holds no item itself.
    EXPECT_EQ(folder1->Data.ItemCount, 0);
    EXPECT_EQ(banking->Data.ItemCount, 5);
    navigator.FocusFolder(folder1);
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("FolderCountPanel"))->text(), QStringLiteral("Folders: 2"));
    // The panel, unlike ItemCount, takes in the sub folders: 0 in Personal, 5 in Banking and 1 in
    // Websites make 6.
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("ItemCountPanel"))->text(), QStringLiteral("Items: 6"));
    navigator.FocusFolder(banking);
    main.ItemList().FocusRow(1);
    QApplication::processEvents();
    SaveScreenshot(&main, QStringLiteral("main-window"));

    auto showMenu = [&](QMenu *menu, QPoint at, const QString &name) {
        // popup() returns at once, where exec() would wait for a choice, so the menu can be
        // grabbed while it is open. The point is given in the window's coordinates.
        menu->popup(main.mapToGlobal(at));
        QApplication::processEvents();
        SavePicture(WithPopup(&main, menu), name);
        menu->hide();
    };
    QMenu *edit = main.findChild<QMenu *>(QStringLiteral("EditMenu"));
    showMenu(edit, QPoint(40, main.menuBar()->height()), QStringLiteral("menu-edit"));
    QMenu *navigatorMenu = main.findChild<QMenu *>(QStringLiteral("NavigatorMenu"));
    showMenu(navigatorMenu, QPoint(200, main.menuBar()->height()), QStringLiteral("menu-navigator"));
    QMenu *go = main.findChild<QMenu *>(QStringLiteral("GoMenu"));
    showMenu(go, QPoint(160, main.menuBar()->height()), QStringLiteral("menu-go"));
    auto *vst = main.findChild<QTreeView *>(QStringLiteral("vst"));
    // The point is chosen inside the tree, so it is mapped to the window first, as showMenu
    // expects.
    showMenu(main.findChild<QMenu *>(QStringLiteral("NavigatorPopup")), vst->mapTo(&main, QPoint(60, 90)),
             QStringLiteral("popup-navigator"));
    showMenu(main.findChild<QMenu *>(QStringLiteral("ItemListPopup")), QPoint(420, 150),
             QStringLiteral("popup-item-list"));
}
