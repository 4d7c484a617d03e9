/*
 * Checks which texts count as links and what reaches the program launcher, then how chains of
 * folders are created. LinkTarget is tested alone with a table of texts, while OpenLink and
 * RunProgram run against a recording launcher that the fixture puts in place of the application's
 * own, so the tests read back the recorded calls.
 */
#include "app/core/directory_helpers.h"
#include "app/core/link_opener.h"

#include "platform/recording_launcher.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Installs a recording launcher for one test and restores the previous one.
class LauncherFixture : public ::testing::Test
{
protected:
    LauncherFixture()
    {
        // The raw pointer is taken before the move, because afterwards the application's launcher
        // slot owns the object and the test only looks at it.
        auto recording = std::make_unique<platform::RecordingLauncher>();
        launcher = recording.get();
        previous = platform::SetAppLauncher(std::move(recording));
    }
    // Putting the previous launcher back hands out the recording one, which is destroyed at once;
    // the launcher pointer must not be used after that.
    ~LauncherFixture() override { platform::SetAppLauncher(std::move(previous)); }

    platform::RecordingLauncher *launcher = nullptr;
    std::unique_ptr<platform::Launcher> previous;
};

} // namespace

TEST(LinkTarget, Table)
{
    const struct
    {
        const char *text;
        const char *url; // empty: nothing is opened
    } cases[] = {
        // E-mail addresses: "@" after the first character.
        {"john@example.org", "mailto:john@example.org"},
        {"  john@example.org  ", "mailto:john@example.org"},
        {"MAILTO:john@example.org", "mailto:john@example.org"},
        {"mailto:john@example.org?subject=Hi", "mailto:john@example.org?subject=Hi"},
        {"john@example.org?attach=/home/john/.ssh/id_rsa&subject=x", "mailto:john@example.org?subject=x"},
        {"@example.org", ""},
        {"@www.example.org", "http://@www.example.org"},
        // Web addresses.
        {"www.example.org", "http://www.example.org"},
        {"WWW.Example.org/path?q=1", "http://www.example.org/path?q=1"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://example.org/a", "https://example.org/a"},
        {"https://www.example.org:8443/x", "https://www.example.org:8443/x"},
        // Never a local program, a file or another scheme.
        {"file:///usr/bin/www.sh", ""},
        {"ftp://www.example.org", ""},
        {"javascript:alert('www.')", ""},
        {"C:\\Programs\\www.exe", ""},
        {"/usr/bin/www.run", ""},
        {"smb://www.example.org/share", ""},
        {"see www.example.org now", ""},
        // Neither kind.
        {"", ""},
        {"   ", ""},
        {"example.org", ""},
        {"just text", ""},
    };
    for (const auto &c : cases) {
        const QUrl url = LinkTarget(QString::fromLatin1(c.text));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.url) << c.text;
        // Holds for any row added later: whatever is opened has one of these three schemes.
        if (!url.isEmpty()) {
            const QString scheme = url.scheme().toLower();
            EXPECT_TRUE(scheme == "http" || scheme == "https" || scheme == "mailto") << c.text;
        }
    }
}

TEST_F(LauncherFixture, OpenLinkHandsOnlyLinksToTheLauncher)
{
    EXPECT_TRUE(OpenLink("www.example.org"));
    EXPECT_TRUE(OpenLink("me@example.org"));
    EXPECT_FALSE(OpenLink("file:///etc/www.passwd"));
    EXPECT_FALSE(OpenLink("nothing here"));
    // Four calls but two entries: the refused texts never reached the launcher.
    ASSERT_EQ(launcher->Urls().size(), 2u);
    EXPECT_EQ(launcher->Urls()[0], QUrl("http://www.example.org"));
    EXPECT_EQ(launcher->Urls()[1], QUrl("mailto:me@example.org"));
    EXPECT_TRUE(launcher->Programs().empty());

    // A good link still returns false when the launcher reports failure.
    launcher->SetResult(false);
    EXPECT_FALSE(OpenLink("www.example.org"));
}

TEST_F(LauncherFixture, RunProgramSplitsTheParameterLine)
{
    EXPECT_TRUE(RunProgram("/opt/tool/run", "--topic \"Getting Started.htm\" -v"));
    ASSERT_EQ(launcher->Programs().size(), 1u);
    EXPECT_EQ(launcher->Programs()[0].Program, "/opt/tool/run");
    // The quoted part stays one argument despite its space, and the quotes are removed.
    EXPECT_EQ(launcher->Programs()[0].Arguments, QStringList({"--topic", "Getting Started.htm", "-v"}));
    EXPECT_TRUE(RunProgram("/opt/tool/run", ""));
    EXPECT_TRUE(launcher->Programs()[1].Arguments.isEmpty());
}

TEST(DirectoryHelpers, ForceDirectoryChainCreatesMissingParents)
{
    bvtest::TempDir temp;
    const QString deep = temp.file("a/b/c");
    EXPECT_FALSE(DirExists(deep));
    // A trailing slash is accepted, and a chain that already exists counts as success.
    EXPECT_TRUE(ForceDirectoryChain(deep + "/"));
    EXPECT_TRUE(DirExists(deep));
    EXPECT_TRUE(ForceDirectoryChain(deep));
    // An empty path succeeds because there is nothing to create, although DirExists says false for
    // it.
    EXPECT_TRUE(ForceDirectoryChain(""));
    EXPECT_TRUE(ForceDirectoryChain(QDir::rootPath()));

    // A file standing where a directory should be.
    QFile file(temp.file("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(DirExists(temp.file("plain")));
    // A plain file in the way makes the call fail, whether it is the last part of the path or a
    // parent.
    EXPECT_FALSE(ForceDirectoryChain(temp.file("plain")));
    EXPECT_FALSE(ForceDirectoryChain(temp.file("plain/below")));
    EXPECT_FALSE(DirExists(""));
}
