#pragma once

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
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <functional>
#include <stdexcept>
#include <vector>

// Every kind of file the program replaces, each saved the way the program saves it.
namespace bvtest {

// Each save writes version 1 or 2 of its file, both well over 4 KB. A failure raises an exception
// with the message the program shows.
using TSave = std::function<void(const QString &target, int version)>;

inline void SaveVault(const QString &target, int version, bool backup)
{
    bv::TVaultTree tree;
    bv::TFolderNode *folder = tree.ResetToNewVault();
    folder->Items = bv::PackItems(MakeItems(10 * version, 3));
    folder->Data.ItemCount = 3;
    bv::SaveVaultFile(tree, target, bv::ScrambleText("pw"), bv::DefaultCipherId, backup, -1);
}

inline void SaveUserTable(const QString &target, int version)
{
    bv::TUserTable users;
    for (int i = 0; i < 200; ++i)
        users.Append(bv::MakeUserRecord(QStringLiteral("user%1").arg(i),
                                        QString::fromLatin1(RandomBytes(16, unsigned(version * 1000 + i)).toHex())));
    bv::SaveUsers(target, users);
}

inline void SaveSettings(const QString &target, int version)
{
    auto registry = bv::platform::Registry::OpenFile(target);
    registry->WriteBinary(QStringLiteral("Software\\Brimvane 1.90\\alice\\Toolbars"), QStringLiteral("Positions"),
                          RandomBytes(3000, unsigned(version)));
    if (!registry->Flush())
        throw std::runtime_error(registry->LastError().toStdString());
}

// The files the file tool reads, in a folder of their own.
struct TToolSources
{
    TToolSources()
    {
        for (int version : {1, 2}) {
            WriteFile(Plain(version), RandomBytes(6000, unsigned(version)));
            bv::EncryptSecuredFile(Plain(version), Secured(version), bv::cidRC6, "pw");
        }
    }
    QString Plain(int version) const { return Dir.file(QStringLiteral("plain%1").arg(version)); }
    QString Secured(int version) const { return Dir.file(QStringLiteral("plain%1.BSF").arg(version)); }

    TempDir Dir;
};

struct TReplacedFileKind
{
    const char *What;
    const char *Name; // the file's name as the program names it
    TSave Save;

    // Saves version 1 of the file into folder twice, so that a vault saved with a backup has one;
    // the file's path.
    QString SavedTwiceIn(const TempDir &folder) const
    {
        const QString target = folder.file(QLatin1String(Name));
        Save(target, 1);
        Save(target, 1);
        return target;
    }
};

// The vault (with and without a backup), the users file, the settings file, and the secured and
// decrypted files of the file tool, which reads from sources.
inline std::vector<TReplacedFileKind> ReplacedFileKinds(const TToolSources &sources)
{
    return {
        {"password file", "vault.bvf", [](const QString &t, int v) { SaveVault(t, v, false); }},
        {"password file with backup", "vault.bvf", [](const QString &t, int v) { SaveVault(t, v, true); }},
        {"users file", "Users.dob", SaveUserTable},
        {"settings file", "registry.json", SaveSettings},
        {"secured file", "plain.BSF",
         [&sources](const QString &t, int v) { bv::EncryptSecuredFile(sources.Plain(v), t, bv::cidRC6, "pw"); }},
        {"decrypted file", "plain",
         [&sources](const QString &t, int v) { bv::DecryptSecuredFile(sources.Secured(v), t, "pw"); }},
    };
}

} // namespace bvtest
