#include "app/core/settings_keys.h"
#include "app/core/tick_clock.h"
#include "app/ui/main_window.h"
#include "app_fixture.h"
#include "layout_check.h"
#include "platform/app_message.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

using namespace bv;
using namespace bvtest;

namespace {

class MainWindowTest : public AppFixture
{
protected:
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

TEST_F(MainWindowTest, NewUserLogsInToANewVault)
{
    ModalScript script;
    script
        .Then([](QWidget *login) {
            Find<QPushButton>(login, "MMButton1")->click(); // the next step runs meanwhile
            Find<QLineEdit>(login, "RzMultiEdit1")->setText(QStringLiteral("pw"));
            Find<QPushButton>(login, "OkButton")->click();
        })
        .Then([](QWidget *newUser) { FillNewUser(newUser, QStringLiteral("alice"), QStringLiteral("pw")); });
    ASSERT_TRUE(FMain.FormShow());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();

    EXPECT_TRUE(FMain.isVisible());
    EXPECT_EQ(FMain.windowTitle(), QStringLiteral("Nolt - Brimvane / alice / untitled.bvf"));
    EXPECT_EQ(NavigatorRows(), (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1")}));
    ASSERT_NE(FMain.Vault().FocusedFolder(), nullptr);
    EXPECT_EQ(FMain.Vault().FocusedFolder()->Data.Name.text(), QStringLiteral("Folder 1"));
    EXPECT_EQ(FMain.Vault().FocusedFolder()->Data.FolderId, 101);
    EXPECT_FALSE(FMain.Session().FModified);
    EXPECT_EQ(PanelText("FolderCountPanel"), QStringLiteral("Folders: 0"));
    EXPECT_EQ(PanelText("ItemCountPanel"), QStringLiteral("Items: 0"));
    EXPECT_FALSE(FMain.findChild<QAction *>(QStringLiteral("MMButton11"))->isEnabled());
    EXPECT_EQ(FMain.findChild<QStackedWidget *>(QStringLiteral("ItemStack"))->currentWidget()->objectName(),
              QStringLiteral("RzPanel3"));
    EXPECT_TRUE(FMessages.Shown().empty());
    SaveScreenshot(&FMain, QStringLiteral("main_window"));

    FMain.SetModified();
    EXPECT_TRUE(FMain.findChild<QAction *>(QStringLiteral("MMButton11"))->isEnabled());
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
    EXPECT_FALSE(Registry().KeyExists(UserSettingsKey(QStringLiteral("bob"))));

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

TEST_F(MainWindowTest, LogOffRecordsTheTimeAndShowsTheLoginAgain)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    AddUser(QStringLiteral("ann"), QStringLiteral("pw2"));
    ASSERT_TRUE(StartAs(QStringLiteral("bob"), QStringLiteral("pw")));
    Registry().WriteBool(UserSettingsKey(QStringLiteral("ann")), QStringLiteral("ShowAppTipsOnStartup"), false);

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
    EXPECT_EQ(FMain.size(), QSize(632, 414));
    EXPECT_EQ(navigator->width(), 632 / 3); // 224 is more than a third of the width
    EXPECT_EQ(viewItem->text(), QStringLiteral("Switch to Vertical Small View"));

    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.ViewTag(), 1);
    EXPECT_EQ(views->currentWidget()->objectName(), QStringLiteral("Splitter2"));
    EXPECT_EQ(FMain.size(), QSize(350, 450));
    EXPECT_EQ(navigator->height(), 450 / 2);
    EXPECT_EQ(viewItem->text(), QStringLiteral("Switch to Horizontal Normal View"));
    SaveScreenshot(&FMain, QStringLiteral("main_window_small_view"));

    FMain.resize(700, 500);
    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.size(), QSize(632, 414));
    EXPECT_EQ(FMain.Settings().LastVClientWidth, 700);
    FMain.ViewButtonClick();
    EXPECT_EQ(FMain.size(), QSize(700, 500));
}

} // namespace
