#include "app/core/tick_clock.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app_fixture.h"
#include "kit/nolt_combo_box.h"
#include "kit/nolt_plain_controls.h"
#include "main_window_driver.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

using namespace bv;
using namespace bvtest;

namespace {

// What the main window shows a person while he works: the search toolbar's buttons, the panel a
// new vault opens on, the status bar while a file loads.
class MainWindowFeedbackTest : public AppFixture
{
protected:
    MainWindowFeedbackTest()
    {
        FMain.OnShowTips = nullptr;
        AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
        ModalScript script;
        script.Then([](QWidget *login) { LogIn(login, QStringLiteral("ann"), QStringLiteral("pw")); });
        EXPECT_TRUE(FMain.FormShow());
        EXPECT_TRUE(script.Done());
    }

    // Types text into the search box key by key, after emptying it with Backspace.
    void TypeSearch(const QString &text)
    {
        kit::TnoltComboBox *box = FMain.SearchBox();
        box->setFocus();
        box->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(box, &erase);
        for (QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, c);
            QApplication::sendEvent(box, &key);
        }
        EXPECT_EQ(box->currentText(), text);
    }

    bool ToolbarButtonEnabled(const char *name)
    {
        auto *toolbar = FMain.findChild<QToolBar *>(QStringLiteral("TBXToolbar1"));
        QAction *action = FMain.findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action && toolbar->widgetForAction(action)->isEnabled();
    }

    TManualTickClock FClock{1'000'000};
    TMain FMain{FClock};
};

TEST_F(MainWindowFeedbackTest, TheFindButtonsFollowTheSearchText)
{
    const struct
    {
        QString Text;
        bool CanFind;
    } cases[] = {{QString(), false},
                 {QStringLiteral("   "), false},
                 {QStringLiteral("bank"), true},
                 {QStringLiteral(" x "), true},
                 {QString(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TypeSearch(c.Text);
        EXPECT_EQ(ToolbarButtonEnabled("FindFirstButton"), c.CanFind);
        EXPECT_EQ(ToolbarButtonEnabled("FindNextButton"), c.CanFind);
        EXPECT_EQ(Action(FMain, "MMButton16")->isEnabled(), c.CanFind);
        EXPECT_EQ(Action(FMain, "MMButton18")->isEnabled(), c.CanFind);
    }
}

// The search box's list is the search history: with none, its button opens nothing.
TEST_F(MainWindowFeedbackTest, TheSearchListOpensOnlyWithAHistory)
{
    kit::TnoltComboBox *box = FMain.SearchBox();
    box->ComboButton()->click();
    EXPECT_FALSE(box->DroppedDown());

    TypeSearch(QStringLiteral("Folder"));
    Action(FMain, "MMButton16")->trigger();
    ASSERT_EQ(box->Count(), 1);
    box->ComboButton()->click();
    EXPECT_TRUE(box->DroppedDown());
    box->CloseUp();
}

// A new password file opens with the home folder focused, on the welcome panel (a log-in opens its new vault
// in "Folder 1", on its item list).
TEST_F(MainWindowFeedbackTest, ANewPasswordFileFocusesTheHomeFolder)
{
    auto *items = FMain.findChild<QStackedWidget *>(QStringLiteral("ItemStack"));
    ASSERT_EQ(FMain.Vault().FocusedFolder(), FolderNamed(FMain, QStringLiteral("Folder 1")));
    EXPECT_EQ(items->currentWidget()->objectName(), QStringLiteral("RzPanel3"));
    Action(FMain, "TBItem72")->trigger();
    ASSERT_NE(FMain.Vault().FocusedFolder(), nullptr);
    EXPECT_EQ(FMain.Vault().FocusedFolder(), FMain.Vault().Tree().Home());
    EXPECT_EQ(items->currentWidget()->objectName(), QStringLiteral("RzPanelHome2"));
    auto *tree = FMain.findChild<QTreeView *>(QStringLiteral("vst"));
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
}

// While a password file loads, the status bar's progress bar counts its kilobytes, a step per
// folder, and is empty again once the file is open.
TEST_F(MainWindowFeedbackTest, TheProgressBarFollowsAPasswordFileAsItLoads)
{
    FMain.Navigator().ReplaceFolders([&] {
        for (int i = 0; i < 60; ++i)
            FMain.Vault().Tree().NewFolder(FMain.Vault().Tree().Home(),
                                           QByteArray("Folder no. ") + QByteArray::number(i));
    });
    FMain.SetModified();
    const QString fileName = Data(QStringLiteral("ann/many.bvf"));
    FDialogs->AnswerSaveFile(fileName);
    ModalScript save;
    save.Then([](QWidget *form) {
        Find<QLineEdit>(form, "ValueEdit")->setText(QStringLiteral("filepw"));
        Find<QLineEdit>(form, "Edit1")->setText(QStringLiteral("filepw"));
        Find<QPushButton>(form, "OkButton")->click();
    });
    Action(FMain, "TBItem74")->trigger();
    ASSERT_TRUE(save.Done());
    const qint64 kilobytes = QFileInfo(fileName).size() / 1024;
    ASSERT_GE(kilobytes, 5);

    auto *bar = FMain.findChild<QProgressBar *>(QStringLiteral("ProgressBar0"));
    std::vector<int> steps;
    int maximum = -1;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        steps.push_back(value);
        maximum = bar->maximum();
    });
    FDialogs->AnswerOpenFile(fileName);
    ModalScript open;
    open.Then([](QWidget *prompt) {
        Find<QLineEdit>(prompt, "ValueEdit")->setText(QStringLiteral("filepw"));
        Find<QPushButton>(prompt, "OkButton")->click();
    });
    Action(FMain, "TBItem73")->trigger();
    ASSERT_TRUE(open.Done());
    ASSERT_EQ(FMain.Session().FFileName, fileName);

    EXPECT_EQ(maximum, kilobytes);
    ASSERT_GE(steps.size(), size_t(kilobytes) + 1);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end() - 1));
    EXPECT_EQ(steps[steps.size() - 2], kilobytes); // the last folder ends the file
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
