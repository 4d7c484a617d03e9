#pragma once

#include <QSaveFile>
#include <QString>

#include <filesystem>

namespace bv {

// The name a previous version of fileName is kept under: the same name with the extension ".bak"
// in place of its own ("vault.bvf" -> "vault.bak", "vault" -> "vault.bak").
QString BackupFileName(const QString &fileName);

// The file-system path of a file name, in the encoding the system uses for file names.
std::filesystem::path FsPath(const QString &name);

// Writes a file that replaces user data without destroying the old version first. The data goes to
// a temporary file in the target's folder, readable and writable by the owner only (0600); Commit
// flushes and syncs it and renames it over the target. Until Commit the target is untouched; a
// writer destroyed without Commit (an exception on the way) removes its temporary file. A process
// killed in the middle leaves the old target as it was, beside a stray temporary file.
// A symbolic link as target is followed: the file it points to is replaced, the link stays.
class TReplacingFile
{
public:
    // Raises EFileError when the temporary file cannot be created.
    explicit TReplacingFile(const QString &fileName);

    QIODevice &Device() { return FFile; }

    // With makeBackup, an existing target is renamed to BackupFileName first (replacing an older
    // backup), once the new data is safely on the disk. Raises EFileError when flushing, syncing or
    // a rename fails; the target then still holds the old version (put back from the backup when it
    // had already been renamed).
    void Commit(bool makeBackup);

private:
    [[noreturn]] void Fail(const QString &reason);

    QString FFileName;
    QSaveFile FFile;
};

} // namespace bv
