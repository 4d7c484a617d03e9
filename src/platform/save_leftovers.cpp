#include "platform/save_leftovers.h"

#include "base/file_error.h"
#include "platform/file_descriptor.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::platform {

namespace {

constexpr int RandomLetters = 12;
// How many symbolic links in a row are followed, as many as the system follows.
constexpr int MaxLinkHops = 40;
// What follows the replaced file's name in the names of a save's files.
const QString SaveMark = QStringLiteral(".brimvane-save-");
const QByteArray StagedSuffix = QByteArrayLiteral(".bak");

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The start of the names of the files of a save of the file named `replacedName` (without its
// folder): "." + that name + the mark, the name cut at a whole character so that the longest of
// the names, the staged backup's, fits in a folder entry.
QString SaveNamePrefix(QString replacedName)
{
    const auto fits = [](const QString &name) {
        return QFile::encodeName(QLatin1Char('.') + name + SaveMark).size() + RandomLetters + StagedSuffix.size() <=
               NAME_MAX;
    };
    while (!replacedName.isEmpty() && !fits(replacedName))
        replacedName.chop(replacedName.size() >= 2 && replacedName.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + replacedName + SaveMark;
}

// True when name is prefix + twelve letters or digits: the new file of a save.
bool IsNewSaveFileName(const QByteArray &prefix, const QByteArray &name)
{
    if (name.size() != prefix.size() + RandomLetters || !name.startsWith(prefix))
        return false;
    const QByteArray letters = name.right(RandomLetters);
    return std::all_of(letters.begin(), letters.end(), IsAsciiLetterOrDigit);
}

// The name of the new save file that `name` belongs to (itself, or the file whose staged backup it
// is), or an empty name when it is no file of a save with that prefix.
QByteArray SaveFileOwning(const QByteArray &prefix, const QByteArray &name)
{
    if (IsNewSaveFileName(prefix, name))
        return name;
    if (name.endsWith(StagedSuffix) && IsNewSaveFileName(prefix, name.chopped(StagedSuffix.size())))
        return name.chopped(StagedSuffix.size());
    return {};
}

bool IsOwnRegularFile(int folder, const QByteArray &name)
{
    struct stat info
    {
    };
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// True for a file as a save writes it: a regular file of this user, readable and writable by this
// user alone. The new file is made so, and so is the staged backup (a link of an old file that is
// so already, or a copy made so).
bool IsFileAsSavesWriteIt(int folder, const QByteArray &name)
{
    struct stat info
    {
    };
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0600;
}

// True while a running save holds the lock of its new file `name` in the folder. The file is
// opened for writing, as network file systems lock only such files.
bool SaveStillRunning(int folder, const QByteArray &name)
{
    if (!IsOwnRegularFile(folder, name))
        return false;
    const TFd file(::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.Get() >= 0 && ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// The names of the folder's entries that are named as files of saves with that prefix.
std::vector<QByteArray> SaveFilesIn(DIR *folder, const QByteArray &prefix)
{
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!SaveFileOwning(prefix, name).isEmpty())
            names.push_back(name);
    }
    return names;
}

} // namespace

QString ReplacedFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
        return target;
    // The link's file does not exist yet: the name the last link of the chain gives is the file.
    QString name = info.symLinkTarget();
    for (int hop = 1; hop < MaxLinkHops && QFileInfo(name).isSymLink(); ++hop)
        name = QFileInfo(name).symLinkTarget();
    return name;
}

QString NewSaveFileName(const QString &replaced)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters(RandomLetters, QLatin1Char(' '));
    for (QChar &letter : letters)
        letter = QLatin1Char(Alphabet[QRandomGenerator::system()->bounded(int(sizeof Alphabet - 1))]);
    const QFileInfo info(replaced);
    return QDir(info.path()).filePath(SaveNamePrefix(info.fileName()) + letters);
}

QString StagedBackupName(const QString &newSaveFileName)
{
    return newSaveFileName + QString::fromLatin1(StagedSuffix);
}

bool MarkRunningSave(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

TLeftoverSweep SweepSaveLeftovers(const QString &fileName)
{
    const QFileInfo replaced(ReplacedFileName(fileName));
    const QByteArray prefix = QFile::encodeName(SaveNamePrefix(replaced.fileName()));
    TLeftoverSweep sweep;
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(QFile::encodeName(replaced.absolutePath()).constData()),
                                                      ::closedir);
    if (!folder) {
        // A folder that is not there holds no leftovers.
        if (errno != ENOENT)
            sweep.Failures << QStringLiteral("%1: %2").arg(replaced.absolutePath(), ErrnoText(errno));
    } else {
        const int folderFd = ::dirfd(folder.get());
        for (const QByteArray &name : SaveFilesIn(folder.get(), prefix)) {
            if (SaveStillRunning(folderFd, SaveFileOwning(prefix, name)) || !IsFileAsSavesWriteIt(folderFd, name))
                continue;
            if (::unlinkat(folderFd, name.constData(), 0) == 0)
                sweep.Removed << QFile::decodeName(name);
            else if (errno != ENOENT)
                sweep.Failures << QStringLiteral("%1: %2").arg(QFile::decodeName(name), ErrnoText(errno));
        }
    }
    for (const QString &failure : std::as_const(sweep.Failures))
        qWarning("A leftover of an earlier save of \"%s\" cannot be removed: %s", qUtf8Printable(replaced.filePath()),
                 qUtf8Printable(failure));
    return sweep;
}

} // namespace bv::platform
