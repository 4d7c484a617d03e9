// bv-inspect run as the shell would run it, on files the program's writers made.
#include "app/core/file_password.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/secured_file.h"
#include "app/core/users_file.h"
#include "app/core/vault_file.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace bv;

namespace {

// The exit code stays at -1 when the tool did not start, did not finish in time or crashed, which
// matches none of the codes 0, 1 and 2 that the tests expect.
struct ToolRun
{
    int ExitCode = -1;
    QByteArray Out;
    QString Err;
};

// Runs the tool to its end and collects what it printed. Standard output stays raw bytes, because
// it can be decrypted file content; the error text is decoded and trimmed, so that a line break at
// its end does not matter in comparisons.
ToolRun Inspect(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(BV_INSPECT), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

// A parse error is noted but does not stop the test; the object is then empty and the checks that
// follow fail on missing values.
QJsonObject Json(const ToolRun &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.Out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

struct BvInspectTest : ::testing::Test
{
    bvtest::TempDir dir;
};

TEST_F(BvInspectTest, VaultPrintsTheHeadAndEveryFolderAndItem)
{
    TVaultTree tree;
    TFolderNode *folder1 = tree.ResetToNewVault();
    const TItem item = bvtest::MakeItem(6);
    // One filled item and one left at its defaults, so that an item without any text is printed as
    // well and is not dropped.
    folder1->Items = PackItems({item, TItem{}});
    // The bytes are in the Windows-1252 code page, where 0x80 is the euro sign. The tool has to
    // print U+00C4 and U+20AC; read as Latin-1, the second would come out as a control character.
    TFolderNode *named = tree.NewFolder(folder1, "\xC4rger \x80");
    named->Data.FlagMarker = 20;
    named->Data.Reserved120[1] = -7;
    const QString file = dir.file("vault.bvf");
    // The password as typed, in 8 bits: "café".
    SaveVaultFile(tree, file, ScrambleText("caf\xE9"), cidSerpent, false, named->Data.FolderId);

    // The password goes in as Unicode text, while the file was made with the single byte 0xE9, so
    // the tool must convert it back to 8 bits before the key can match.
    const ToolRun run = Inspect({"vault", file, "--password", QStringLiteral("caf\u00E9")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject json = Json(run);
    EXPECT_EQ(json["Header"].toString(), "Nolt - BV.PFile v1.1 - ");
    EXPECT_EQ(json["CipherId"].toInt(), cidSerpent);
    EXPECT_EQ(json["CipherName"].toString(), "Serpent");
    EXPECT_EQ(json["Password"].toString(), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(json["KeyCheck"].toString().size(), 64);
    EXPECT_EQ(json["FocusedFolderId"].toInt(), named->Data.FolderId);

    const QJsonArray folders = json["Folders"].toArray();
    // The root, the folder that the reset returned and the one added below it, listed with each
    // parent before its child. Their levels count from 0 at the root.
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0]["Name"].toString(), "Brimvane");
    EXPECT_EQ(folders[1]["Level"].toInt(), 1);
    const QJsonObject third = folders[2].toObject();
    EXPECT_EQ(third["Name"].toString(), QStringLiteral("\u00C4rger \u20AC"));
    EXPECT_EQ(third["Level"].toInt(), 2);
    EXPECT_EQ(third["FlagMarker"].toInt(), 20);
    EXPECT_EQ(third["Reserved120"].toArray(), (QJsonArray{0, -7}));
    // Nothing was packed into this folder, so it has no item data at all and its list is empty,
    // not missing.
    EXPECT_EQ(third["StreamSize"].toInt(), 0);
    EXPECT_TRUE(third["Items"].toArray().isEmpty());

    const QJsonArray items = folders[1]["Items"].toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject first = items[0].toObject();
    EXPECT_EQ(first["ItemType"].toInt(), item.Data.ItemType);
    EXPECT_EQ(first["Description"].toString(), "Item 6");
    EXPECT_EQ(first["FieldA"].toString(), "A-6");
    EXPECT_EQ(first["FieldI"].toString(), "I-6");
    // Compared exactly, so the dates must be printed with enough digits to give back the same
    // double.
    EXPECT_EQ(first["DateAdded"].toDouble(), item.Data.DateAdded);
    EXPECT_EQ(first["ExpiryDate"].toDouble(), item.Data.ExpiryDate);
    EXPECT_EQ(first["HotMark"].toInt(), item.Data.HotMark);
    EXPECT_EQ(first["Notes"].toString(), "notes 6");
    EXPECT_EQ(first["SecondText"].toString(), "second text 6");
    EXPECT_EQ(first["Reserved3240"].toArray().size(), 15);
    EXPECT_EQ(first["Reserved2724"].toArray()[3].toString(), "r36");
    EXPECT_EQ(items[1]["Description"].toString(), "");
}

TEST_F(BvInspectTest, RefusedFilesExitWithTheProgramsMessage)
{
    TVaultTree tree;
    tree.ResetToNewVault();
    const QString file = dir.file("vault.bvf");
    SaveVaultFile(tree, file, ScrambleText("pw"), DefaultCipherId, false, -1);

    // Only the case differs from the real password. The refusal must leave standard output empty,
    // so that a script reading it does not take a partial result for a vault.
    const ToolRun wrong = Inspect({"vault", file, "--password", "PW"});
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_EQ(wrong.Err, "The password you entered was incorrect.");
    EXPECT_TRUE(wrong.Out.isEmpty());

    const ToolRun none = Inspect({"vault", file});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_TRUE(none.Err.contains("--password"));

    QFile cut(file);
    // Cuts the file inside its head. This comes after the password checks because they need the
    // whole file; the right password is given below, so the damage is the only reason left to
    // refuse.
    ASSERT_TRUE(cut.resize(190));
    const ToolRun damaged = Inspect({"vault", file, "--password", "pw"});
    EXPECT_EQ(damaged.ExitCode, 1);
    EXPECT_EQ(damaged.Err, "The password file \"" + file +
                               "\" is damaged and was not opened. "
                               "The file ends inside its head (190 bytes).");

    // Exit code 2 is for a wrong command line, 1 for a file that was refused. A missing password
    // counts as the former for secured files and as the latter for vaults.
    EXPECT_EQ(Inspect({"vault"}).ExitCode, 2);
    EXPECT_EQ(Inspect({"secured", file}).ExitCode, 2);
}

TEST_F(BvInspectTest, UsersPrintsEveryRecord)
{
    TUserTable users;
    for (const char *name : {"alice", "b\xF6rje"}) {
        // The braces zero the whole record, so no stray bytes are written for the fields that are
        // not set here.
        TUserRecord user{};
        user.Flags = 1;
        user.UserName.assign(QByteArray(name));
        user.Password.assign(QByteArray("pass ") + name);
        // A value with an exact binary form, so it can be compared for equality after the trip
        // through the file and JSON.
        user.LastLogin = 45123.5;
        users.Append(user);
    }
    const QString file = dir.file("Users.dob");
    SaveUsers(file, users);

    const ToolRun run = Inspect({"users", file});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray records = Json(run)["Users"].toArray();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0]["UserName"].toString(), "alice");
    EXPECT_EQ(records[1]["UserName"].toString(), QStringLiteral("b\u00F6rje"));
    EXPECT_EQ(records[1]["Password"].toString(), QStringLiteral("pass b\u00F6rje"));
    EXPECT_EQ(records[1]["LastLogin"].toDouble(), 45123.5);
    EXPECT_EQ(records[1]["Flags"].toInt(), 1);

    EXPECT_EQ(Inspect({"users", dir.file("none.dob")}).ExitCode, 1);
}

TEST_F(BvInspectTest, SecuredChecksTheKeyAndDecrypts)
{
    const QString source = dir.file("plain.txt");
    const QByteArray content = QByteArray("secret content ").repeated(1000);
    QFile plain(source);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(content);
    // Closed before encrypting, since buffered bytes might otherwise not be on the disk yet when
    // the file is read.
    plain.close();
    const QString secured = dir.file("plain.txt.BSF");
    EncryptSecuredFile(source, secured, cidBlowfish, "p\xE4ss");

    const QString out = dir.file("out.txt");
    // With --out the content goes to the file and standard output carries the JSON description.
    // Without it, as below, standard output is the decrypted content itself, all 15000 bytes with
    // nothing added.
    const ToolRun run = Inspect({"secured", secured, "--password", QStringLiteral("p\u00E4ss"), "--out", out});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(Json(run)["CipherName"].toString(), "Blowfish");
    QFile decrypted(out);
    ASSERT_TRUE(decrypted.open(QIODevice::ReadOnly));
    EXPECT_EQ(decrypted.readAll(), content);

    const ToolRun toStdout = Inspect({"secured", secured, "--password", QStringLiteral("p\u00E4ss")});
    EXPECT_EQ(toStdout.ExitCode, 0);
    EXPECT_EQ(toStdout.Out, content);

    const ToolRun wrong = Inspect({"secured", secured, "--password", "pass"});
    EXPECT_EQ(wrong.ExitCode, 1);
    // Not one byte may come out under a wrong password, because standard output would be taken for
    // the file's content.
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_FALSE(wrong.Err.isEmpty());
}

} // namespace
