/*
 * Saves a vault through a replacing file, loads one back with its error boxes, and hands a loaded
 * tree to the open vault. Loading fills a separate result, so the open vault changes only when the
 * caller passes that result to AdoptLoadedVault. The byte format is left to WriteVaultFile and
 * ReadVaultFile, which see just a device.
 */
#include "app/core/vault_file.h"

#include "app/core/message_boxes.h"
#include "app/core/vault.h"
#include "base/file_error.h"
#include "platform/replacing_file.h"

#include <QFile>

namespace bv {

QString BackupFileName(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot counts only past the first character of the last path part: "/a.b/vault" (slash 4, dot
    // 2) gives "/a.b/vault.bak", and ".bvf" (slash -1, dot 0) gives ".bvf.bak".
    const QString base = dot > slash + 1 ? fileName.left(dot) : fileName;
    return base + QStringLiteral(".bak");
}

void SaveVaultFile(const TVaultTree &tree, const QString &fileName, const QByteArray &scrambledPassword,
                   CipherId cipherSetting, bool makeBak, std::int32_t focusedFolderId)
{
    platform::TReplacingFile file(fileName);
    try {
        WriteVaultFile(file.Device(), tree, scrambledPassword, cipherSetting, focusedFolderId);
    } catch (const EFileError &error) {
        // Leaving here skips Commit, so the old file stays in place.
        throw EFileError::CannotCreate(fileName, QString::fromStdString(error.what()));
    }
    file.Commit(makeBak ? BackupFileName(file.FileName()) : QString());
}

TVaultLoadResult LoadVaultFile(const QString &fileName, const TPasswordPrompt &prompt,
                               const TVaultLoadProgress &progress)
{
    QFile file(fileName);
    TVaultLoadResult result;
    // The result still has its default status, Missing.
    if (!file.exists()) {
        result.Message = QStringLiteral("The file \"%1\" does not exist.").arg(fileName);
        return result;
    }
    if (file.open(QIODevice::ReadOnly)) {
        result = ReadVaultFile(file, prompt, progress);
    } else {
        result.Status = TVaultLoadStatus::Unreadable;
        result.Message = file.errorString();
    }

    switch (result.Status) {
    case TVaultLoadStatus::WrongPassword:
        ShowIncorrectPassword();
        break;
    case TVaultLoadStatus::Damaged:
        // The two-argument arg fills both places in one pass, so a "%2" inside the file name stays
        // literal.
        result.Message =
            QStringLiteral("The password file \"%1\" is damaged and was not opened. %2").arg(fileName, result.Message);
        ShowMessageBox(mkError, result.Message);
        break;
    case TVaultLoadStatus::Unreadable:
        result.Message = QString::fromStdString(EFileError::CannotOpen(fileName, result.Message).what());
        ShowMessageBox(mkError, result.Message);
        break;
    default:
        break;
    }
    return result;
}

TFolderNode *AdoptLoadedVault(TVault &vault, TVaultLoadResult &loaded)
{
    if (!loaded.Loaded())
        return nullptr;
    vault.AdoptTree(*loaded.Tree);
    // Looked up after the swap, when loaded.Tree holds the old folders.
    TFolderNode *focused = loaded.FocusedFolderId == -1 ? nullptr : vault.Tree().FindById(loaded.FocusedFolderId);
    vault.SetFocusedFolder(focused);
    return focused;
}

} // namespace bv
