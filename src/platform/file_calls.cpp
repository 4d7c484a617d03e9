#include "platform/file_calls.h"

#include <QByteArray>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace bv::platform {

namespace {

int OpenPath(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

// An unnamed file is reached by name through its descriptor's entry in /proc; linkat needs no
// privilege that way (its AT_EMPTY_PATH form does).
int NameUnnamedFile(int fd, const char *to)
{
    const QByteArray from = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

TFileCalls &Current()
{
    static TFileCalls calls = SystemFileCalls();
    return calls;
}

} // namespace

const TFileCalls &SystemFileCalls()
{
    static const TFileCalls calls{::fsync, ::link, std::rename, OpenPath, NameUnnamedFile, ::pwrite};
    return calls;
}

const TFileCalls &FileCalls()
{
    return Current();
}

ScopedFileCalls::ScopedFileCalls(const TFileCalls &calls) : FOld(Current())
{
    Current() = calls;
}

ScopedFileCalls::~ScopedFileCalls()
{
    Current() = FOld;
}

} // namespace bv::platform
