#include "platform/folder_write_check.h"

#include "base/file_error.h"
#include "platform/file_calls.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace bv::platform {

namespace {

// How often a random name is drawn again when it is taken.
constexpr int NameAttempts = 100;

// Errors of an unnamed file's open that mean the file system (or kernel) makes none, rather than
// that the folder takes no file.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A named file made in folder and removed again at once: its descriptor, or -1 with errno set.
int OpenNamedProbe(const QString &folder)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = QStringLiteral(".write-test-%1").arg(QRandomGenerator::system()->generate64(), 0, 36);
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = FileCalls().Open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::unlink(path.constData());
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

QString FolderWriteProblem(const QString &folder)
{
    int fd = FileCalls().Open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && NoUnnamedFiles(errno))
        fd = OpenNamedProbe(folder);
    if (fd < 0)
        return ErrnoText(errno);
    ::close(fd);
    return {};
}

} // namespace bv::platform
