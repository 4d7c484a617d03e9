#include "app/core/file_crypt_job.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <exception>

namespace bv {

namespace {

const QString SecuredExtension = QStringLiteral(".BSF");

QString Word(TFileCryptDirection direction, const char *encrypt, const char *decrypt)
{
    return QLatin1String(direction == TFileCryptDirection::Encrypt ? encrypt : decrypt);
}

// One file; true when it was written.
bool ProcessFile(const TFileCryptRequest &request, const QString &source, const SecuredFileProgress &progress,
                 bool &cancelled)
{
    const QString target = FileCryptTarget(request, source);
    const SecuredFileStatus status =
        request.Direction == TFileCryptDirection::Encrypt
            ? EncryptSecuredFile(source, target, request.Cipher, request.Passphrase, progress)
            : DecryptSecuredFile(source, target, request.Passphrase, progress);
    cancelled = status == SecuredFileStatus::Cancelled;
    return status == SecuredFileStatus::Done;
}

} // namespace

QString EncryptedFileName(const QString &destination, const QString &source)
{
    return QDir(destination).filePath(QFileInfo(source).fileName() + SecuredExtension);
}

QString DecryptedFileName(const QString &destination, const QString &source)
{
    QString name = QFileInfo(source).fileName();
    if (name.endsWith(SecuredExtension, Qt::CaseInsensitive))
        name.chop(SecuredExtension.size());
    return QDir(destination).filePath(name);
}

QString FileCryptTarget(const TFileCryptRequest &request, const QString &source)
{
    return request.Direction == TFileCryptDirection::Encrypt ? EncryptedFileName(request.Destination, source)
                                                             : DecryptedFileName(request.Destination, source);
}

bool ConfirmReplacements(TFileCryptRequest &request, const std::function<TReplaceAnswer(const QString &target)> &ask)
{
    bool replaceAll = false;
    QSet<QString> written;
    for (int row = 0; row < request.Files.size(); ++row) {
        const QString &source = request.Files[row];
        if (!QFileInfo(source).isFile())
            continue;
        const QString target = QFileInfo(FileCryptTarget(request, source)).absoluteFilePath();
        if (!replaceAll && (QFileInfo(target).isFile() || written.contains(target))) {
            switch (ask(target)) {
            case TReplaceAnswer::Cancel:
                return false;
            case TReplaceAnswer::Skip:
                request.SkippedRows.insert(row);
                continue;
            case TReplaceAnswer::ReplaceAll:
                replaceAll = true;
                break;
            case TReplaceAnswer::Replace:
                break;
            }
        }
        written.insert(target);
    }
    return true;
}

TFileCryptResult RunFileCrypt(const TFileCryptRequest &request, const TFileCryptCallbacks &callbacks)
{
    TFileCryptResult result;
    result.Rows = int(request.Files.size());
    for (int row = 0; row < result.Rows; ++row) {
        const QString &source = request.Files[row];
        if (request.SkippedRows.contains(row)) {
            ++result.Skipped;
            continue;
        }
        if (!QFileInfo(source).isFile())
            continue;
        if (callbacks.FileStarted && !callbacks.FileStarted(row, QFileInfo(source).fileName())) {
            result.Cancelled = true;
            break;
        }
        try {
            if (ProcessFile(request, source, callbacks.Progress, result.Cancelled))
                ++result.Count;
        } catch (const std::exception &error) {
            result.Error = QString::fromStdString(error.what());
            break;
        }
        if (result.Cancelled)
            break;
    }
    return result;
}

QString FileCryptBusyText(TFileCryptDirection direction, const QString &fileName)
{
    return Word(direction, "Encrypting ", "Decrypting ") + fileName + QStringLiteral("...");
}

QString FileCryptDoneText(TFileCryptDirection direction, const TFileCryptResult &result)
{
    const QString what = result.Cancelled ? Word(direction, "Encryption Cancelled: ", "Decryption Cancelled: ")
                                          : Word(direction, "Encryption Complete: ", "Decryption Complete: ");
    return what + QString::number(result.Count) + QStringLiteral(" file(s)");
}

namespace {

QString WrittenReport(TFileCryptDirection direction, const TFileCryptResult &result)
{
    const QString count = QString::number(result.Count);
    const int tried = result.Rows - result.Skipped;
    if (direction == TFileCryptDirection::Encrypt)
        return count + QStringLiteral(" file(s) encrypted.\r\n\r\nThe file(s) were saved in the destination folder "
                                      "with a file extension of .BSF");
    if (tried == 0)
        return QStringLiteral("No file(s) decrypted.");
    if (result.Count == 0)
        return QStringLiteral("No file(s) decrypted.\r\n\r\nThis is probably due to the wrong data format or "
                              "incorrect password.");
    if (result.Count < tried)
        return count + QStringLiteral(" out of ") + QString::number(tried) +
               QStringLiteral(" file(s) decrypted.\r\n\r\nSome files could not be decrypted due to the wrong data "
                              "format or incorrect password.");
    return count + QStringLiteral(" file(s) decrypted.\r\n\r\nThe file(s) were saved in the destination folder "
                                  "without a file extension of .BSF");
}

} // namespace

QString FileCryptReport(TFileCryptDirection direction, const TFileCryptResult &result)
{
    QString report = WrittenReport(direction, result);
    if (result.Skipped > 0)
        report += QStringLiteral("\r\n\r\n%1 file(s) skipped: the file of the same name in the destination folder "
                                 "was kept.")
                      .arg(result.Skipped);
    return report;
}

} // namespace bv
