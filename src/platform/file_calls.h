#pragma once

#include <sys/types.h>

namespace bv::platform {

// The system calls that put a replacing file in place: creating it, syncing a file or folder to
// the disk, making a hard link and renaming. They go through this table so that tests can make one
// of them fail (or behave as on another file system) or end the process at that point; the program
// never changes it.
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
