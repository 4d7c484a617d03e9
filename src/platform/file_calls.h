#pragma once

#include <sys/types.h>

namespace bv::platform {

// The system calls that write a replacing file and put it in place: creating it, writing into it,
// syncing a file or folder to the disk, making a hard link and renaming. They go through this table
// so that tests can make one of them fail (a full disk, a file system that behaves otherwise) or
// end the process at that point; the program never changes it.
struct TFileCalls
{
    int (*Fsync)(int fd);
    // A hard link `to` of the file `from` names.
    int (*Link)(const char *from, const char *to);
    int (*Rename)(const char *from, const char *to);
    // open(2); also the open of an unnamed file (O_TMPFILE), which many file systems refuse.
    int (*Open)(const char *path, int flags, mode_t mode);
    // Gives the unnamed file open as fd the name `to`.
    int (*NameUnnamed)(int fd, const char *to);
    // pwrite(2): may write fewer bytes than given (a disk that fills up), which the caller goes on
    // from; the next call then fails with the reason.
    ssize_t (*Write)(int fd, const void *data, size_t size, off_t offset);
};

// The calls in use: the system's own unless a ScopedFileCalls is alive.
const TFileCalls &FileCalls();

// The system's own calls, for tests that pass most of them through.
const TFileCalls &SystemFileCalls();

// Puts other calls in place for its lifetime (tests only).
class ScopedFileCalls
{
public:
    explicit ScopedFileCalls(const TFileCalls &calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls &) = delete;
    ScopedFileCalls &operator=(const ScopedFileCalls &) = delete;

private:
    TFileCalls FOld;
};

} // namespace bv::platform
