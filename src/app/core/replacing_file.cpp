#include "app/core/replacing_file.h"

#include "app/core/file_descriptor.h"
#include "app/core/file_error.h"
#include "app/core/save_leftovers.h"
#include "platform/file_calls.h"

#include <QFileInfo>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv {

namespace {

// How often a random name is drawn again when it is taken.
constexpr int NameAttempts = 100;

// Errors of link(2) that mean the file system cannot make hard links here, rather than a failure.
bool NoHardLinks(int error)
{
    return error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
           error == EXDEV;
}

// A hard link shares its file's mode and owner, so the old file may become the backup that way
// only when it is already readable and writable by this user alone.
bool OwnerOnly(const QByteArray &file)
{
    struct stat info
    {
    };
    return ::stat(file.constData(), &info) == 0 && (info.st_mode & 07777) == 0600 && info.st_uid == ::geteuid();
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
    // The creation mode passes through the umask; the copy is owner-only whatever that is.
    if (::fchmod(out.Get(), 0600) != 0)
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

TReplacingFile::TReplacingFile(const QString &fileName) : FFileName(ReplacedFileName(fileName))
{
    // Leftovers of killed saves go first: they may hold the disk space this save needs.
    SweepSaveLeftovers(FFileName);
    // An unnamed file vanishes with the process that writes it, however that ends. File systems
    // without unnamed files (and kernels before 3.11) refuse the open; a named file serves there.
    const QByteArray folder = QFile::encodeName(QFileInfo(FFileName).absolutePath());
    int fd = platform::FileCalls().Open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        fd = CreateNamedFile();
    MarkRunningSave(fd); // without the lock, a sweep elsewhere can only make this save fail
    if (!FFile.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Fail(FFile.errorString());
    }
    // The creation mode passes through the umask; the file is owner-only whatever that is.
    if (::fchmod(fd, 0600) != 0)
        Fail(ErrnoText(errno));
}

TReplacingFile::~TReplacingFile()
{
    RemoveNewFile();
}

int TReplacingFile::CreateNamedFile()
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = NewSaveFileName(FFileName);
        const int fd = platform::FileCalls().Open(QFile::encodeName(name).constData(),
                                                  O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            FNewName = name;
            return fd;
        }
        if (errno != EEXIST)
            throw EFileError::CannotCreate(FFileName, ErrnoText(errno));
    }
    throw EFileError::CannotCreate(FFileName, ErrnoText(EEXIST));
}

void TReplacingFile::NameNewFile()
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = NewSaveFileName(FFileName);
        if (platform::FileCalls().NameUnnamed(FFile.handle(), QFile::encodeName(name).constData()) == 0) {
            FNewName = name;
            return;
        }
        if (errno != EEXIST)
            Fail(ErrnoText(errno));
    }
    Fail(ErrnoText(EEXIST));
}

void TReplacingFile::Commit(bool makeBackup)
{
    const platform::TFileCalls &calls = platform::FileCalls();
    if (!FFile.flush())
        Fail(FFile.errorString());
    if (calls.Fsync(FFile.handle()) != 0)
        Fail(ErrnoText(errno));
    if (FNewName.isEmpty())
        NameNewFile();
    const QString backup = BackupFileName(FFileName);
    if (makeBackup && backup != FFileName && QFileInfo::exists(FFileName))
        KeepBackup(backup);
    if (calls.Rename(QFile::encodeName(FNewName).constData(), QFile::encodeName(FFileName).constData()) != 0)
        Fail(ErrnoText(errno));
    FNewName.clear();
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
    // Beside the new file, whose random name no other writer uses.
    const QByteArray staged = QFile::encodeName(StagedBackupName(FNewName));
    ::unlink(staged.constData());
    bool linked = false;
    int error = 0;
    if (OwnerOnly(target)) {
        linked = calls.Link(target.constData(), staged.constData()) == 0;
        if (!linked)
            error = errno;
    }
    if (!linked && (error == 0 || NoHardLinks(error)))
        error = CopySynced(target, staged);
    if (error == 0 && calls.Rename(staged.constData(), QFile::encodeName(backup).constData()) != 0)
        error = errno;
    // Where the old backup was another name of the target's file (a save ended between this step
    // and its last rename), the rename above succeeded without doing anything: the staged name is
    // still there. It goes, and so does a staged file that did not become the backup.
    ::unlink(staged.constData());
    if (error != 0)
        Fail(QStringLiteral("The old file cannot be kept as \"%1\": %2").arg(backup, ErrnoText(error)));
}

void TReplacingFile::RemoveNewFile()
{
    if (!FNewName.isEmpty())
        ::unlink(QFile::encodeName(FNewName).constData());
    FNewName.clear();
}

void TReplacingFile::Fail(const QString &reason)
{
    RemoveNewFile();
    FFile.close();
    throw EFileError::CannotCreate(FFileName, reason);
}

} // namespace bv
