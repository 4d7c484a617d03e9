#pragma once

#include "app/core/cipher_suite.h"
#include "app/core/password_prompt.h"
#include "app/core/vault_tree.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace bv {

class TVault;

// Password files ("*.bvf"). The head is described in password_file_head.h; after it come the
// folders in pre-order (the home folder first, every folder before its children), each as its
// 132-byte record (encrypted), the int32 length n of its item stream (plain) and the n bytes of
// the stream (encrypted). There is no count and no end marker. The records and streams form one
// cipher chain from the IV, in those pieces: each record, then each stream as a whole.

// Folders nest at most this deep (the home folder has depth 0). Deeper files are refused as damaged:
// nothing the program builds comes near it, and a hostile file could otherwise nest folders by the
// hundred thousand.
inline constexpr int MaxFolderDepth = 1000;

// The name a previous version of fileName is kept under: the same name with the extension ".bak"
// in place of its own ("vault.bvf" -> "vault.bak", "vault" -> "vault.bak").
QString BackupFileName(const QString &fileName);

// Writes the vault to fileName (created or replaced). The callers commit the focused folder first
// (TVault::CommitFocusedFolder). Every folder is written with its depth as Level and its record's
// Expanded flag as it stands. The cipher is WritableCipherId(cipherSetting), and that number is
// stored; scrambledPassword is the file password in scrambled form (empty: none);
// focusedFolderId is -1 when no folder is focused; an id no folder of the tree has is stored as -1.
//
// The file is written through a replacing file (platform/replacing_file.h): a new file in the same
// folder (mode 0600), every write checked, synced and then renamed over fileName in one step; with
// makeBak an existing fileName is first hard-linked (or copied) to BackupFileName of the file
// replaced, so the backup holds the version this save replaces and the name fileName never stands
// empty. A failure before that rename leaves fileName as it was. Raises EFileError (a
// std::runtime_error) with a message naming the file and the reason when the file cannot be written
// (a full disk, a file made read-only), the vault holds no folder or its folders nest deeper than
// MaxFolderDepth.
void SaveVaultFile(const TVaultTree &tree, const QString &fileName, const QByteArray &scrambledPassword,
                   CipherId cipherSetting, bool makeBak, std::int32_t focusedFolderId);

// Why LoadVaultFile refused a file. The quiet ones show nothing; LoadVaultFile shows an error box
// for the others.
enum class TVaultLoadStatus {
    Loaded,
    Missing,         // quiet: there is no such file
    NotPasswordFile, // quiet: shorter than 159 bytes, another header, a cipher number outside 1..10
    Cancelled,       // quiet: the password prompt was cancelled
    WrongPassword,   // box "The password you entered was incorrect."
    KeyCheckFailed,  // quiet: the key check block differs (damaged head or wrong cipher number)
    Damaged,         // box: the head is cut short or the folders cannot be read back as written
    Unreadable,      // box: the file cannot be opened or read
};

// What LoadVaultFile gives back. On Loaded, Tree holds the folders in file order, with every
// record as stored (Expanded, ItemCount, reserved members) and its item stream, and the tree's
// folder-id counter at the highest id read (at least 1). The caller swaps it into the open vault
// (AdoptLoadedVault) and takes FilePassword as the vault's file password; nothing of the open
// vault changes before that, so a refused file leaves it, its password and its name unchanged.
struct TVaultLoadResult
{
    TVaultLoadStatus Status = TVaultLoadStatus::Missing;
    // Empty on Loaded; otherwise what went wrong, the box's text for the statuses that show one.
    QString Message;

    std::unique_ptr<TVaultTree> Tree;
    QByteArray FilePassword; // scrambled; empty for a file without password
    std::int32_t FocusedFolderId = -1;
    CipherId Cipher = 0;

    bool Loaded() const { return Status == TVaultLoadStatus::Loaded; }
};

// Told after each folder read: the read position and the file's size, in bytes.
using TVaultLoadProgress = std::function<void(qint64 position, qint64 size)>;

// Reads the password file fileName. When the file has a password, asks for it through prompt
// (caption "Brimvane - Enter File Password"). Shows the error box for WrongPassword, Damaged and
// Unreadable (through the message-box service); the other refusals are quiet. progress, when
// set, follows the folders as they are read.
TVaultLoadResult LoadVaultFile(const QString &fileName, const TPasswordPrompt &prompt,
                               const TVaultLoadProgress &progress = {});

// Hands the loaded folders to the vault (the vault's old folders go back into the result) and
// focuses the first folder whose id is the stored focused id, unpacking its items; none for -1
// or an id no folder has. Returns the focused folder. Does nothing for a refused file.
TFolderNode *AdoptLoadedVault(TVault &vault, TVaultLoadResult &loaded);

// The format on open devices, for the file functions above, tools and tests. The writer raises
// EFileError when the device takes less than given and when the tree is empty. The reader takes a
// random-access device positioned at the file's start and shows no message; Message holds the
// reason alone, without the file's name.
void WriteVaultFile(QIODevice &out, const TVaultTree &tree, const QByteArray &scrambledPassword, CipherId cipherSetting,
                    std::int32_t focusedFolderId);
TVaultLoadResult ReadVaultFile(QIODevice &in, const TPasswordPrompt &prompt, const TVaultLoadProgress &progress = {});

} // namespace bv
