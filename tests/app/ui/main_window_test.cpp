#include "app/core/cipher_suite.h"
#include "app/core/file_bytes.h"
#include "app/core/file_password.h"
#include "app/core/killed_saves.h"
#include "app/core/settings_keys.h"
#include "app/core/tick_clock.h"
#include "app/core/vault_file.h"
#include "app/ui/error_report.h"
#include "app/ui/folder_clipboard.h"
#include "app/ui/hint_switch.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app_fixture.h"
#include "kit/kit_pixels.h"
#include "kit/qt_print.h"
#include "layout_check.h"
#include "main_window_driver.h"
#include "platform/app_message.h"
#include "support/injected_file_calls.h"
#include "widget_events.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace bv;
using namespace bvtest;

namespace {

class MainWindowTest : public AppFixture
{
protected:
    // The tips window of a new login is tested on its own.
    MainWindowTest() { FMain.OnShowTips = nullptr; }

    // Logs an existing user in through the login window.
    bool StartAs(const QString &name, const QString &password)
    {
        ModalScript script;
        script.Then([&](QWidget *login) { LogIn(login, name, password); });
        const bool started = FMain.FormShow();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
        return started;
    }

    // The folder names of the Navigator, one line per folder, indented by depth.
    QStringList NavigatorRows()
    {
        QStringList rows;
        auto *view = FMain.findChild<QTreeView *>(QStringLiteral("vst"));
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
            for (int r = 0; r < view->model()->rowCount(parent); ++r) {
                const QModelIndex index = view->model()->index(r, 0, parent);
                rows << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
                walk(index, depth + 1);
            }
        };
        walk({}, 0);
        return rows;
    }

    QString PanelText(const char *name) { return FMain.findChild<QLabel *>(QLatin1String(name))->text(); }

    TManualTickClock FClock{1'000'000};
    TMain FMain{FClock};
};

// A new user's first log-in, and the next one after Log Off, open a new vault in "Folder 1": selected
// and focused in the expanded tree, so that Ctrl+K adds an item at once.
TEST_F(MainWindowTest, NewUserLogsInToANewVaultReadyForAnItem)
{
    ModalScript script;
    NewUserAndLogIn(script, QStringLiteral("alice"), QStringLiteral("pw"));
    ASSERT_TRUE(FMain.FormShow());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(FMain.isVisible());
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / alice / untitled.bvf"));
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_FALSE(FMain.findChild<QAction *>(QStringLiteral("MMButton11"))->isEnabled());
    EXPECT_TRUE(FMessages.Shown().empty());

    auto *navigator = FMain.findChild<QTreeView *>(QStringLiteral("vst"));
    for (const char *session : {"first log-in", "after Log Off"}) {
        SCOPED_TRACE(session);
        FMain.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(NavigatorRows(), (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1")}));
        const QModelIndex home = navigator->model()->index(0, 0);
        const QModelIndex first = navigator->model()->index(0, 0, home);
        EXPECT_TRUE(navigator->isExpanded(home));
        EXPECT_EQ(navigator->currentIndex(), first);
        EXPECT_EQ(navigator->selectionModel()->selectedRows(), QModelIndexList{first});
        ASSERT_NE(FMain.Vault().FocusedFolder(), nullptr);
        EXPECT_EQ(FMain.Vault().FocusedFolder()->Data.Name.text(), QStringLiteral("Folder 1"));
        EXPECT_EQ(PanelText("FolderCountPanel"), QStringLiteral("Folders: 0"));
        EXPECT_EQ(PanelText("ItemCountPanel"), QStringLiteral("Items: 0"));
        EXPECT_EQ(FMain.findChild<QStackedWidget *>(QStringLiteral("ItemStack"))->currentWidget()->objectName(),
                  QStringLiteral("RzPanel3"));
        EXPECT_EQ(QApplication::focusWidget(), navigator);
        SaveScreenshot(&FMain, QStringLiteral("main_window"));

        ModalScript add;
        add.Then([](QWidget *form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Add New Item"));
            Find<QLineEdit>(form, "RzMultiEdit1")->setText(QStringLiteral("Front door"));
            Find<QPushButton>(form, "TeButton2")->click();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(add.Done());
        EXPECT_TRUE(add.Errors().isEmpty()) << add.Errors().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(ItemDescriptions(FMain), QStringList{QStringLiteral("Front door")});
        EXPECT_EQ(PanelText("ItemCountPanel"), QStringLiteral("Items: 1"));

        // Log Off without saving the item; the same user logs in again to a new vault.
        FMessages.Answer(platform::mrNo);
        ModalScript again;
        again.Then([](QWidget *login) { LogIn(login, QStringLiteral("alice"), QStringLiteral("pw")); });
        FMain.TBItem175Click();
        ASSERT_TRUE(again.Done());
        ASSERT_TRUE(FMain.isVisible());
    }
}

// The view switch on the logo toolbar shows its picture from the start: the window is seen behind
// the file password prompt of a log-in, before any layout is applied.
TEST_F(MainWindowTest, TheViewSwitchHasItsPictureBeforeTheFirstLayout)
{
    auto *viewSwitch = FMain.findChild<QAction *>(QStringLiteral("ViewButton"));
    ASSERT_NE(viewSwitch, nullptr);
    EXPECT_FALSE(viewSwitch->icon().isNull());
    EXPECT_EQ(viewSwitch->toolTip(), QStringLiteral("Switch to Vertical Small View"));
}

TEST_F(MainWindowTest, ClosingTheLoginWindowEndsTheProgram)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    int closed = 0;
    QObject::connect(&FMain, &TMain::Closed, [&] { ++closed; });
    ModalScript script;
    script.Then([](QWidget *login) { Find<QPushButton>(login, "CancelButton")->click(); });
    EXPECT_FALSE(FMain.FormShow());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(FMain.isVisible());
    // The theme colour is written back and the clipboard emptied (the defaults) all the same.
    EXPECT_TRUE(Registry().ValueExists(AppSettingsKey(), QStringLiteral("NoltBaseThemeColor")));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// With "Clear clipboard on exit" off, closing leaves the clipboard as it is (with it on, the
// clipboard is emptied: see the login window's close above).
TEST_F(MainWindowTest, TheClipboardIsKeptAtExitWhenNotSet)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("ClearClipBoardOnExit"), false);
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    PutFolderDataOnClipboard(QByteArray("folders"));
    EXPECT_TRUE(FMain.close());
    EXPECT_EQ(FolderDataOnClipboard(), QByteArray("folders"));
    QGuiApplication::clipboard()->clear();
}

TEST_F(MainWindowTest, CloseQueryAnswersAndSettingsWritten)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    int closed = 0;
    QObject::connect(&FMain, &TMain::Closed, [&] { ++closed; });
    FMain.SetModified();

    FMessages.Answer(platform::mrCancel);
    EXPECT_FALSE(FMain.close());
    EXPECT_TRUE(FMain.isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Registry().ValueExists(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("OpenLastFile")));

    FMessages.Answer(platform::mrNo);
    EXPECT_TRUE(FMain.close());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("Do you want to save changes to untitled.bvf"));
    EXPECT_TRUE(Registry().ValueExists(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("OpenLastFile")));
}

TEST_F(MainWindowTest, SessionEndAsksButCancelStopsIt)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    EXPECT_TRUE(FMain.SessionEnding()); // nothing modified: no question
    FMain.SetModified();
    FMessages.Answer(platform::mrCancel);
    EXPECT_FALSE(FMain.SessionEnding());
    FMessages.Answer(platform::mrNo);
    EXPECT_TRUE(FMain.SessionEnding());
    // Answered once: the close that follows does not ask again.
    const size_t asked = FMessages.Shown().size();
    EXPECT_TRUE(FMain.close());
    EXPECT_EQ(FMessages.Shown().size(), asked);
}

// A shutdown called off after its question leaves the window asking again for later changes.
TEST_F(MainWindowTest, ChangesAfterACalledOffSessionEndAreAskedForAtClose)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    for (bool modifiedBefore : {false, true}) {
        if (modifiedBefore) {
            FMain.SetModified();
            FMessages.Answer(platform::mrNo);
        }
        ASSERT_TRUE(FMain.SessionEnding());
        FMain.SetModified();
        const size_t asked = FMessages.Shown().size();
        FMessages.Answer(platform::mrCancel);
        EXPECT_FALSE(FMain.close()) << modifiedBefore;
        EXPECT_EQ(FMessages.Shown().size(), asked + 1);
        EXPECT_TRUE(FMain.isVisible());
    }
}

TEST_F(MainWindowTest, LogOffRecordsTheTimeAndShowsTheLoginAgain)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    AddUser(QStringLiteral("ann"), QStringLiteral("pw2"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("ann")), QStringLiteral("ShowAppTipsOnStartup"), false);
    Registry().WriteBool(UserSettingsKey(QStringLiteral("ann")), QStringLiteral("showhints"), false);
    EXPECT_TRUE(ShowHints());

    bool mainHidden = false;
    ModalScript script;
    script.Then([&](QWidget *login) {
        mainHidden = !FMain.isVisible();
        LogIn(login, QStringLiteral("ann"), QStringLiteral("pw2"));
    });
    FMain.TBItem175Click();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(FMain.isVisible());
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / ann / untitled.bvf"));
    EXPECT_FALSE(FMain.Settings().ShowAppTipsOnStartup);
    EXPECT_FALSE(ShowHints());
    SetShowHints(true);
    EXPECT_GT(LoadUsers(UsersFilePath()).Users[0].LastLogoff, 40000.0);
    EXPECT_EQ(LoadUsers(UsersFilePath()).Users[1].LastLogoff, 0.0);
    EXPECT_TRUE(Registry().KeyExists(UserSettingsKey(QStringLiteral("bob"))));
}

TEST_F(MainWindowTest, LogOffCancelledAtTheSaveQuestionChangesNothing)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    FMain.SetModified();
    FMessages.Answer(platform::mrCancel);
    FMain.TBItem175Click();
    EXPECT_TRUE(FMain.isVisible());
    EXPECT_EQ(FMain.Session().FUserName, QStringLiteral("bob"));
    EXPECT_TRUE(FMain.Session().FModified);
    EXPECT_EQ(LoadUsers(UsersFilePath()).Users[0].LastLogoff, 0.0);
}

// The "Theme" button has no command of its own: a click on its main part opens the colour menu,
// as one on its arrow does.
TEST_F(MainWindowTest, ThemeButtonOpensTheColourMenuFromEitherPart)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    auto *toolbar = FMain.findChild<QToolBar *>(QStringLiteral("TBToolbar3"));
    auto *menu = FMain.findChild<QMenu *>(QStringLiteral("ThemeMenu"));
    auto *button = qobject_cast<QToolButton *>(
        toolbar->widgetForAction(FMain.findChild<QAction *>(QStringLiteral("ThemeButton"))));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const int middle = button->height() / 2;
    for (const QPoint at :
         {QPoint(4, middle), QPoint(button->width() / 2, middle), QPoint(button->width() - 3, middle)}) {
        SCOPED_TRACE(at.x());
        bool looked = false;
        bool shown = false;
        // Closes the menu also when it runs a loop of its own.
        QTimer::singleShot(100, [&] {
            shown = menu->isVisible();
            menu->hide();
            looked = true;
        });
        ClickAt(button, at);
        QElapsedTimer clock;
        clock.start();
        while (!looked && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(shown);
    }
}

// The toolbar buttons of a window that none of them reach beyond, or the toolbars' overflow
// buttons that are shown, one per line.
std::string HiddenToolbarButtons(QWidget *window)
{
    QStringList hidden;
    for (QToolBar *toolbar : window->findChildren<QToolBar *>()) {
        if (!toolbar->isVisibleTo(window))
            continue;
        for (QToolButton *overflow : toolbar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            if (overflow->isVisible())
                hidden << toolbar->objectName() + QStringLiteral(" has its overflow button shown");
        for (QAction *action : toolbar->actions()) {
            QWidget *button = toolbar->widgetForAction(action);
            if (!action->isVisible() || action->isSeparator() || !button)
                continue;
            if (!button->isVisible() || !toolbar->rect().contains(button->geometry()))
                hidden << toolbar->objectName() + QLatin1Char('/') + action->text() + QStringLiteral(" is hidden");
            else if (auto *tool = qobject_cast<QToolButton *>(button);
                     tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !action->text().isEmpty() &&
                     tool->width() < tool->sizeHint().width())
                hidden << toolbar->objectName() + QLatin1Char('/') + action->text() + QStringLiteral(" is cut");
        }
    }
    return hidden.join(QLatin1Char('\n')).toStdString();
}

// A new user's window at its default size shows every toolbar button whole.
TEST_F(MainWindowTest, EveryToolbarButtonShowsAtTheDefaultSize)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    QApplication::processEvents();
    EXPECT_EQ(FMain.size(), QSize(892, 566));
    EXPECT_EQ(HiddenToolbarButtons(&FMain), "");
    EXPECT_EQ(FMain.findChild<QAction *>(QStringLiteral("FindFirstButton"))->toolTip(),
              QStringLiteral("Find First Match"));
    SaveScreenshot(&FMain, QStringLiteral("main_window_default_size"));
}

// The docks that hold the navigator, item and search toolbars are set off from what lies above and
// below them by the theme's bound lines: a shadow line along the top, a light one along the bottom.
TEST_F(MainWindowTest, ToolbarDocksDrawTheirBoundLines)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    auto *navigator = FMain.findChild<QTreeView *>(QStringLiteral("vst"));
    navigator->setCurrentIndex(navigator->model()->index(0, 0, navigator->model()->index(0, 0)));
    const QImage shot = kit_test::GrabImage(&FMain);
    for (const char *name : {"TBXDock5", "TBXDock6", "TBXDock8"}) {
        SCOPED_TRACE(name);
        auto *dock = FMain.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        const QRect r(dock->mapTo(&FMain, QPoint(0, 0)), dock->size());
        for (const int x : {r.left() + 1, r.center().x(), r.right() - 2}) {
            EXPECT_EQ(kit_test::PixelAt(shot, x, r.top()), kit_test::Rgb(kit::kcBtnShadow)) << x;
            EXPECT_EQ(kit_test::PixelAt(shot, x, r.bottom()), kit_test::Rgb(kit::kcBtnHighlight)) << x;
        }
    }
}

// Every picture of the main toolbar fills the toolbar's icon size at 100 % and 200 %, so that no
// button shows a smaller picture with its caption higher than the others'.
TEST_F(MainWindowTest, MainToolbarPicturesAllHaveTheToolbarsSize)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    auto *toolbar = FMain.findChild<QToolBar *>(QStringLiteral("TBToolbar3"));
    ASSERT_NE(toolbar, nullptr);
    const QSize side = toolbar->iconSize();
    for (QAction *action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(action->icon().pixmap(side, ratio).deviceIndependentSize().toSize(), side) << ratio;
    }
}

// The small view (F8) of a new user, at its default size and at its smallest, shows at least five
// rows of items, notes and details of at least four rows, and its toolbars whole.
TEST_F(MainWindowTest, SmallViewShowsItemRowsAndWholeToolbars)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    for (int i = 0; i < 8; ++i) {
        TItem item{};
        item.Data.Description.assign(QByteArray("Item ") + QByteArray::number(i));
        FMain.ItemList().AddItem(item);
    }
    FMain.ViewButtonClick();
    ASSERT_EQ(FMain.ViewTag(), 1);
    auto *list = FMain.findChild<QTreeView *>(QStringLiteral("vdt"));
    ASSERT_NE(list, nullptr);
    for (bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "smallest" : "default size");
        if (smallest)
            FMain.resize(FMain.minimumSize());
        QApplication::processEvents();
        const int rowHeight = list->sizeHintForRow(0);
        ASSERT_GT(rowHeight, 0);
        EXPECT_GE(list->viewport()->height() / rowHeight, 5) << list->viewport()->height() << " / " << rowHeight;
        for (const char *name : {"vdtFields", "RzMemo1"}) {
            auto *pane = FMain.findChild<QAbstractScrollArea *>(QLatin1String(name));
            ASSERT_NE(pane, nullptr) << name;
            EXPECT_GE(pane->viewport()->height(), 4 * rowHeight) << name;
        }
        EXPECT_EQ(HiddenToolbarButtons(&FMain), "");
        SaveScreenshot(&FMain, smallest ? QStringLiteral("small_view_smallest") : QStringLiteral("small_view"));
    }
}

TEST_F(MainWindowTest, SecondCopyBringsTheWindowToTheFront)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    FMain.showMinimized();
    platform::PostAppMessage(&FMain, platform::WM_ALREADYRUNNING);
    QApplication::processEvents();
    ASSERT_FALSE(FMessages.Shown().empty());
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("Brimvane is already running."));
    EXPECT_EQ(FMessages.Shown().back().Kind, platform::mkInformation);
    EXPECT_FALSE(FMain.isMinimized());
}

TEST_F(MainWindowTest, ViewLayoutsKeepTheirOwnMetrics)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("AllowFullResizing"), true);
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    auto *views = FMain.findChild<QStackedWidget *>();
    auto *navigator = FMain.findChild<QWidget *>(QStringLiteral("RzPanel1"));
    auto *viewItem = FMain.findChild<QAction *>(QStringLiteral("ViewMenuItem"));
    EXPECT_EQ(views->currentWidget()->objectName(), QStringLiteral("Splitter1"));
    EXPECT_EQ(FMain.size(), QSize(892, 566));
    EXPECT_EQ(navigator->width(), 224);
    EXPECT_EQ(viewItem->text(), QStringLiteral("Switch to Vertical Small View"));

    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.ViewTag(), 1);
    EXPECT_EQ(views->currentWidget()->objectName(), QStringLiteral("Splitter2"));
    EXPECT_EQ(FMain.size(), QSize(SmallViewMinimumWidth, SmallViewMinimumHeight));
    EXPECT_EQ(navigator->height(), SmallViewMinimumHeight / 3);
    EXPECT_EQ(viewItem->text(), QStringLiteral("Switch to Horizontal Normal View"));
    SaveScreenshot(&FMain, QStringLiteral("main_window_small_view"));

    FMain.resize(700, 500);
    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.size(), QSize(892, 566));
    EXPECT_EQ(FMain.Settings().LastVClientWidth, 700);
    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.size(), QSize(700, 500));
}

// A window stored on a larger desktop, or on a screen that is gone, opens wholly on the screen
// at hand; a stored place that lies on the screen is kept, and so is a size that fits.
TEST_F(MainWindowTest, TheWindowOpensWhollyOnItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *what;
        QRect stored; // LastHX, LastHY, LastHClientWidth, LastHClientHeight
        bool keepsPlace;
        bool keepsSize;
    } cases[] = {
        {"fits", QRect(area.left() + 30, area.top() + 20, 700, 500), true, true},
        {"on a screen that is gone", QRect(area.right() + 2000, area.bottom() + 1000, 700, 500), false, true},
        {"larger than the screen", QRect(area.left() + 50, area.top() + 40, area.width() + 900, area.height() + 700),
         false, false},
    };
    // One user per case, each with the window's place stored; the next one logs in after a Log Off.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        const QString user = QStringLiteral("user%1").arg(i);
        AddUser(user, QStringLiteral("pw"));
        const QString key = UserSettingsKey(user);
        Registry().WriteInteger(key, QStringLiteral("LastHX"), c.stored.x());
        Registry().WriteInteger(key, QStringLiteral("LastHY"), c.stored.y());
        Registry().WriteInteger(key, QStringLiteral("LastHClientWidth"), c.stored.width());
        Registry().WriteInteger(key, QStringLiteral("LastHClientHeight"), c.stored.height());
        if (i == 0) {
            ASSERT_TRUE(StartAs(user, QStringLiteral("pw")));
        } else {
            ModalScript script;
            script.Then([&](QWidget *login) { LogIn(login, user, QStringLiteral("pw")); });
            FMain.TBItem175Click();
            ASSERT_TRUE(script.Done());
        }
        QApplication::processEvents();
        const QRect frame = FMain.frameGeometry();
        EXPECT_EQ(frame.intersected(area), frame); // wholly inside
        if (c.keepsPlace) {
            EXPECT_EQ(frame.topLeft(), c.stored.topLeft());
        }
        if (c.keepsSize) {
            EXPECT_EQ(FMain.size(), c.stored.size());
        } else {
            EXPECT_EQ(frame, area);
        }
    }
}

// Switching to the small view, whose stored place reaches past the screen's edge, keeps the
// window on the screen.
TEST_F(MainWindowTest, TheSmallViewOpensWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    const QString key = UserSettingsKey(QStringLiteral("bob"));
    Registry().WriteInteger(key, QStringLiteral("LastVX"), area.right() - 100);
    Registry().WriteInteger(key, QStringLiteral("LastVY"), area.bottom() - 100);
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    FMain.ViewButtonClick();
    ASSERT_EQ(FMain.ViewTag(), 1);
    QApplication::processEvents();
    EXPECT_EQ(FMain.frameGeometry().intersected(area), FMain.frameGeometry()); // wholly inside
    EXPECT_EQ(FMain.size(), QSize(SmallViewMinimumWidth, SmallViewMinimumHeight));
}

} // namespace

namespace {

class SessionGuardTest : public MainWindowTest
{
protected:
    // Logs bob in with the restore guard on and gives the vault the file password "pw".
    void StartWithFilePassword()
    {
        AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
        const QString key = UserSettingsKey(QStringLiteral("bob"));
        Registry().WriteBool(key, QStringLiteral("UseMinimizedExpiration"), true);
        Registry().WriteInteger(key, QStringLiteral("MinimizedExpirationMS"), 6000);
        ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
        ModalScript script;
        script.Then([](QWidget *form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Change File Password"));
            EXPECT_FALSE(Find<QLineEdit>(form, "Edit2")->isEnabled()); // no old password yet
            Find<QLineEdit>(form, "ValueEdit")->setText(QStringLiteral("pw"));
            Find<QLineEdit>(form, "Edit1")->setText(QStringLiteral("pw"));
            SaveScreenshot(form, QStringLiteral("change_password_form"));
            Find<QPushButton>(form, "OkButton")->click();
        });
        FMain.TBItem70Click();
        ASSERT_TRUE(script.Done());
        ASSERT_FALSE(FMain.Session().FFilePassword.isEmpty());
    }

    // Restores the minimised window and answers the password prompt, if one comes.
    void Restore(const char *password, bool *asked)
    {
        ModalScript script;
        script.Then([&](QWidget *prompt) {
            *asked = true;
            EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Brimvane - Enter the File Password"));
            SaveScreenshot(prompt, QStringLiteral("password_prompt"));
            Find<QLineEdit>(prompt, "ValueEdit")->setText(QLatin1String(password));
            Find<QPushButton>(prompt, "OkButton")->click();
        });
        FMain.showNormal();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

TEST_F(SessionGuardTest, RestoreAfterTheExpiryAsksForTheFilePassword)
{
    StartWithFilePassword();
    bool asked = false;

    FMain.showMinimized();
    FClock.Advance(6000);
    Restore("pw", &asked);
    EXPECT_FALSE(asked); // not longer than the expiry
    EXPECT_FALSE(FMain.isMinimized());

    FMain.showMinimized();
    FClock.Advance(6001);
    Restore("wrong", &asked);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(FMain.isMinimized());
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("The password you entered was incorrect."));

    // Being shown the prompt does not start the time again: the next restore asks too.
    asked = false;
    Restore("pw", &asked);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(FMain.isMinimized());
}

} // namespace

namespace {

class VaultRoundTripTest : public MainWindowTest
{
protected:
    // Answers the change-password dialog with a new password.
    static void SetPassword(QWidget *form, const char *password)
    {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Change File Password"));
        Find<QLineEdit>(form, "ValueEdit")->setText(QLatin1String(password));
        Find<QLineEdit>(form, "Edit1")->setText(QLatin1String(password));
        Find<QPushButton>(form, "OkButton")->click();
    }
    static void TypePassword(QWidget *prompt, const char *password)
    {
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Brimvane - Enter File Password"));
        Find<QLineEdit>(prompt, "ValueEdit")->setText(QLatin1String(password));
        Find<QPushButton>(prompt, "OkButton")->click();
    }

    void AddFolder2()
    {
        FMain.Navigator().ReplaceFolders(
            [&] { FMain.Vault().Tree().NewFolder(FMain.Vault().Tree().Home(), "Folder 2"); });
        FMain.SetModified();
    }

    // Saves the vault of a fresh login as <user folder>/vault.bvf with the file password "filepw".
    QString SaveNewVault()
    {
        const QString fileName = Data(QStringLiteral("bob/vault.bvf"));
        FDialogs->AnswerSaveFile(fileName);
        ModalScript script;
        script.Then([](QWidget *form) { SetPassword(form, "filepw"); });
        FMain.TBItem74Click();
        EXPECT_TRUE(script.Done());
        return fileName;
    }
};

// "SaveFileOnMinimize": minimising saves a modified vault that has a file; an untitled vault
// waits (no dialog comes up on a minimised window), and without the setting nothing is saved.
TEST_F(VaultRoundTripTest, MinimisingSavesAModifiedNamedVaultWhenSet)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("SaveFileOnMinimize"), true);
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    auto minimiseAndRestore = [this] {
        FMain.showMinimized();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        FMain.showNormal();
        QApplication::processEvents();
    };

    AddFolder2();
    minimiseAndRestore();
    EXPECT_TRUE(FMain.Session().FModified); // untitled
    EXPECT_TRUE(FDialogs->Calls().empty());

    const QString fileName = SaveNewVault();
    ASSERT_FALSE(FMain.Session().FModified);
    auto contents = [&] {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = contents();
    FMain.Navigator().ReplaceFolders([&] { FMain.Vault().Tree().NewFolder(FMain.Vault().Tree().Home(), "Folder 3"); });
    FMain.SetModified();
    minimiseAndRestore();
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_NE(contents(), saved);

    FMain.Settings().SaveFileOnMinimize = false;
    FMain.SetModified();
    minimiseAndRestore();
    EXPECT_TRUE(FMain.Session().FModified);
}

// The first save asks for a file password: OK with none says why and keeps the dialog, and the
// save goes on once a password is typed.
TEST_F(VaultRoundTripTest, AFirstSaveWithAnEmptyFilePasswordSaysWhyAndKeepsTheDialog)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    const QString fileName = Data(QStringLiteral("bob/vault.bvf"));
    FDialogs->AnswerSaveFile(fileName);
    const size_t before = FMessages.Shown().size();
    ModalScript script;
    script.Then([&](QWidget *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Change File Password"));
        Find<QPushButton>(form, "OkButton")->click();
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(FMessages.Shown().size(), before + 1);
        EXPECT_EQ(FMessages.Shown().back().Kind, platform::mkError);
        EXPECT_EQ(FMessages.Shown().back().Text,
                  QStringLiteral("A password file is saved only with a file password. Enter the new password in both "
                                 "boxes."));
        EXPECT_TRUE(FDialogs->Calls().empty());
        SetPassword(form, "filepw");
    });
    FMain.TBItem74Click();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(QFileInfo::exists(fileName));
    EXPECT_EQ(FMain.Session().FFileName, fileName);

    // Removing the password of a named file stays possible.
    ModalScript remove;
    remove.Then([](QWidget *form) {
        Find<QLineEdit>(form, "Edit2")->setText(QStringLiteral("filepw"));
        Find<QPushButton>(form, "OkButton")->click();
    });
    FMain.TBItem70Click();
    EXPECT_TRUE(remove.Done());
    EXPECT_TRUE(FMain.Session().FFilePassword.isEmpty());
    EXPECT_EQ(FMessages.Shown().size(), before + 1);
}

TEST_F(VaultRoundTripTest, NewUserSavesLogsOffAndFindsTheFileAgain)
{
    ModalScript script;
    NewUserAndLogIn(script, QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(FMain.FormShow());
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(NavigatorRows(), (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1")}));

    // Something to recognise the file by.
    AddFolder2();

    const QString fileName = SaveNewVault();
    ASSERT_TRUE(QFileInfo::exists(fileName));
    ASSERT_EQ(FDialogs->Calls().size(), 1u);
    const platform::DialogCall &dialog = FDialogs->Calls()[0];
    EXPECT_EQ(dialog.Kind, platform::DialogKind::SaveFile);
    EXPECT_EQ(dialog.DefaultSuffix, QStringLiteral("bvf"));
    EXPECT_EQ(dialog.Filter, QStringLiteral("Brimvane files (*.bvf)"));
    EXPECT_EQ(QDir(dialog.Dir).canonicalPath(), QDir(Data(QStringLiteral("bob"))).canonicalPath());
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / bob / vault.bvf"));
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_EQ(FMain.Settings().RecentFiles, QStringList{fileName});

    // Log off and on again: the last file opens, after its password.
    ModalScript again;
    again.Then([](QWidget *login) { LogIn(login, QStringLiteral("bob"), QStringLiteral("pw")); })
        .Then([](QWidget *prompt) { TypePassword(prompt, "filepw"); });
    FMain.TBItem175Click();
    EXPECT_TRUE(again.Done());
    EXPECT_TRUE(again.Errors().isEmpty()) << again.Errors().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / bob / vault.bvf"));
    EXPECT_EQ(FMain.Session().FFileName, fileName);
    EXPECT_FALSE(FMain.Session().FFilePassword.isEmpty());
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_EQ(NavigatorRows(),
              (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1"), QStringLiteral("  Folder 2")}));
    // The file keeps the folder that had the focus: "Folder 1", where a new vault starts.
    ASSERT_NE(FMain.Vault().FocusedFolder(), nullptr);
    EXPECT_EQ(FMain.Vault().FocusedFolder()->Data.Name.text(), QStringLiteral("Folder 1"));
    EXPECT_TRUE(FMessages.Shown().empty());
    SaveScreenshot(&FMain, QStringLiteral("main_window_reopened"));
}

// A wrong file password at log-in asks again, naming the file (its whole path in the tool tip), as
// often as it is wrong; the right one opens the file, and Cancel goes on with an untitled vault.
TEST_F(VaultRoundTripTest, AWrongFilePasswordAtLogInAsksAgain)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    AddFolder2();
    const QString fileName = SaveNewVault();
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("OpenLastFile"), true);

    for (bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "cancelled" : "typed right at the third try");
        const size_t before = FMessages.Shown().size();
        QStringList named;
        auto fileShown = [&](QWidget *prompt) {
            const auto *label = prompt->findChild<QLabel *>(QStringLiteral("FileLabel"));
            named << (label && label->isVisibleTo(prompt) && label->text().startsWith(QStringLiteral("File: ")) &&
                              label->text().endsWith(QStringLiteral("vault.bvf"))
                          ? label->toolTip()
                          : QString());
        };
        auto wrong = [&](QWidget *prompt) {
            fileShown(prompt);
            SaveScreenshot(prompt, QStringLiteral("password_prompt_naming_the_file"));
            TypePassword(prompt, "wrong");
        };
        ModalScript script;
        script.Then([](QWidget *login) { LogIn(login, QStringLiteral("bob"), QStringLiteral("pw")); })
            .Then(wrong)
            .Then(wrong)
            .Then([&](QWidget *prompt) {
                fileShown(prompt);
                if (giveUp)
                    Find<QPushButton>(prompt, "CancelButton")->click();
                else
                    TypePassword(prompt, "filepw");
            });
        FMain.TBItem175Click();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(named, QStringList(3, QDir::toNativeSeparators(fileName)));
        ASSERT_EQ(FMessages.Shown().size(), before + 2);
        EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("The password you entered was incorrect."));
        EXPECT_EQ(FMain.Session().FUserName, QStringLiteral("bob"));
        if (giveUp) {
            EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / bob / untitled.bvf"));
            EXPECT_EQ(NavigatorRows(), (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1")}));
        } else {
            EXPECT_EQ(FMain.Session().FFileName, fileName);
            EXPECT_EQ(NavigatorRows(), (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1"),
                                                    QStringLiteral("  Folder 2")}));
        }
    }
}

// A log-in that opens the last vault removes what killed saves of it left beside it: here saves of
// a large vault, killed at random moments in a child process on a file system without unnamed
// files, where a killed save nearly always leaves its new file. The folder then holds what it held
// before, the vault and its backup, all owner-only, and the vault is open.
TEST_F(VaultRoundTripTest, LogInRemovesWhatKilledSavesLeftBesideTheVault)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    AddFolder2();
    const QString fileName = SaveNewVault();
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("OpenLastFile"), true);
    const QString folder = QFileInfo(fileName).absolutePath();
    QStringList kept = FolderListing(folder) << QStringLiteral("vault.bak");
    kept.sort();

    TVaultTree large;
    BuildLargeVault(large, 30);
    const TKilledSaves killed = KillSavesAtRandomMoments(
        [&] { SaveVaultFile(large, fileName, ScrambleText("filepw"), DefaultCipherId, true, -1); }, 6, 75, false,
        folder, kept);
    int leftBehind = 0;
    for (const QStringList &left : killed.LeftBehind)
        leftBehind += left.isEmpty() ? 0 : 1;
    EXPECT_GT(leftBehind, 0) << "a save took " << killed.SaveTime.count() << " us";
    EXPECT_EQ(killed.Failed, 0);

    ModalScript script;
    script.Then([](QWidget *login) { LogIn(login, QStringLiteral("bob"), QStringLiteral("pw")); })
        .Then([](QWidget *prompt) { TypePassword(prompt, "filepw"); });
    FMain.TBItem175Click();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(FMain.Session().FFileName, fileName);
    EXPECT_EQ(NavigatorRows().size(), 31);
    EXPECT_EQ(FolderListing(folder), kept);
    EXPECT_EQ(ModeOf(fileName), 0600u);
    EXPECT_EQ(ModeOf(Data(QStringLiteral("bob/vault.bak"))), 0600u);
}

// A users file that cannot be written at log off (the disk is full) does not keep the person in
// the session: the error box says what was not recorded and why, the log off goes on to the login
// window, and the users file stays as it was.
TEST_F(VaultRoundTripTest, LogOffGoesOnWhenTheUsersFileCannotBeSaved)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    const QByteArray users = ReadFile(UsersFilePath());
    const size_t shown = FMessages.Shown().size();

    ModalScript script;
    script.Then([](QWidget *login) { Find<QPushButton>(login, "CancelButton")->click(); });
    {
        const ScopedInjectedFileCalls fullDisk(0);
        FMain.TBItem175Click();
    }
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(FMessages.Shown().size(), shown + 1);
    const platform::MessageRequest &box = FMessages.Shown().back();
    EXPECT_EQ(box.Kind, platform::mkError);
    EXPECT_TRUE(box.Text.startsWith(QStringLiteral("The time of this log off could not be recorded")))
        << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(UsersFilePath())) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QStringLiteral("No space left on device"))) << box.Text.toStdString();
    EXPECT_TRUE(FMain.Session().FUserName.isEmpty());
    EXPECT_FALSE(FMain.isVisible());
    EXPECT_EQ(ReadFile(UsersFilePath()), users);
}

// A vault whose file its owner made read-only is not replaced: Save says that the file is
// read-only and leaves it and the modified vault as they were; Save as puts the vault in a new file.
TEST_F(VaultRoundTripTest, AReadOnlyVaultFileIsRefusedAndSaveAsStillWorks)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    const QString fileName = SaveNewVault();
    ASSERT_TRUE(QFile::setPermissions(fileName, QFile::ReadOwner));
    const QByteArray saved = ReadFile(fileName);
    AddFolder2();
    const size_t shown = FMessages.Shown().size();

    FMain.findChild<QAction *>(QStringLiteral("MMButton11"))->trigger();
    ASSERT_EQ(FMessages.Shown().size(), shown + 1);
    const platform::MessageRequest &box = FMessages.Shown().back();
    EXPECT_EQ(box.Kind, platform::mkError);
    EXPECT_TRUE(box.Text.contains(fileName)) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QStringLiteral("read-only"))) << box.Text.toStdString();
    EXPECT_EQ(ReadFile(fileName), saved);
    EXPECT_EQ(ModeOf(fileName), 0400u);
    EXPECT_TRUE(FMain.Session().FModified);

    const QString copy = Data(QStringLiteral("bob/copy.bvf"));
    FDialogs->AnswerSaveFile(copy);
    FMain.TBItem74Click();
    EXPECT_EQ(FMain.Session().FFileName, copy);
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_GT(ReadFile(copy).size(), saved.size()); // with "Folder 2"
    EXPECT_EQ(ReadFile(fileName), saved);
}

// A file that is not a password file (another program's, empty, or one whose key check fails) is
// refused by the loader without a word; File > Open and the recent-files list tell the user, and
// the open vault stays as it was.
TEST_F(VaultRoundTripTest, OpeningAFileThatIsNotAPasswordFileSaysSo)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    const QString vault = SaveNewVault();
    QFile saved(vault);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();
    saved.close();
    QByteArray keyCheckFails = good;
    keyCheckFails[160] = char(keyCheckFails[160] ^ 0x5A);

    const struct
    {
        const char *name;
        QByteArray bytes;
        bool asksPassword; // the file password is asked before the key check
    } files[] = {
        {"notes.txt", QByteArray("Shopping list\nbread\nmilk\n").repeated(20), false},
        {"empty.bvf", QByteArray(), false},
        {"keycheck.bvf", keyCheckFails, true},
    };
    for (const auto &f : files) {
        for (bool recent : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (recent ? " from the recent files" : " from File > Open"));
            const QString fileName = Data(QStringLiteral("bob/") + QLatin1String(f.name));
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.bytes);
            file.close();
            const size_t before = FMessages.Shown().size();
            ModalScript prompt;
            if (f.asksPassword)
                prompt.Then([](QWidget *form) { TypePassword(form, "filepw"); });
            if (recent) {
                FMain.TBMRUList1Click(fileName);
            } else {
                FDialogs->AnswerOpenFile(fileName);
                FMain.TBItem73Click();
            }
            EXPECT_TRUE(prompt.Done());
            ASSERT_EQ(FMessages.Shown().size(), before + 1);
            EXPECT_EQ(FMessages.Shown().back().Kind, platform::mkInformation);
            EXPECT_EQ(FMessages.Shown().back().Text,
                      QStringLiteral("The file \"%1\" is not a Brimvane password file, so it was not opened.")
                          .arg(QLatin1String(f.name)));
            EXPECT_EQ(FMain.Session().FFileName, vault);
            EXPECT_FALSE(FMain.Session().FModified);
            EXPECT_EQ(FMain.Settings().RecentFiles, QStringList{vault});
        }
    }

    // The file the user meant still opens without a word.
    const size_t before = FMessages.Shown().size();
    FDialogs->AnswerOpenFile(vault);
    ModalScript script;
    script.Then([](QWidget *prompt) { TypePassword(prompt, "filepw"); });
    FMain.TBItem73Click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(FMessages.Shown().size(), before);
    EXPECT_EQ(FMain.Session().FFileName, vault);
}

TEST_F(VaultRoundTripTest, CancelledPasswordAtStartUpGivesANewVault)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    const QString fileName = SaveNewVault();
    AddFolder2();

    // Open refused: the open vault stays modified under its name.
    FDialogs->AnswerOpenFile(fileName);
    FMessages.Answer(platform::mrNo);
    ModalScript cancel;
    cancel.Then([](QWidget *prompt) { Find<QPushButton>(prompt, "CancelButton")->click(); });
    FMain.TBItem73Click();
    EXPECT_TRUE(cancel.Done());
    EXPECT_TRUE(FMain.Session().FModified);
    EXPECT_EQ(FMain.Session().FFileName, fileName);

    // Log off without saving; at the next login the password prompt is cancelled.
    FMessages.Answer(platform::mrNo);
    ModalScript again;
    again.Then([](QWidget *login) { LogIn(login, QStringLiteral("bob"), QStringLiteral("pw")); })
        .Then([](QWidget *prompt) { Find<QPushButton>(prompt, "CancelButton")->click(); });
    FMain.TBItem175Click();
    EXPECT_TRUE(again.Done());
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / bob / untitled.bvf"));
    EXPECT_FALSE(FMain.Session().FModified);
}

TEST_F(VaultRoundTripTest, AutosaveWaitsWhileADialogIsOpen)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("bob")), QStringLiteral("EnableAutoSave"), true);
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    SaveNewVault();
    FMain.SetModified();

    // While the password dialog is open no tick saves.
    bool savedMeanwhile = true;
    ModalScript script;
    script.Then([&](QWidget *form) {
        FMain.Timer1Timer();
        savedMeanwhile = !FMain.Session().FModified;
        Find<QPushButton>(form, "CancelButton")->click();
    });
    FMain.TBItem70Click();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(savedMeanwhile);

    // The first tick afterwards saves (the first autosave of a run comes at once).
    FMain.Timer1Timer();
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_TRUE(PanelText("AutoSavePanel").isEmpty());

    // The next one waits its five minutes, counting down in the last.
    FMain.SetModified();
    FClock.Advance(241'000);
    FMain.Timer1Timer();
    EXPECT_EQ(PanelText("AutoSavePanel"), QStringLiteral(" AutoSaving in 59 seconds"));
    EXPECT_TRUE(FMain.Session().FModified);
    FClock.Advance(59'000);
    FMain.Timer1Timer();
    EXPECT_FALSE(FMain.Session().FModified);
}

} // namespace
