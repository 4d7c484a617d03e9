#include "platform/save_leftovers.h"

#include "base/file_error.h"
#include "platform/file_descriptor.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::platform {

namespace {

constexpr int RandomLetters = 6;
// How many symbolic links in a row are followed, as many as the system follows.
constexpr int MaxLinkHops = 40;
const QByteArray StagedSuffix = QByteArrayLiteral(".bak");

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when name is base + "." + six letters: the new file of a save of base.
bool IsNewSaveFileName(const QByteArray &base, const QByteArray &name)
{
    if (name.size() != base.size() + 1 + RandomLetters || !name.startsWith(base) || name[base.size()] != '.')
        return false;
    const QByteArray letters = name.right(RandomLetters);
    return std::all_of(letters.begin(), letters.end(), IsAsciiLetter);
}

// The name of the new save file that `name` belongs to (itself, or the file whose staged backup it
// is), or an empty name when it is no file of a save of base.
QByteArray SaveFileOwning(const QByteArray &base, const QByteArray &name)
{
    if (IsNewSaveFileName(base, name))
        return name;
    if (name.endsWith(StagedSuffix) && IsNewSaveFileName(base, name.chopped(StagedSuffix.size())))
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

// True while a running save holds the lock of its new file `name` in the folder. The file is
// opened for writing, as network file systems lock only such files.
bool SaveStillRunning(int folder, const QByteArray &name)
{
    if (!IsOwnRegularFile(folder, name))
        return false;
    const TFd file(::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.Get() >= 0 && ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// The names of the folder's entries that belong to saves of base.
std::vector<QByteArray> SaveFilesIn(DIR *folder, const QByteArray &base)
{
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!SaveFileOwning(base, name).isEmpty())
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
    QString letters(RandomLetters, QLatin1Char(' '));
    for (QChar &letter : letters) {
        const int n = int(QRandomGenerator::system()->bounded(52));
        letter = QLatin1Char(char(n < 26 ? 'A' + n : 'a' + n - 26));
    }
    return replaced + QLatin1Char('.') + letters;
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
    const QByteArray base = QFile::encodeName(replaced.fileName());
    TLeftoverSweep sweep;
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(QFile::encodeName(replaced.absolutePath()).constData()),
                                                      ::closedir);
    if (!folder) {
        // A folder that is not there holds no leftovers.
        if (errno != ENOENT)
            sweep.Failures << QStringLiteral("%1: %2").arg(replaced.absolutePath(), ErrnoText(errno));
    } else {
        const int folderFd = ::dirfd(folder.get());
        for (const QByteArray &name : SaveFilesIn(folder.get(), base)) {
            if (SaveStillRunning(folderFd, SaveFileOwning(base, name)) || !IsOwnRegularFile(folderFd, name))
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
