/*
 * Checks how the data, configuration, per-user and program folders are worked out from environment
 * variables and the executable's place. The tests of data and configuration folders first point
 * those variables into a temporary directory, which keeps real user folders out of play. Folder
 * paths come back with a trailing slash, so a name can be appended directly.
 */
#include "platform/app_paths.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace bv::platform;
using bvtest::ModeOf;

TEST(AppPaths, DataDirHonoursTheOverrideAndIsCreatedPrivate)
{
    bvtest::TempDir tmp;
    bvtest::ScopedEnv data("BRIMVANE_DATA_DIR", tmp.file("nested/Data"));
    EXPECT_EQ(DataDir(), tmp.file("nested/Data/"));
    EXPECT_TRUE(QFileInfo(tmp.file("nested/Data")).isDir());
    EXPECT_EQ(ModeOf(tmp.file("nested")), 0700u);
    EXPECT_EQ(ModeOf(tmp.file("nested/Data")), 0700u);

    // An existing folder keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.file("nested/Data")).constData(), 0750), 0);
    EXPECT_EQ(DataDir(), tmp.file("nested/Data/"));
    EXPECT_EQ(ModeOf(tmp.file("nested/Data")), 0750u);
}

TEST(AppPaths, WithoutOverridesTheXdgFoldersAreUsed)
{
    bvtest::TempDir tmp;
    // An empty override counts as unset, which leaves the choice to the XDG variables.
    bvtest::ScopedEnv data("BRIMVANE_DATA_DIR", "");
    bvtest::ScopedEnv config("BRIMVANE_CONFIG_DIR", "");
    bvtest::ScopedEnv xdgData("XDG_DATA_HOME", tmp.file("share"));
    bvtest::ScopedEnv xdgConfig("XDG_CONFIG_HOME", tmp.file("config"));
    EXPECT_EQ(DataDir(), tmp.file("share/Brimvane/Data/"));
    EXPECT_TRUE(QFileInfo(tmp.file("share/Brimvane/Data")).isDir());
    EXPECT_EQ(ConfigDir(), tmp.file("config/Brimvane/"));
    EXPECT_FALSE(QFileInfo::exists(tmp.file("config/Brimvane"))) << "the registry creates it when it writes";
}

TEST(AppPaths, ConfigDirHonoursTheOverride)
{
    bvtest::TempDir tmp;
    bvtest::ScopedEnv config("BRIMVANE_CONFIG_DIR", tmp.file("cfg"));
    EXPECT_EQ(ConfigDir(), tmp.file("cfg/"));
}

TEST(AppPaths, EveryUserGetsAFolderDirectlyInsideData)
{
    bvtest::TempDir tmp;
    bvtest::ScopedEnv data("BRIMVANE_DATA_DIR", tmp.path());
    // Separators and control characters become % and two hex digits, so "/" gives %2F and a tab
    // %09. Dots are escaped only when the whole name is "." or "..", hence "../x" keeps its dots.
    // A literal % is escaped too, which leaves the bare "%" free for the empty name.
    const struct
    {
        QString user;
        QString folder;
    } cases[] = {
        {"alice", "alice"},
        {"Ünïcode name", "Ünïcode name"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"../x", "..%2Fx"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"...", "..."},
        {"50%", "50%25"},
        {"", "%"},
        {"tab\tname", "tab%09name"},
    };
    QStringList folders;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(UserFolderName(c.user), c.folder);
        const QString dir = UserDataDir(c.user);
        EXPECT_EQ(dir, DataDir() + c.folder + "/");
        ASSERT_TRUE(QDir().mkpath(dir));
        // The canonical path resolves dots, so a name that climbed out of the data folder would
        // fail here.
        EXPECT_EQ(QFileInfo(dir).canonicalFilePath(), QDir(tmp.path()).canonicalPath() + "/" + c.folder);
        folders << c.folder;
    }
    // Hidden is needed for names that start with a dot, such as "...". Two users sharing one
    // folder would make this list shorter than the expected one.
    QStringList made = QDir(tmp.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    made.sort();
    folders.sort();
    EXPECT_EQ(made.join(" | ").toStdString(), folders.join(" | ").toStdString());
}

TEST(AppPaths, ProgramDirIsTheFolderOfTheExecutable)
{
    EXPECT_TRUE(ProgramDir().endsWith('/'));
    EXPECT_TRUE(QFileInfo(ProgramDir() + "platform_tests").isExecutable());
    EXPECT_EQ(ResourcePath("Tips.txt"), ProgramDir() + "Tips.txt");
}
