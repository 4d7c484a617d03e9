/*
 * Checks what happens before the main window opens: whether another copy may run, and whether the
 * data folder takes new files. Each test calls the start-up checks directly, inside temporary
 * runtime and configuration folders named by environment variables. The single-instance test also
 * starts the real program as a child process, which inherits those variables and so meets the copy
 * played by the test. The data folder test swaps the file calls for failing ones and reads the
 * resulting texts from the recorded messages.
 */
#include "app/core/settings_keys.h"
#include "app/ui/main_window.h"
#include "app/ui/program_entry.h"
#include "app_fixture.h"
#include "platform/file_calls.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cerrno>

#include <fcntl.h>

using namespace bv;
using namespace bvtest;

namespace {

class ProgramEntryTest : public AppFixture
{
protected:
    // Each folder is declared before the variable that holds its path, because members are
    // initialised in this order and the path must exist first.
    TempDir FRuntime;
    ScopedEnv FRuntimeEnv{"XDG_RUNTIME_DIR", FRuntime.path()};
    TempDir FConfig;
    ScopedEnv FConfigEnv{"BRIMVANE_CONFIG_DIR", FConfig.path()};
};

// Runs the event loop until done() holds or the time is up.
template <class Done> bool WaitFor(Done done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last batch of events still counts
    // when the time has run out.
    return done();
}

TEST_F(ProgramEntryTest, WithoutTheSettingAnyNumberOfCopiesRun)
{
    const TInstanceCheck first = CheckSingleInstance();
    EXPECT_FALSE(first.AnotherRuns);
    EXPECT_EQ(first.Guard, nullptr);
    // The first result is still in scope here, so two copies are checked side by side.
    EXPECT_FALSE(CheckSingleInstance().AnotherRuns);
}

TEST_F(ProgramEntryTest, SecondProcessEndsAndTheFirstComesToTheFront)
{
    // The program reads the setting from its settings file, as the second copy will.
    auto registry = platform::Registry::OpenFile(FConfig.file(QStringLiteral("registry.json")));
    registry->WriteBool(AppSettingsKey(), QStringLiteral("OnlyAllowOneInstance"), true);
    // The child reads the file, not this object, so the setting must be on disk before the child
    // starts.
    ASSERT_TRUE(registry->Flush());
    platform::SetAppRegistry(std::move(registry));

    const TInstanceCheck first = CheckSingleInstance();
    ASSERT_FALSE(first.AnotherRuns);
    ASSERT_NE(first.Guard, nullptr);
    TMain main;
    ForwardInstanceMessages(*first.Guard, &main);

    QProcess second;
    // Taken from the current environment, so the child gets the temporary folders too; only the
    // display platform is replaced, as no screen is needed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(BV_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000)) << second.errorString().toStdString();
    // Waiting pumps this process's event loop, which a blocking wait for the child would leave
    // standing while the first copy has a message to handle.
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; })) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(WaitFor([&] { return !FMessages.Shown().empty(); })) << "the first copy heard nothing";
    EXPECT_EQ(FMessages.Shown()[0].Text, QStringLiteral("Brimvane is already running."));
}

// A data folder on a file system without a free inode: every new file is refused.
int OpenWithoutFreeInodes(const char *path, int flags, mode_t mode)
{
    // Compared with the whole mask because O_TMPFILE shares bits with O_DIRECTORY on Linux: a
    // plain non-zero test would also refuse opening an existing folder.
    if ((flags & O_CREAT) == O_CREAT || (flags & O_TMPFILE) == O_TMPFILE) {
        errno = ENOSPC;
        return -1;
    }
    return platform::SystemFileCalls().Open(path, flags, mode);
}

// The program refuses to start where its data folder takes no file, and says why, in the system's
// words: a file stands where the folder should be; no inode is left on the disk.
TEST_F(ProgramEntryTest, DataFolderThatCannotBeWrittenStopsTheProgramAndSaysWhy)
{
    const QString blocked = FConfig.file(QStringLiteral("file"));
    ScopedEnv data("BRIMVANE_DATA_DIR", blocked);
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(CheckNotReadOnlyDrive(QStringLiteral(BV_PROGRAM)));
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Kind, platform::mkError);
    EXPECT_TRUE(FMessages.Shown()[0].Text.startsWith(ReadOnlyDataText(blocked + QLatin1Char('/'), QString())))
        << FMessages.Shown()[0].Text.toStdString();
    EXPECT_TRUE(FMessages.Shown()[0].Text.contains(QStringLiteral("File exists")))
        << FMessages.Shown()[0].Text.toStdString();

    const QString folder = FConfig.file(QStringLiteral("data")) + QLatin1Char('/');
    ScopedEnv writable("BRIMVANE_DATA_DIR", folder);
    {
        platform::TFileCalls calls = platform::SystemFileCalls();
        calls.Open = OpenWithoutFreeInodes;
        const platform::ScopedFileCalls noFreeInode(calls);
        EXPECT_FALSE(CheckNotReadOnlyDrive(QStringLiteral(BV_PROGRAM)));
    }
    ASSERT_EQ(FMessages.Shown().size(), 2u);
    EXPECT_EQ(FMessages.Shown()[1].Text,
              QStringLiteral("Brimvane cannot run because its data folder is not writable:\n%1\n"
                             "No space left on device")
                  .arg(folder));

    // The failing calls went out of scope with the block above, so the same folder now passes and
    // the message count stays at two.
    EXPECT_TRUE(CheckNotReadOnlyDrive(QStringLiteral(BV_PROGRAM)));
    EXPECT_EQ(FMessages.Shown().size(), 2u);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList())
        << "the check leaves nothing behind";
}

} // namespace
