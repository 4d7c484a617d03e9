#include "app/core/file_bytes.h"
#include "app/core/file_password.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/random_bytes.h"
#include "app/core/secured_file.h"
#include "app/core/user_accounts.h"
#include "app/core/users_file.h"
#include "app/core/vault_file.h"
#include "app/core/vault_tree.h"
#include "base/file_error.h"
#include "platform/registry.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace bv;

namespace {

// Every entry of a folder with its bytes.
std::map<QString, QByteArray> FolderContent(const QString &folder)
{
    std::map<QString, QByteArray> content;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        content[name] = bvtest::ReadFile(QDir(folder).filePath(name));
    return content;
}

// Each save writes version 1 or 2 of its file, both well over 4 KB. A failure raises an exception
// with the message the program shows.
using TSave = std::function<void(const QString &target, int version)>;

void SaveVault(const QString &target, int version, bool backup)
{
    TVaultTree tree;
    TFolderNode *folder = tree.ResetToNewVault();
    folder->Items = PackItems(bvtest::MakeItems(10 * version, 3));
    folder->Data.ItemCount = 3;
    SaveVaultFile(tree, target, ScrambleText("pw"), DefaultCipherId, backup, -1);
}

void SaveUserTable(const QString &target, int version)
{
    TUserTable users;
    for (int i = 0; i < 200; ++i)
        users.Append(
            MakeUserRecord(QStringLiteral("user%1").arg(i),
                           QString::fromLatin1(bvtest::RandomBytes(16, unsigned(version * 1000 + i)).toHex())));
    SaveUsers(target, users);
}

void SaveSettings(const QString &target, int version)
{
    auto registry = platform::Registry::OpenFile(target);
    registry->WriteBinary(QStringLiteral("Software\\Brimvane 1.90\\alice\\Toolbars"), QStringLiteral("Positions"),
                          bvtest::RandomBytes(3000, unsigned(version)));
    if (!registry->Flush())
        throw std::runtime_error(registry->LastError().toStdString());
}

// The files the file tool reads, in a folder of their own.
struct TToolSources
{
    TToolSources()
    {
        for (int version : {1, 2}) {
            bvtest::WriteFile(Plain(version), bvtest::RandomBytes(6000, unsigned(version)));
            EncryptSecuredFile(Plain(version), Secured(version), cidRC6, "pw");
        }
    }
    QString Plain(int version) const { return Dir.file(QStringLiteral("plain%1").arg(version)); }
    QString Secured(int version) const { return Dir.file(QStringLiteral("plain%1.BSF").arg(version)); }

    bvtest::TempDir Dir;
};

// Every file the program replaces, saved on a disk with no space left and on one with a few KB:
// the save fails and says why, naming the file and the system's reason; the old file stays whole,
// byte for byte (the vault's backup too), with nothing left beside it; and the next save, with room
// again, goes through.
TEST(FullDiskSaves, EveryFileKindKeepsItsOldFileAndSaysWhy)
{
    const TToolSources sources;
    const struct
    {
        const char *what;
        const char *name;
        TSave save;
    } kinds[] = {
        {"password file", "vault.bvf", [](const QString &t, int v) { SaveVault(t, v, false); }},
        {"password file with backup", "vault.bvf", [](const QString &t, int v) { SaveVault(t, v, true); }},
        {"users file", "Users.dob", SaveUserTable},
        {"settings file", "registry.json", SaveSettings},
        {"secured file", "plain.BSF",
         [&](const QString &t, int v) { EncryptSecuredFile(sources.Plain(v), t, cidRC6, "pw"); }},
        {"decrypted file", "plain", [&](const QString &t, int v) { DecryptSecuredFile(sources.Secured(v), t, "pw"); }},
    };
    for (const auto &kind : kinds) {
        for (const qint64 freeBytes : {0, 4096}) {
            SCOPED_TRACE(std::string(kind.what) + ", bytes free: " + std::to_string(freeBytes));
            bvtest::TempDir dir;
            const QString target = dir.file(QLatin1String(kind.name));
            // Twice, so that a vault saved with a backup has one.
            kind.save(target, 1);
            kind.save(target, 1);
            const QByteArray old = bvtest::ReadFile(target);
            ASSERT_GT(old.size(), 4096);
            const std::map<QString, QByteArray> before = FolderContent(dir.path());

            QString message;
            {
                const bvtest::ScopedInjectedFileCalls disk(freeBytes);
                try {
                    kind.save(target, 2);
                    ADD_FAILURE() << "the save did not fail";
                } catch (const std::exception &error) {
                    message = QString::fromUtf8(error.what());
                }
            }
            EXPECT_TRUE(message.contains(target)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
            EXPECT_EQ(bvtest::ReadFile(target), old);
            EXPECT_EQ(FolderContent(dir.path()), before);

            kind.save(target, 2);
            EXPECT_NE(bvtest::ReadFile(target), old);
        }
    }
}

} // namespace
