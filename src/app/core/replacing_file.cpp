#include "app/core/replacing_file.h"

#include "app/core/file_error.h"
#include "platform/file_calls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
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

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes out of scope.
class TFd
{
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Errors of link(2) that mean the file system cannot make hard links here, rather than a failure.
bool NoHardLinks(int error)
{
    return error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
           error == EXDEV;
}

// Copies `from` into the new file `to` (owner only) and syncs it; 0 or the errno of the failure.
int CopySynced(const QByteArray &from, const QByteArray &to)
{
    const TFd in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return errno;
    const TFd out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        return errno;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.Get(), buffer + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
    }
    return platform::FileCalls().Fsync(out.Get()) == 0 ? 0 : errno;
}

// Syncs the folder that holds fileName, so that a rename in it reaches the disk; 0 or the errno.
int SyncFolderOf(const QString &fileName)
{
    const TFd folder(
        ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return errno;
    return platform::FileCalls().Fsync(folder.Get()) == 0 ? 0 : errno;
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

TReplacingFile::TReplacingFile(const QString &fileName)
    : FFileName(ResolvedTarget(fileName)), FFile(FFileName + QStringLiteral(".XXXXXX"))
{
    if (!FFile.open())
        throw EFileError::CannotCreate(FFileName, FFile.errorString());
    if (!FFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Fail(FFile.errorString());
}

void TReplacingFile::Commit(bool makeBackup)
{
    const platform::TFileCalls &calls = platform::FileCalls();
    if (!FFile.flush())
        Fail(FFile.errorString());
    if (calls.Fsync(FFile.handle()) != 0)
        Fail(ErrnoText(errno));
    const QString backup = BackupFileName(FFileName);
    if (makeBackup && backup != FFileName && QFileInfo::exists(FFileName))
        KeepBackup(backup);
    if (calls.Rename(QFile::encodeName(FFile.fileName()).constData(), QFile::encodeName(FFileName).constData()) != 0)
        Fail(ErrnoText(errno));
    FFile.setAutoRemove(false);
    FFile.close();
    if (const int error = SyncFolderOf(FFileName))
        throw EFileError::CannotCreate(
            FFileName,
            QStringLiteral("The file was written, but its folder cannot be synced: %1").arg(ErrnoText(error)));
}

void TReplacingFile::KeepBackup(const QString &backup)
{
    const platform::TFileCalls &calls = platform::FileCalls();
    const QByteArray target = QFile::encodeName(FFileName);
    // Beside the temporary file, whose random name no other writer uses.
    const QByteArray staged = QFile::encodeName(FFile.fileName() + QStringLiteral(".bak"));
    ::unlink(staged.constData());
    int error = calls.Link(target.constData(), staged.constData()) == 0 ? 0 : errno;
    if (error != 0 && NoHardLinks(error))
        error = CopySynced(target, staged);
    if (error == 0 && calls.Rename(staged.constData(), QFile::encodeName(backup).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(staged.constData());
        Fail(QStringLiteral("The old file cannot be kept as \"%1\": %2").arg(backup, ErrnoText(error)));
    }
}

void TReplacingFile::Fail(const QString &reason)
{
    FFile.remove();
    throw EFileError::CannotCreate(FFileName, reason);
}

} // namespace bv
