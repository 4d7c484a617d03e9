#include "app/core/file_bytes.h"
#include "app/core/settings_keys.h"
#include "app/core/tick_clock.h"
#include "app/ui/main_window.h"
#include "app_fixture.h"
#include "kit/ex_splitter.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"
#include "widget_events.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <QSpinBox>

#include <csignal>
#include <memory>

using namespace bv;
using namespace bvtest;

namespace {

class SettingsPersistenceTest : public AppFixture
{
protected:
    // A new run of the program with the same stored settings, logged in as ann.
    void StartProgram()
    {
        FMain.reset(); // the program that ran before has ended
        FMain = std::make_unique<TMain>(FClock);
        FMain->OnShowTips = nullptr;
        ModalScript script;
        script.Then([](QWidget *login) { LogIn(login, QStringLiteral("ann"), QStringLiteral("pw")); });
        ASSERT_TRUE(FMain->FormShow());
        ASSERT_TRUE(script.Done());
    }

    kit::TExSplitter *Bar(const char *name) const
    {
        auto *bar = FMain->findChild<kit::TExSplitter *>(QLatin1String(name));
        EXPECT_NE(bar, nullptr) << name;
        return bar;
    }
    static int FirstSize(kit::TExSplitter *bar) { return bar->splitter()->sizes().value(0); }
    static void ClickButton(kit::TExSplitter *bar) { ClickAt(bar, bar->GetButtonRect().center()); }
    QAction *ShowItemList() const { return FMain->findChild<QAction *>(QStringLiteral("TBItem76")); }

    TManualTickClock FClock{1'000'000};
    std::unique_ptr<TMain> FMain;
};

// The list's height, the notes' width and which of the two bars is collapsed come back at the
// next start, and "Show item list" collapses the list's bar and follows it.
TEST_F(SettingsPersistenceTest, TheSplitterLayoutSurvivesARestart)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    StartProgram();
    kit::TExSplitter *list = Bar("ExSplitterURLs");
    kit::TExSplitter *details = Bar("ExSplitterDetails");
    ASSERT_TRUE(list && details);
    list->splitter()->setSizes({150, 400});
    details->splitter()->setSizes({210, 400});
    ASSERT_TRUE(FMain->close());

    StartProgram();
    list = Bar("ExSplitterURLs");
    details = Bar("ExSplitterDetails");
    EXPECT_FALSE(list->Shrunken());
    EXPECT_EQ(FirstSize(list), 150);
    EXPECT_TRUE(ShowItemList()->isChecked());
    EXPECT_FALSE(details->Shrunken());
    EXPECT_EQ(FirstSize(details), 210);
    // The notes collapsed by their bar's button, the list through the menu.
    ClickButton(details);
    ASSERT_TRUE(details->Shrunken());
    ShowItemList()->trigger();
    EXPECT_TRUE(list->Shrunken());
    EXPECT_LE(FirstSize(list), 1);
    ASSERT_TRUE(FMain->close());

    StartProgram();
    list = Bar("ExSplitterURLs");
    details = Bar("ExSplitterDetails");
    EXPECT_TRUE(list->Shrunken());
    EXPECT_FALSE(ShowItemList()->isChecked());
    EXPECT_TRUE(details->Shrunken());
    // The bars' buttons give both back their sizes, and the menu's check follows the list's.
    ClickButton(list);
    EXPECT_FALSE(list->Shrunken());
    EXPECT_EQ(FirstSize(list), 150);
    EXPECT_TRUE(ShowItemList()->isChecked());
    ClickButton(details);
    EXPECT_EQ(FirstSize(details), 210);
}

// OK in the settings dialog writes the settings to the settings file at once: a program killed
// right afterwards has them, and the minimum window size follows "Allow full resizing".
//
// The program that is killed is a fresh copy of this test program that runs only this test, told
// by the environment which settings file to use: forking this process, whose Qt threads run, could
// leave the child waiting on a lock that one of those threads held.
TEST_F(SettingsPersistenceTest, OkWritesTheSettingsBeforeTheProgramCouldDie)
{
    const char *childFile = "BV_TEST_OK_THEN_KILLED";
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    if (qEnvironmentVariableIsSet(childFile)) {
        // The child: OK in the dialog, then killed before anything else runs.
        platform::ScopedService<platform::Registry, platform::Registry> onDisk{
            platform::SetAppRegistry, platform::Registry::OpenFile(qEnvironmentVariable(childFile))};
        StartProgram();
        ModalScript script;
        script.Then([](QWidget *form) {
            Find<QAbstractButton>(form, "WarnIfDeleting")->click();
            Find<QAbstractButton>(form, "AllowFullResizing")->click();
            Find<QSpinBox>(form, "AutoSaveMinutes")->setValue(17);
            Find<QAbstractButton>(form, "OkButton")->click();
        });
        FMain->TBItem150Click();
        if (script.Done() && FMain->minimumSize() == QSize(0, 0))
            std::raise(SIGKILL);
        std::_Exit(1);
    }

    const QString file = FDir.file(QStringLiteral("settings.json"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childFile), file);
    child.setProcessEnvironment(environment);
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    // On Unix a process ended by a signal reports the signal as its exit code.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), SIGKILL);

    auto stored = platform::Registry::OpenFile(file);
    const QString key = UserSettingsKey(QStringLiteral("ann"));
    EXPECT_EQ(stored->ReadBool(key, QStringLiteral("WarnIfDeleting")), false);
    EXPECT_EQ(stored->ReadBool(key, QStringLiteral("AllowFullResizing")), true);
    EXPECT_EQ(stored->ReadInteger(key, QStringLiteral("AutoSaveMinutes")), 17);
}

// OK in the settings dialog on a full disk: the error box says that the settings could not be
// saved, naming the file and the reason, the settings file stays as it was, and the program goes on
// with the new settings, which the next save writes.
TEST_F(SettingsPersistenceTest, SettingsThatCannotBeSavedAreReportedAndSavedNextTime)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    const QString file = FDir.file(QStringLiteral("settings.json"));
    platform::ScopedService<platform::Registry, platform::Registry> onDisk{platform::SetAppRegistry,
                                                                           platform::Registry::OpenFile(file)};
    StartProgram();
    platform::AppRegistry().Flush();
    const QByteArray before = ReadFile(file);
    ASSERT_FALSE(before.isEmpty());
    const QString key = UserSettingsKey(QStringLiteral("ann"));
    ASSERT_NE(platform::Registry::OpenFile(file)->ReadInteger(key, QStringLiteral("AutoSaveMinutes")), 17);
    const size_t shown = FMessages.Shown().size();

    ModalScript script;
    script.Then([](QWidget *form) {
        Find<QSpinBox>(form, "AutoSaveMinutes")->setValue(17);
        Find<QAbstractButton>(form, "OkButton")->click();
    });
    {
        const ScopedInjectedFileCalls fullDisk(0);
        FMain->TBItem150Click();
    }
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(FMessages.Shown().size(), shown + 1);
    const platform::MessageRequest &box = FMessages.Shown().back();
    EXPECT_EQ(box.Kind, platform::mkError);
    EXPECT_TRUE(box.Text.startsWith(QStringLiteral("The settings could not be saved."))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(file)) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QStringLiteral("No space left on device"))) << box.Text.toStdString();
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FMain->Settings().AutoSaveMinutes, 17);

    FMain->close();
    EXPECT_EQ(platform::Registry::OpenFile(file)->ReadInteger(key, QStringLiteral("AutoSaveMinutes")), 17);
}

} // namespace
