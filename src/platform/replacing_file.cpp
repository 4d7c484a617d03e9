#include "platform/replacing_file.h"

#include "base/file_error.h"
#include "platform/file_calls.h"
#include "platform/file_descriptor.h"
#include "platform/save_leftovers.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::platform {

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
    TFileWriteDevice copy(out.Get());
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (copy.write(buffer, got) != got)
            return copy.Failure();
    }
    return FileCalls().Fsync(out.Get()) == 0 ? 0 : errno;
}

// True when the file exists and this user may not write it. The owner's write bit counts for the
// owner even where the system would let them write anyway (root): a file its owner made read-only
// is meant to stay as it is.
bool ReadOnlyFile(const QByteArray &file)
{
    struct stat info
    {
    };
    if (::stat(file.constData(), &info) != 0)
        return false;
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0)
        return true;
    return ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Syncs the folder that holds fileName, so that a rename in it reaches the disk; 0 or the errno.
int SyncFolderOf(const QString &fileName)
{
    const TFd folder(
        ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return errno;
    return FileCalls().Fsync(folder.Get()) == 0 ? 0 : errno;
}

} // namespace

std::filesystem::path FsPath(const QString &name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

TReplacingFile::TReplacingFile(const QString &fileName) : FFileName(ReplacedFileName(fileName))
{
    const QByteArray target = QFile::encodeName(FFileName);
    // A chain of links that never reaches a file is what the system refuses too.
    if (QFileInfo(FFileName).isSymLink())
        throw EFileError::CannotCreate(FFileName, ErrnoText(ELOOP));
    if (ReadOnlyFile(target))
        throw EFileError::CannotCreate(FFileName, QStringLiteral("The file is read-only."));
    // Leftovers of killed saves go first: they may hold the disk space this save needs.
    SweepSaveLeftovers(FFileName);
    // An unnamed file vanishes with the process that writes it, however that ends. File systems
    // without unnamed files (and kernels before 3.11) refuse the open; a named file serves there.
    const QByteArray folder = QFile::encodeName(QFileInfo(FFileName).absolutePath());
    FFd = FileCalls().Open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (FFd < 0)
        FFd = CreateNamedFile();
    MarkRunningSave(FFd); // without the lock, a sweep elsewhere can only make this save fail
    // The creation mode passes through the umask; the file is owner-only whatever that is.
    if (::fchmod(FFd, 0600) != 0)
        Fail(ErrnoText(errno));
    FDevice = std::make_unique<TFileWriteDevice>(FFd);
}

TReplacingFile::~TReplacingFile()
{
    RemoveNewFile();
    CloseNewFile();
}

int TReplacingFile::CreateNamedFile()
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = NewSaveFileName(FFileName);
        const int fd =
            FileCalls().Open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
        if (FileCalls().NameUnnamed(FFd, QFile::encodeName(name).constData()) == 0) {
            FNewName = name;
            return;
        }
        if (errno != EEXIST)
            Fail(ErrnoText(errno));
    }
    Fail(ErrnoText(EEXIST));
}

void TReplacingFile::Commit(const QString &keepOldAs)
{
    const TFileCalls &calls = FileCalls();
    if (FDevice->Failure() != 0)
        Fail(ErrnoText(FDevice->Failure()));
    if (calls.Fsync(FFd) != 0)
        Fail(ErrnoText(errno));
    if (FNewName.isEmpty())
        NameNewFile();
    if (!keepOldAs.isEmpty() && keepOldAs != FFileName && QFileInfo::exists(FFileName))
        KeepOld(keepOldAs);
    if (calls.Rename(QFile::encodeName(FNewName).constData(), QFile::encodeName(FFileName).constData()) != 0)
        Fail(ErrnoText(errno));
    FNewName.clear();
    CloseNewFile();
    if (const int error = SyncFolderOf(FFileName))
        throw EFileError::CannotCreate(
            FFileName,
            QStringLiteral("The file was written, but its folder cannot be synced: %1").arg(ErrnoText(error)));
}

void TReplacingFile::KeepOld(const QString &keptName)
{
    const TFileCalls &calls = FileCalls();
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
    if (error == 0 && calls.Rename(staged.constData(), QFile::encodeName(keptName).constData()) != 0)
        error = errno;
    // Where the kept name was already another name of the target's file (a save ended between this
    // step and its last rename), the rename above succeeded without doing anything: the staged name
    // is still there. It goes, and so does a staged file that was not kept.
    ::unlink(staged.constData());
    if (error != 0)
        Fail(QStringLiteral("The old file cannot be kept as \"%1\": %2").arg(keptName, ErrnoText(error)));
}

void TReplacingFile::RemoveNewFile()
{
    if (!FNewName.isEmpty())
        ::unlink(QFile::encodeName(FNewName).constData());
    FNewName.clear();
}

void TReplacingFile::CloseNewFile()
{
    FDevice.reset();
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

void TReplacingFile::Fail(const QString &reason)
{
    RemoveNewFile();
    CloseNewFile();
    throw EFileError::CannotCreate(FFileName, reason);
}

} // namespace bv::platform
