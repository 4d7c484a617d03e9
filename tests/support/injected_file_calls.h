#pragma once

#include "platform/file_calls.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Fault injection at the platform's file calls, through which every replacing file of the program
// creates, writes, syncs, links and renames: the n-th call of one kind fails (EIO, or EPERM as a
// file system without hard links gives), or ends the process just before or just after it is made;
// and a disk with only so many bytes free, on which writes come up short and then fail with ENOSPC
// as on a full file system. Tests may not mount a small file system, nor rely on running as root.
namespace bvtest {

// open(2) on a file system that takes no unnamed files: O_TMPFILE is refused as vfat, exFAT and
// many network and FUSE file systems refuse it.
inline int OpenWithoutUnnamedFiles(const char *path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return bv::platform::SystemFileCalls().Open(path, flags, mode);
}

inline bv::platform::TFileCalls CallsWithoutUnnamedFiles()
{
    bv::platform::TFileCalls calls = bv::platform::SystemFileCalls();
    calls.Open = OpenWithoutUnnamedFiles;
    return calls;
}

// True when the file system of folder takes unnamed files (the code path they take is then tested).
inline bool TakesUnnamedFiles(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The file systems a case runs on, as values of TInjectedFault::NoUnnamedFiles: one without unnamed
// files, and that of folder when it has them.
inline std::vector<bool> FileSystemsToTry(const QString &folder)
{
    std::vector<bool> noUnnamedFiles{true};
    if (TakesUnnamedFiles(folder))
        noUnnamedFiles.push_back(false);
    return noUnnamedFiles;
}

enum class TCallKind { Fsync, Link, Rename, NameUnnamed, Write };
enum class TFault { None, FailEio, FailEperm, ExitBefore, ExitAfter };

// The fault in force: the Nth call of Kind (counting from 1) gets Fault. With NoUnnamedFiles the
// file system takes no unnamed files.
struct TInjectedFault
{
    TCallKind Kind = TCallKind::Fsync;
    int Nth = 0;
    TFault Fault = TFault::None;
    bool NoUnnamedFiles = false;
    int Seen[5] = {0, 0, 0, 0, 0};
};
inline TInjectedFault gInjected;

// The bytes the disk has left, spent by every write; negative: no limit. A write that meets the
// end writes what fits, and the next fails with ENOSPC.
inline qint64 gFreeBytes = -1;

// The exit code of a process ended at an injected call.
constexpr int ExitedAtTheCall = 97;

template <typename Call> int Injected(TCallKind kind, Call call)
{
    if (kind != gInjected.Kind || ++gInjected.Seen[int(kind)] != gInjected.Nth)
        return int(call());
    switch (gInjected.Fault) {
    case TFault::None:
        return int(call());
    case TFault::FailEio:
        errno = EIO;
        return -1;
    case TFault::FailEperm:
        errno = EPERM;
        return -1;
    case TFault::ExitBefore:
        ::_exit(ExitedAtTheCall);
    case TFault::ExitAfter:
        call();
        ::_exit(ExitedAtTheCall);
    }
    return -1;
}

inline ssize_t WriteWithinFreeSpace(int fd, const void *data, size_t size, off_t offset)
{
    if (gFreeBytes < 0)
        return ::pwrite(fd, data, size, offset);
    if (gFreeBytes == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::pwrite(fd, data, std::min<size_t>(size, size_t(gFreeBytes)), offset);
    if (written > 0)
        gFreeBytes -= written;
    return written;
}

inline const bv::platform::TFileCalls &InjectingCalls()
{
    static const bv::platform::TFileCalls calls{
        [](int fd) { return Injected(TCallKind::Fsync, [&] { return ::fsync(fd); }); },
        [](const char *from, const char *to) { return Injected(TCallKind::Link, [&] { return ::link(from, to); }); },
        [](const char *from, const char *to) {
            return Injected(TCallKind::Rename, [&] { return std::rename(from, to); });
        },
        [](const char *path, int flags, mode_t mode) {
            return gInjected.NoUnnamedFiles ? OpenWithoutUnnamedFiles(path, flags, mode)
                                            : bv::platform::SystemFileCalls().Open(path, flags, mode);
        },
        [](int fd, const char *to) {
            return Injected(TCallKind::NameUnnamed,
                            [&] { return bv::platform::SystemFileCalls().NameUnnamed(fd, to); });
        },
        [](int fd, const void *data, size_t size, off_t offset) -> ssize_t {
            ssize_t written = -1;
            const int result =
                Injected(TCallKind::Write, [&] { return written = WriteWithinFreeSpace(fd, data, size, offset); });
            return result < 0 ? -1 : written;
        },
    };
    return calls;
}

// The calls a replacing file makes when it commits and keeps the old file under another name, in
// this order: sync the new file, give it a name (where the file system has unnamed files), link the
// old file to a staged name (a file that is not owner-only is copied instead), rename that to the
// kept name, rename the new file over the target, sync the folder.
struct TCommitStep
{
    const char *Step;
    TCallKind Kind;
    int Nth;
    bool NewBefore; // the target's name holds the new file before the call is made
    bool NewAfter;  // and once the call has been made
};
inline constexpr TCommitStep CommitStepsKeepingTheOldFile[] = {
    {"sync of the new file", TCallKind::Fsync, 1, false, false},
    {"naming of the new file", TCallKind::NameUnnamed, 1, false, false},
    {"link of the old file", TCallKind::Link, 1, false, false},
    {"rename of the kept file", TCallKind::Rename, 1, false, false},
    {"rename of the new file", TCallKind::Rename, 2, false, true},
    {"sync of the folder", TCallKind::Fsync, 2, true, true},
};

// Runs run(step, fault) for every fault (failing with EIO, ending the process before the call, ending
// it after) at every commit step, on each file system FileSystemsToTry(folder) gives, with that fault
// injected and a trace that names it. The injecting calls must be in force.
template <class Run> void ForEveryCommitFault(const QString &folder, Run &&run)
{
    for (const bool noUnnamedFiles : FileSystemsToTry(folder)) {
        for (const TCommitStep &step : CommitStepsKeepingTheOldFile) {
            if (noUnnamedFiles && step.Kind == TCallKind::NameUnnamed)
                continue; // a named new file needs no naming
            for (const TFault fault : {TFault::FailEio, TFault::ExitBefore, TFault::ExitAfter}) {
                SCOPED_TRACE(std::string(step.Step) + " fault " + std::to_string(int(fault)) +
                             (noUnnamedFiles ? " without unnamed files" : ""));
                gInjected = TInjectedFault{step.Kind, step.Nth, fault, noUnnamedFiles};
                run(step, fault);
            }
        }
    }
}

// The injecting calls in force for the lifetime of the object, starting without a fault, on a disk
// with freeBytes left (negative: no limit).
class ScopedInjectedFileCalls
{
public:
    explicit ScopedInjectedFileCalls(qint64 freeBytes = -1)
    {
        gInjected = TInjectedFault{};
        gFreeBytes = freeBytes;
    }
    ~ScopedInjectedFileCalls() { gFreeBytes = -1; }
    ScopedInjectedFileCalls(const ScopedInjectedFileCalls &) = delete;
    ScopedInjectedFileCalls &operator=(const ScopedInjectedFileCalls &) = delete;

private:
    bv::platform::ScopedFileCalls FCalls{InjectingCalls()};
};

} // namespace bvtest
