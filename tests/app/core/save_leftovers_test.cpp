#include "platform/save_leftovers.h"

#include "app/core/file_password.h"
#include "app/core/killed_saves.h"
#include "app/core/replaced_file_kinds.h"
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

// A save removes what killed saves of its vault left: files named as a save of that vault names its
// new file and its staged backup, regular, this user's and owner-only as a save writes them. Names
// that differ in any way, files named as earlier versions named them, other kinds of files, files of
// another mode or owner, the files of another vault and those of a save still running stay.
TEST_F(SaveLeftoversTest, ASaveRemovesOnlyTheLeftoversOfItsVault)
{
    Save();
    auto nameOf = [](const QString &path) { return QFileInfo(path).fileName(); };
    const QString newFile = nameOf(NewSaveFileName(fileName));
    const QString otherNewFile = nameOf(NewSaveFileName(fileName));
    const QStringList leftovers{newFile, otherNewFile, nameOf(StagedBackupName(dir.file(otherNewFile)))};
    const QString mark = newFile.chopped(12);
    const QStringList others{
        mark + "AbCdEfGhIjK",
        mark + "AbCdEfGhIjKlM",
        mark + "AbCdEfGh_jKl",
        mark + "AbCdEfGh\u00e9jKl",
        mark + "AbCdEfGhIjKl.bak.bak",
        mark + "AbCdEfGhIjKl.tmp",
        mark + "AbCdEfGhIjKl.BAK",
        mark.mid(1) + "AbCdEfGhIjKl",
        nameOf(NewSaveFileName(dir.file("other.bvf"))),
        "vault.bvf.AbCdEf",
        "vault.bvf.zzZZzz.bak",
        "vault.bvf.backup",
        "vault.bvf.bak",
        ".vault.bvf.AbCdEf",
        "vault.bak.AbCdEf",
    };
    for (const QString &name : leftovers + others)
        Plant(name);
    // Not regular files, not owner-only, or not this user's.
    ASSERT_TRUE(QDir(dir.path()).mkdir(mark + "Folder000000"));
    bvtest::TempDir elsewhere;
    const QString pointedTo = elsewhere.file("kept.txt");
    ASSERT_TRUE(QFile(pointedTo).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(pointedTo, dir.file(mark + "Linked000000")));
    Plant(mark + "ReadByAll000", 0644);
    Plant(mark + "OwnerRead000", 0400);
    QStringList kept = others + QStringList{mark + "Folder000000", mark + "Linked000000", mark + "ReadByAll000",
                                            mark + "OwnerRead000"};
    Plant(mark + "Others000000");
    if (::chown(QFile::encodeName(dir.file(mark + "Others000000")).constData(), ::geteuid() + 1, -1) == 0)
        kept << mark + "Others000000"; // only root may give a file away
    else
        QFile::remove(dir.file(mark + "Others000000"));
    // A save running meanwhile (here or in another process) holds the lock of its new file.
    const QString running = nameOf(NewSaveFileName(fileName));
    const QString runningBackup = nameOf(StagedBackupName(dir.file(running)));
    Plant(running);
    Plant(runningBackup);
    {
        const TFd lock(::open(QFile::encodeName(dir.file(running)).constData(), O_RDWR | O_CLOEXEC));
        ASSERT_TRUE(MarkRunningSave(lock.Get()));
        Save();
        QStringList expected = kept + QStringList{"vault.bak", "vault.bvf", running, runningBackup};
        expected.sort();
        EXPECT_EQ(bvtest::FolderListing(dir.path()), expected);
    }
    // Once that save is over (or killed), its files are leftovers too.
    const TLeftoverSweep sweep = SweepSaveLeftovers(fileName);
    QStringList removed = sweep.Removed;
    removed.sort();
    QStringList expectedRemoved{running, runningBackup};
    expectedRemoved.sort();
    EXPECT_EQ(removed, expectedRemoved);
    EXPECT_TRUE(sweep.Failures.isEmpty()) << sweep.Failures.join(", ").toStdString();
    QStringList expected = kept + QStringList{"vault.bak", "vault.bvf"};
    expected.sort();
    EXPECT_EQ(bvtest::FolderListing(dir.path()), expected);
    for (const QString &name : others)
        EXPECT_EQ(bvtest::ModeOf(dir.file(name)), 0600u) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pointedTo));
    EXPECT_TRUE(Opens());
}

// Beside every kind of file the program replaces, a person's own files (backups named as people
// name them, copies of the file itself, a file under a name of the program's that it did not write)
// survive a save that follows a killed one, byte for byte; what the killed save wrote goes.
TEST(SaveLeftoversBesideEveryFileKind, APersonsFilesStayAndWhatAKilledSaveWroteGoes)
{
    const bvtest::TToolSources sources;
    for (const bvtest::TReplacedFileKind &kind : bvtest::ReplacedFileKinds(sources)) {
        SCOPED_TRACE(kind.What);
        bvtest::TempDir dir;
        const QString target = kind.SavedTwiceIn(dir);
        const QStringList persons = bvtest::PlantAPersonsFilesBeside(target);
        ASSERT_EQ(persons.size(), 6);
        std::map<QString, QByteArray> expected = bvtest::FolderContent(dir.path());
        std::map<QString, mode_t> modes;
        for (const QString &name : persons)
            modes[name] = bvtest::ModeOf(dir.file(name));

        ASSERT_TRUE(bvtest::LeaveTheFilesOfAKilledSave([&] { kind.Save(target, 2); }));
        ASSERT_GT(bvtest::FolderContent(dir.path()).size(), expected.size()) << "the killed save left nothing";
        const QByteArray replaced = bvtest::ReadFile(target);
        kind.Save(target, 2);
        ASSERT_NE(bvtest::ReadFile(target), replaced);
        expected[QLatin1String(kind.Name)] = bvtest::ReadFile(target);
        if (expected.count(QStringLiteral("vault.bak")))
            expected[QStringLiteral("vault.bak")] = replaced;
        EXPECT_EQ(bvtest::FolderContent(dir.path()), expected);
        for (const QString &name : persons)
            EXPECT_EQ(bvtest::ModeOf(dir.file(name)), modes[name]) << name.toStdString();
    }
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
    const QString besideTheFile = QDir(dir.path()).relativeFilePath(NewSaveFileName(real));
    const QString besideTheLink = QDir(dir.path()).relativeFilePath(NewSaveFileName(fileName));
    Plant(besideTheFile);
    Plant(besideTheLink);
    Save();
    EXPECT_EQ(bvtest::FolderListing(dir.file("real")), (QStringList{"vault.bak", "vault.bvf"}));
    EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{besideTheLink, "real", "vault.bvf"}));
    EXPECT_TRUE(QFileInfo(fileName).isSymLink());
    EXPECT_TRUE(Opens());
}

// A vault whose name takes a folder entry's whole length (255 bytes, in one-byte and in two-byte
// characters) saves on a file system without unnamed files, where the new file is named at once,
// and its next save removes what a killed one left.
TEST_F(SaveLeftoversTest, AVaultWithTheLongestNameSavesAndItsLeftoversGo)
{
    const platform::ScopedFileCalls named(bvtest::CallsWithoutUnnamedFiles());
    for (const QString &name : {QString(251, QLatin1Char('v')) + ".bvf", QString(125, QChar(0xe9)) + "v.bvf"}) {
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        bvtest::TempDir folder;
        fileName = folder.file(name);
        Save();
        ASSERT_TRUE(bvtest::LeaveTheFilesOfAKilledSave([this] { Save(); }));
        const QStringList kept{QFileInfo(fileName).completeBaseName() + ".bak", name};
        ASSERT_GT(bvtest::FolderListing(folder.path()).size(), kept.size());
        Save();
        EXPECT_EQ(bvtest::FolderListing(folder.path()), kept);
        EXPECT_TRUE(Opens());
    }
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
