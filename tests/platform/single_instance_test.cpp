/*
 * Checks that only one copy of the program runs for a given name. The first copy to call
 * TryBecomePrimary wins; a later one gets false, and the first receives a message through
 * OnMessage. The copies mostly live in one process here, so the event loop has to run before a
 * message arrives. Other tests cover what an ended or crashed copy leaves behind and who may use
 * the socket.
 */
#include "platform/single_instance.h"

#include "platform/app_message.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace bv::platform;

namespace {

// Runs the event loop until the condition holds or a generous limit passes.
bool ProcessEventsUntil(const std::function<bool()> &condition)
{
    // The condition is called again and again, and once more at the end, so it must not change
    // anything itself.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

TEST(SingleInstance, TheSecondCopyNotifiesTheFirstAndIsToldToEnd)
{
    bvtest::TempDir tmp;
    const QString name = tmp.file("BrimvaneV200-test");
    SingleInstance first(name);
    std::vector<int> messages;
    first.OnMessage = [&](int msg) { messages.push_back(msg); };
    ASSERT_TRUE(first.TryBecomePrimary()) << first.LastError().toStdString();
    EXPECT_TRUE(first.LastError().isEmpty()) << first.LastError().toStdString();
    EXPECT_TRUE(first.TryBecomePrimary());

    SingleInstance second(name);
    EXPECT_FALSE(second.TryBecomePrimary());
    EXPECT_TRUE(ProcessEventsUntil([&] { return !messages.empty(); }));

    // A third copy shows that the first goes on listening after its first message.
    SingleInstance third(name);
    EXPECT_FALSE(third.TryBecomePrimary());
    EXPECT_TRUE(ProcessEventsUntil([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages, (std::vector<int>{WM_ALREADYRUNNING, WM_ALREADYRUNNING}));
}

TEST(SingleInstance, WhenTheFirstCopyEndsTheNextOneRuns)
{
    bvtest::TempDir tmp;
    const QString name = tmp.file("BrimvaneV200-test");
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.TryBecomePrimary());
    }
    EXPECT_FALSE(QFileInfo::exists(name));
    SingleInstance next(name);
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST(SingleInstance, ASocketLeftByACrashedCopyDoesNotStopTheNextOne)
{
    bvtest::TempDir tmp;
    const QString name = tmp.file("BrimvaneV200-test");
    {
        // A plain file stands in for the socket; it blocks the path, but no running copy holds the
        // lock.
        QFile leftover(name);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    SingleInstance first(name);
    int messages = 0;
    first.OnMessage = [&](int) { ++messages; };
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_TRUE(first.LastError().isEmpty()) << first.LastError().toStdString();

    SingleInstance second(name);
    EXPECT_FALSE(second.TryBecomePrimary());
    EXPECT_TRUE(ProcessEventsUntil([&] { return messages == 1; }));
}

TEST(SingleInstance, ALockLeftByACopyThatDiedDoesNotStopTheNextOne)
{
    bvtest::TempDir tmp;
    const QString name = tmp.file("BrimvaneV200-test");
    // A real second process is needed, because the lock has to belong to one that no longer
    // exists.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Take the lock and die without releasing it.
        QLockFile lock(name + ".lock");
        // The exit skips all destructors, so the lock file stays behind. Its code tells the parent
        // whether the lock was taken.
        lock.setStaleLockTime(0);
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // Waiting also reaps the child; until then its process number would still look alive.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(name + ".lock"));

    SingleInstance next(name);
    EXPECT_TRUE(next.TryBecomePrimary()) << next.LastError().toStdString();
}

TEST(SingleInstance, TheSocketIsForTheUserOnly)
{
    bvtest::TempDir tmp;
    SingleInstance first(tmp.file("BrimvaneV200-test"));
    ASSERT_TRUE(first.TryBecomePrimary());
    // Group and other rights only; the owner's are left out.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(first.SocketPath()).permissions() & others, QFile::Permissions());
}

TEST(SingleInstance, TheDefaultNameIsPerUserInTheRuntimeFolder)
{
    SingleInstance instance;
    EXPECT_TRUE(instance.SocketPath().endsWith("/BrimvaneV200-" + QString::number(::getuid())));
}
