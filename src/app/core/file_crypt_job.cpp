#include "app/core/file_crypt_job.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>

namespace bv {

namespace {

const QString SecuredExtension = QStringLiteral(".BSF");

QString Word(TFileCryptDirection direction, const char *encrypt, const char *decrypt)
{
    return QLatin1String(direction == TFileCryptDirection::Encrypt ? encrypt : decrypt);
}

// One file: Done when it was written.
SecuredFileStatus ProcessFile(const TFileCryptRequest &request, const QString &source,
                              const SecuredFileProgress &progress)
{
    const QString target = FileCryptTarget(request, source);
    return request.Direction == TFileCryptDirection::Encrypt
               ? EncryptSecuredFile(source, target, request.Cipher, request.Passphrase, progress)
               : DecryptSecuredFile(source, target, request.Passphrase, progress);
}

// Whether the run will write the target of source: every encryption does; a decryption only
// when the file is a secured file the password opens. A file that cannot be read counts as
// written, so that the run itself reports why it stops there.
bool WillWrite(const TFileCryptRequest &request, const QString &source)
{
    if (request.Direction == TFileCryptDirection::Encrypt)
        return true;
    try {
        return CheckSecuredFileHead(source, request.Passphrase) == SecuredFileStatus::Done;
    } catch (const std::exception &) {
        return true;
    }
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
        if (!QFileInfo(source).isFile() || !WillWrite(request, source))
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
            const SecuredFileStatus status = ProcessFile(request, source, callbacks.Progress);
            if (status == SecuredFileStatus::Done)
                ++result.Count;
            else if (status == SecuredFileStatus::Cancelled)
                result.Cancelled = true;
            else
                result.Failures.push_back({QFileInfo(source).fileName(), status});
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

namespace {

const QString ReportGap = QStringLiteral("\r\n\r\n");

// A run that was not cancelled and wrote nothing without trying to read a file: every file was
// skipped or is gone (a decryption that tried files and failed them is a completed run).
bool NothingTried(TFileCryptDirection direction, const TFileCryptResult &result)
{
    const int tried = result.Rows - result.Skipped;
    return !result.Cancelled && result.Count == 0 && (direction == TFileCryptDirection::Encrypt || tried == 0);
}

// Why a run that tried nothing wrote nothing: "No file was encrypted: 2 skipped.".
QString NothingTriedSummary(TFileCryptDirection direction, const TFileCryptResult &result)
{
    const int gone = result.Rows - result.Skipped;
    QStringList reasons;
    if (result.Skipped > 0)
        reasons << QStringLiteral("%1 skipped").arg(result.Skipped);
    if (gone > 0)
        reasons << QStringLiteral("%1 no longer on the disk").arg(gone);
    QString summary = Word(direction, "No file was encrypted", "No file was decrypted");
    if (!reasons.isEmpty())
        summary += QStringLiteral(": ") + reasons.join(QStringLiteral(", "));
    return summary + QLatin1Char('.');
}

// "These files were not decrypted:" and one line per file passed over with the reason.
QString FailuresList(const std::vector<TFileCryptFailure> &failures)
{
    if (failures.empty())
        return {};
    QString list = ReportGap + QStringLiteral("These files were not decrypted:");
    const int named = std::min(int(failures.size()), FailuresNamed);
    for (int i = 0; i < named; ++i)
        list += QStringLiteral("\r\n") + failures[size_t(i)].FileName + QStringLiteral(": ") +
                FileCryptFailureReason(failures[size_t(i)].Status);
    if (int(failures.size()) > named)
        list += QStringLiteral("\r\n... and %1 more").arg(int(failures.size()) - named);
    return list;
}

QString SkippedLine(int skipped)
{
    return QStringLiteral("%1 file(s) skipped: the file of the same name in the destination folder was kept.")
        .arg(skipped);
}

// The report of a run that wrote files.
QString WrittenReport(TFileCryptDirection direction, const TFileCryptResult &result)
{
    const QString count = QString::number(result.Count);
    const int tried = result.Rows - result.Skipped;
    if (direction == TFileCryptDirection::Encrypt)
        return count + QStringLiteral(" file(s) encrypted.") + ReportGap +
               QStringLiteral("The file(s) were saved in the destination folder with a file extension of .BSF");
    if (result.Count < tried)
        return count + QStringLiteral(" out of ") + QString::number(tried) + QStringLiteral(" file(s) decrypted.") +
               ReportGap +
               QStringLiteral("Some files could not be decrypted due to the wrong data format or incorrect password.") +
               FailuresList(result.Failures);
    return count + QStringLiteral(" file(s) decrypted.") + ReportGap +
           QStringLiteral("The file(s) were saved in the destination folder without a file extension of .BSF");
}

// The report of a run that wrote nothing: why. Encryption writes every file that is still there,
// so its files were skipped or gone; a decryption that tried files found none it could read.
QString NothingWrittenReport(TFileCryptDirection direction, const TFileCryptResult &result)
{
    if (!NothingTried(direction, result)) {
        QString report = QStringLiteral("No file(s) decrypted.") + ReportGap +
                         QStringLiteral("This is probably due to the wrong data format or incorrect password.") +
                         FailuresList(result.Failures);
        if (result.Skipped > 0)
            report += ReportGap + SkippedLine(result.Skipped);
        return report;
    }
    QString report = NothingTriedSummary(direction, result);
    if (result.Skipped > 0)
        report += ReportGap + QStringLiteral("The files of the same names in the destination folder were kept.");
    return report;
}

} // namespace

QString FileCryptFailureReason(SecuredFileStatus status)
{
    switch (status) {
    case SecuredFileStatus::UnknownCipher:
        return QStringLiteral("made with an unknown encryption method");
    case SecuredFileStatus::WrongPassword:
        return QStringLiteral("wrong password, or the file is damaged");
    default:
        return QStringLiteral("not a Brimvane secured file");
    }
}

QString FileCryptDoneText(TFileCryptDirection direction, const TFileCryptResult &result)
{
    // A run that tried no file completed nothing: the window says why, as the report does.
    if (NothingTried(direction, result))
        return NothingTriedSummary(direction, result);
    const QString what = result.Cancelled ? Word(direction, "Encryption Cancelled: ", "Decryption Cancelled: ")
                                          : Word(direction, "Encryption Complete: ", "Decryption Complete: ");
    return what + QString::number(result.Count) + QStringLiteral(" file(s)");
}

QString FileCryptReport(TFileCryptDirection direction, const TFileCryptResult &result)
{
    if (result.Count == 0)
        return NothingWrittenReport(direction, result);
    QString report = WrittenReport(direction, result);
    if (result.Skipped > 0)
        report += ReportGap + SkippedLine(result.Skipped);
    return report;
}

} // namespace bv
