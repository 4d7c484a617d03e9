#pragma once

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault_tree.h"
#include "platform/file_calls.h"
#include "platform/save_leftovers.h"
#include "support/injected_file_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bvtest {

// Every name in a folder, hidden ones and those of folders and links included, sorted.
inline QStringList FolderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A vault large enough that a save takes a while: `folders` folders of 50 items (about 170 KB
// each) under the home folder.
inline void BuildLargeVault(bv::TVaultTree &tree, int folders)
{
    bv::TFolderNode *folder = tree.ResetToNewVault();
    for (int i = 0; i < folders; ++i) {
        if (i > 0)
            folder = tree.NewFolder(tree.Home(), "Folder " + QByteArray::number(i + 1));
        folder->Items = bv::PackItems(MakeItems(50 * i, 50));
        folder->Data.ItemCount = 50;
    }
}

struct TKilledSaves
{
    std::chrono::microseconds SaveTime{}; // of the save made first, without a kill
    int Kills = 0;
    int Failed = 0; // children that ended by themselves (a save threw) instead of being killed
    // For each kill, the names in the folder other than `kept`, right after it.
    std::vector<QStringList> LeftBehind;
    // Those of them that anyone but their owner may read or write.
    QStringList NotOwnerOnly;
};

// Times one `save` in this process, then runs `save` over and over in a child process and kills it
// (SIGKILL) after a random delay of up to twice that time, `kills` times; the delays come from
// seed. Without unnamedFiles the child's file system takes no unnamed files. After each kill, what
// the folder holds besides `kept` is recorded.
template <typename Save>
TKilledSaves KillSavesAtRandomMoments(const Save &save, int kills, unsigned seed, bool unnamedFiles,
                                      const QString &folder, const QStringList &kept)
{
    TKilledSaves result;
    const auto start = std::chrono::steady_clock::now();
    save();
    result.SaveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delays(0, 2 * result.SaveTime.count());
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
        for (const QString &name : left) {
            struct stat info
            {
            };
            if (::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info) != 0 ||
                (info.st_mode & 077) != 0)
                result.NotOwnerOnly << name;
        }
        result.LeftBehind.push_back(left);
    }
    return result;
}

// Runs `save` in a child process that ends just before the save's first rename (of its staged
// backup, or of its new file over the target): what it wrote stays beside the target, named, as a
// kill at that moment leaves it. True when the child ended there.
template <typename Save> bool LeaveTheFilesOfAKilledSave(const Save &save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const ScopedInjectedFileCalls calls;
        gInjected = TInjectedFault{TCallKind::Rename, 1, TFault::ExitBefore};
        try {
            save();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == ExitedAtTheCall;
}

// Files a person keeps beside `target` under names of their own, the way people name backups and
// notes: a copy "NAME.backup" and "NAME.Before", owner-only as a copy of an owner-only file is,
// "NAME.backup.bak", "NAME.before" readable by all, a hidden ".NAME.swp", and a file readable by all
// under a name a save of target would give its new file, which no save wrote. Returns their names
// (without the folder); fewer than that when one could not be written.
inline QStringList PlantAPersonsFilesBeside(const QString &target)
{
    const QFileInfo info(target);
    const struct
    {
        QString Name;
        mode_t Mode;
    } files[] = {
        {info.fileName() + ".backup", 0600},     {info.fileName() + ".Before", 0600},
        {info.fileName() + ".backup.bak", 0600}, {info.fileName() + ".before", 0644},
        {"." + info.fileName() + ".swp", 0600},  {QFileInfo(bv::platform::NewSaveFileName(target)).fileName(), 0644},
    };
    QStringList planted;
    for (const auto &file : files) {
        const QString path = info.dir().filePath(file.Name);
        if (!QFile::copy(target, path) || ::chmod(QFile::encodeName(path).constData(), file.Mode) != 0)
            break;
        planted << file.Name;
    }
    return planted;
}

} // namespace bvtest
