#pragma once

#include "platform/file_write_device.h"

#include <QString>

#include <filesystem>
#include <memory>

namespace bv::platform {

// The file-system path of a file name, in the encoding the system uses for file names.
std::filesystem::path FsPath(const QString &name);

// Writes a file that replaces user data without destroying the old version first; every file the
// program replaces is written this way. The data goes to a new file in the target's folder,
// readable and writable by the owner only (0600), unnamed where the file system allows it, through
// a device that checks every write. Commit refuses a file that any write failed to fill, flushes
// and syncs it, names it (see save_leftovers.h) and renames it over the target, so the target's
// name holds the old or the new file at every moment, never neither and never a short one. Until
// that rename the target is untouched; a writer destroyed without Commit (an exception on the way,
// a cancel) removes its new file. A process killed in the middle leaves the old or the new target
// whole, beside a named new file at worst, which the next save of the target (or
// SweepSaveLeftovers) removes: every writer first sweeps the leftovers of earlier ones.
// A symbolic link as target is followed, also one whose file does not exist yet: the file it points
// to is written, the link stays. A target that exists but that this user may not write (such as a
// file made read-only, 0400) is refused rather than replaced.
class TReplacingFile
{
public:
    // Raises EFileError when the target is read-only or the new file cannot be created.
    explicit TReplacingFile(const QString &fileName);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile &) = delete;
    TReplacingFile &operator=(const TReplacingFile &) = delete;

    TFileWriteDevice &Device() { return *FDevice; }
    // The file that is replaced: the name given, or the file a symbolic link of that name points to.
    const QString &FileName() const { return FFileName; }

    // With keepOldAs, once the new data is safely on the disk, the existing target is kept under
    // that name, owner-only like the new file: hard-linked when the target is already an owner-only
    // file of this user, copied otherwise (and where the file system has no hard links), under a
    // staged name that is then renamed over whatever keepOldAs names. Only then is the new file
    // renamed over the target, and the folder synced. Raises EFileError, with the system's reason,
    // when a write or a step failed; up to the last rename the target still holds the old version.
    void Commit(const QString &keepOldAs = QString());

private:
    [[noreturn]] void Fail(const QString &reason);
    int CreateNamedFile();
    void NameNewFile();
    void KeepOld(const QString &keptName);
    void RemoveNewFile();
    void CloseNewFile();

    QString FFileName;
    // The new file's name until it is renamed over the target; empty while it has none.
    QString FNewName;
    int FFd = -1;
    std::unique_ptr<TFileWriteDevice> FDevice;
};

} // namespace bv::platform
