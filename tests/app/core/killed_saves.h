#pragma once

#include "platform/file_calls.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Every name in a folder, hidden ones and those of folders and links included, sorted.
inline QStringList FolderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct TKilledSaves
{
    int Kills = 0;
    int Failed = 0; // children that ended by themselves (a save threw) instead of being killed
    // For each kill, the names in the folder other than `kept`, right after it.
    std::vector<QStringList> LeftBehind;
};

// Runs `save` over and over in a child process and kills it (SIGKILL) after a random delay of up to
// twice saveTime, `kills` times; the delays come from seed. Without unnamedFiles the child's file
// system takes no unnamed files. After each kill, what the folder holds besides `kept` is recorded.
template <typename Save>
TKilledSaves KillSavesAtRandomMoments(const Save &save, std::chrono::microseconds saveTime, int kills, unsigned seed,
                                      bool unnamedFiles, const QString &folder, const QStringList &kept)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delays(0, 2 * saveTime.count());
    TKilledSaves result;
    for (int kill = 0; kill < kills; ++kill) {
        const std::chrono::microseconds delay(delays(random));
        const pid_t child = ::fork();
        if (child == 0) {
            std::optional<bv::platform::ScopedFileCalls> calls;
            if (!unnamedFiles)
                calls.emplace(CallsWithoutUnnamedFiles());
            try {
                for (;;)
                    save();
            } catch (...) {
                ::_exit(1);
            }
        }
        if (child < 0)
            break;
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++result.Kills;
        if (!WIFSIGNALED(status))
            ++result.Failed;
        QStringList left = FolderListing(folder);
        for (const QString &name : kept)
            left.removeAll(name);
        result.LeftBehind.push_back(left);
    }
    return result;
}

} // namespace bvtest
