#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace bv {

// The name a previous version of fileName is kept under: the same name with the extension ".bak"
// in place of its own ("vault.bvf" -> "vault.bak", "vault" -> "vault.bak").
QString BackupFileName(const QString &fileName);

// The file-system path of a file name, in the encoding the system uses for file names.
std::filesystem::path FsPath(const QString &name);

// Writes a file that replaces user data without destroying the old version first. The data goes to
// a new file in the target's folder, readable and writable by the owner only (0600), unnamed where
// the file system allows it; Commit flushes and syncs it, names it (see save_leftovers.h) and
// renames it over the target, so the target's name holds the old or the new file at every moment,
// never neither. Until that rename the target is untouched; a writer destroyed without Commit (an
// exception on the way) removes its new file. A process killed in the middle leaves the old or the
// new target whole, beside a named new file at worst, which the next save of the target (or
// SweepSaveLeftovers) removes: every writer first sweeps the leftovers of earlier ones.
// A symbolic link as target is followed: the file it points to is replaced, the link stays.
class TReplacingFile
{
public:
    // Raises EFileError when the new file cannot be created.
    explicit TReplacingFile(const QString &fileName);
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile &) = delete;
    TReplacingFile &operator=(const TReplacingFile &) = delete;

    QIODevice &Device() { return FFile; }

    // With makeBackup, once the new data is safely on the disk, the existing target is kept under
    // BackupFileName, owner-only like the new file: hard-linked when the target is already an
    // owner-only file of this user, copied otherwise (and where the file system has no hard
    // links), under a staged name that is then renamed over an older backup. Only then is the new
    // file renamed over the target, and the folder synced. Raises EFileError when a step fails; up
    // to the last rename the target still holds the old version.
    void Commit(bool makeBackup);

private:
    [[noreturn]] void Fail(const QString &reason);
    int CreateNamedFile();
    void NameNewFile();
    void KeepBackup(const QString &backup);
    void RemoveNewFile();

    QString FFileName;
    // The new file's name until it is renamed over the target; empty while it has none.
    QString FNewName;
    QFile FFile;
};

} // namespace bv
