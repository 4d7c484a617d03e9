#pragma once

namespace bv::platform {

// The system calls that put a replacing file in place: syncing a file or folder to the disk,
// making a hard link and renaming. They go through this table so that tests can make one of them
// fail or end the process at that point; the program never changes it.
struct TFileCalls
{
    int (*Fsync)(int fd);
    int (*Link)(const char *from, const char *to);
    int (*Rename)(const char *from, const char *to);
};

// The calls in use: the system's own unless a ScopedFileCalls is alive.
const TFileCalls &FileCalls();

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
