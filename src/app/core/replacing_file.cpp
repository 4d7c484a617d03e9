#include "app/core/replacing_file.h"

#include "app/core/file_error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace bv {

namespace {

QString ResolvedTarget(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return fileName;
}

// Renames like rename(2): an existing file of the new name is replaced in the same step.
std::error_code RenameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(FsPath(from), FsPath(to), error);
    return error;
}

} // namespace

std::filesystem::path FsPath(const QString &name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString BackupFileName(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash + 1 ? fileName.left(dot) : fileName;
    return base + QStringLiteral(".bak");
}

TReplacingFile::TReplacingFile(const QString &fileName) : FFileName(ResolvedTarget(fileName)), FFile(FFileName)
{
    if (!FFile.open(QIODevice::WriteOnly))
        throw EFileError::CannotCreate(FFileName, FFile.errorString());
    if (!FFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Fail(FFile.errorString());
}

void TReplacingFile::Commit(bool makeBackup)
{
    if (!FFile.flush())
        Fail(FFile.errorString());
    if (::fsync(FFile.handle()) != 0)
        Fail(QString::fromLocal8Bit(std::strerror(errno)));
    const QString backup = BackupFileName(FFileName);
    const bool backedUp = makeBackup && QFileInfo::exists(FFileName);
    if (backedUp) {
        if (const std::error_code error = RenameOver(FFileName, backup))
            Fail(QStringLiteral("The old file cannot be kept as \"%1\": %2")
                     .arg(backup, QString::fromLocal8Bit(error.message())));
    }
    if (!FFile.commit()) {
        const QString reason = FFile.errorString();
        if (backedUp)
            RenameOver(backup, FFileName);
        throw EFileError::CannotCreate(FFileName, reason);
    }
}

void TReplacingFile::Fail(const QString &reason)
{
    FFile.cancelWriting();
    throw EFileError::CannotCreate(FFileName, reason);
}

} // namespace bv
