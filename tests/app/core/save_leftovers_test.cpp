#include "platform/save_leftovers.h"

#include "app/core/file_password.h"
#include "app/core/killed_saves.h"
#include "app/core/vault_file.h"
#include "platform/file_descriptor.h"
#include "platform/message_service.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bv;
using namespace bv::platform;

namespace {

struct SaveLeftoversTest : ::testing::Test
{
    SaveLeftoversTest() { tree.ResetToNewVault(); }

    void Save() { SaveVaultFile(tree, fileName, ScrambleText("pw"), DefaultCipherId, true, -1); }

    // The vault opens with its password.
    bool Opens()
    {
        return LoadVaultFile(fileName, [](const QString &) { return std::optional<QByteArray>("pw"); }).Loaded();
    }

    // A file as a killed save or a person leaves it.
    void Plant(const QString &name, mode_t mode = 0600)
    {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("bytes of " + name.toUtf8());
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), mode), 0);
    }

    bvtest::TempDir dir;
    QString fileName = dir.file("vault.bvf");
    platform::ScriptedMessageService boxes;
    platform::ScopedMessageService boxScope{boxes};
    TVaultTree tree;
};

// A save removes what killed saves of its vault left: "vault.bvf." + six letters, and that name
// + ".bak", as regular files of this user. Names that differ in any way, other kinds of files, the
// files of another vault and those of a save still running stay.
TEST_F(SaveLeftoversTest, ASaveRemovesOnlyTheLeftoversOfItsVault)
{
    Save();
    const QStringList leftovers{"vault.bvf.AbCdEf", "vault.bvf.zzZZzz.bak", "vault.bvf.QWERTY"};
    const QStringList others{
        "vault.bvf.AbCdE",      "vault.bvf.AbCdEfG",     "vault.bvf.AbC1Ef",
        "vault.bvf.AbCd_f",     "vault.bvf.AbCd\u00e9f", "vault.bvf.AbCdEf.bak.bak",
        "vault.bvf.AbCdEf.tmp", "vault.bvf.AbCdEf.BAK",  "vault.bvf-AbCdEf",
        "vault.bvf.bak",        "other.bvf.AbCdEf",      "xvault.bvf.AbCdEf",
        "vault.bak.AbCdEf",     ".vault.bvf.AbCdEf",     "vault.AbCdEf",
        "Vault.bvf.AbCdEf",
    };
    for (const QString &name : leftovers + others)
        Plant(name);
    // Not regular files, or not this user's.
    ASSERT_TRUE(QDir(dir.path()).mkdir("vault.bvf.Folder"));
    bvtest::TempDir elsewhere;
    const QString pointedTo = elsewhere.file("kept.txt");
    ASSERT_TRUE(QFile(pointedTo).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(pointedTo, dir.file("vault.bvf.Linked")));
    QStringList kept = others + QStringList{"vault.bvf.Folder", "vault.bvf.Linked"};
    Plant("vault.bvf.Others");
    if (::chown(QFile::encodeName(dir.file("vault.bvf.Others")).constData(), ::geteuid() + 1, -1) == 0)
        kept << "vault.bvf.Others"; // only root may give a file away
    else
        QFile::remove(dir.file("vault.bvf.Others"));
    // A save running meanwhile (here or in another process) holds the lock of its new file.
    Plant("vault.bvf.RunNow");
    Plant("vault.bvf.RunNow.bak");
    {
        const TFd running(::open(QFile::encodeName(dir.file("vault.bvf.RunNow")).constData(), O_RDWR | O_CLOEXEC));
        ASSERT_TRUE(MarkRunningSave(running.Get()));
        Save();
        QStringList expected = kept + QStringList{"vault.bak", "vault.bvf", "vault.bvf.RunNow", "vault.bvf.RunNow.bak"};
        expected.sort();
        EXPECT_EQ(bvtest::FolderListing(dir.path()), expected);
    }
    // Once that save is over (or killed), its files are leftovers too.
    const TLeftoverSweep sweep = SweepSaveLeftovers(fileName);
    EXPECT_EQ(sweep.Removed, (QStringList{"vault.bvf.RunNow", "vault.bvf.RunNow.bak"}));
    EXPECT_TRUE(sweep.Failures.isEmpty()) << sweep.Failures.join(", ").toStdString();
    QStringList expected = kept + QStringList{"vault.bak", "vault.bvf"};
    expected.sort();
    EXPECT_EQ(bvtest::FolderListing(dir.path()), expected);
    for (const QString &name : others)
        EXPECT_EQ(bvtest::ModeOf(dir.file(name)), 0600u) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pointedTo));
    EXPECT_TRUE(Opens());
}

// A symbolic link as the vault's name: the saves put their files beside the file it points to,
// and that is where their leftovers are removed.
TEST_F(SaveLeftoversTest, LeftoversOfALinkedVaultAreBesideTheFileItPointsTo)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.file("real/vault.bvf");
    fileName = real;
    Save();
    ASSERT_TRUE(QFile::link(real, dir.file("vault.bvf")));
    fileName = dir.file("vault.bvf");
    Plant("real/vault.bvf.AbCdEf");
    Plant("vault.bvf.AbCdEf");
    Save();
    EXPECT_EQ(bvtest::FolderListing(dir.file("real")), (QStringList{"vault.bak", "vault.bvf"}));
    EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{"real", "vault.bvf", "vault.bvf.AbCdEf"}));
    EXPECT_TRUE(QFileInfo(fileName).isSymLink());
    EXPECT_TRUE(Opens());
}

// Saves of a large vault killed at random moments leave the vault whole, and at most their files
// beside it; after the next save the folder holds the vault and its backup, owner-only, and nothing
// else. On a file system without unnamed files a killed save nearly always leaves its new file.
TEST_F(SaveLeftoversTest, SavesKilledAtRandomMomentsLeaveNothingAfterTheNextSave)
{
    bvtest::BuildLargeVault(tree, 30);
    std::vector<bool> unnamedFiles{false};
    if (bvtest::TakesUnnamedFiles(dir.path()))
        unnamedFiles.push_back(true);
    for (const bool unnamed : unnamedFiles) {
        SCOPED_TRACE(unnamed ? "with unnamed files" : "without unnamed files");
        const bvtest::TKilledSaves killed = bvtest::KillSavesAtRandomMoments(
            [this] { Save(); }, 6, unnamed ? 71 : 70, unnamed, dir.path(), QStringList{"vault.bak", "vault.bvf"});
        EXPECT_EQ(killed.Kills, 6);
        EXPECT_EQ(killed.Failed, 0);
        EXPECT_EQ(killed.NotOwnerOnly, QStringList());
        int leftBehind = 0;
        for (const QStringList &left : killed.LeftBehind)
            leftBehind += left.isEmpty() ? 0 : 1;
        if (!unnamed) {
            EXPECT_GT(leftBehind, 0) << "a save took " << killed.SaveTime.count() << " us";
        }
        EXPECT_TRUE(Opens());
        Save();
        EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{"vault.bak", "vault.bvf"}));
        EXPECT_EQ(bvtest::ModeOf(fileName), 0600u);
        EXPECT_EQ(bvtest::ModeOf(dir.file("vault.bak")), 0600u);
        EXPECT_TRUE(Opens());
    }
}

} // namespace
