#pragma once

#include <QString>
#include <QStringList>

namespace bv::platform {

// The file a save under fileName replaces: fileName itself, or the file that a symbolic link of
// that name points to (the link stays), also when that file does not exist yet. A chain of more
// links than the system follows gives a name that is still a link.
QString ReplacedFileName(const QString &fileName);

// The names a save gives its files before the new one is in place, beside the file it replaces
// (`replaced`, as ReplacedFileName gives it). They are hidden and carry the program's mark, so that
// no person picks such a name for a file of their own: the new file is "." + NAME +
// ".brimvane-save-" + twelve random letters and digits (NAME cut short, at a whole character, where
// the names would be longer than a folder entry may be); the old file staged to become the backup
// is the new file's name + ".bak". A save killed before its last rename leaves them behind.
QString NewSaveFileName(const QString &replaced);
QString StagedBackupName(const QString &newSaveFileName);

// Marks the new file open as fd as the file of a running save, for as long as fd is open: a sweep
// leaves it and its staged backup alone. False when the file system takes no such lock.
bool MarkRunningSave(int fd);

// What a sweep removed and what it could not remove (names without their folder).
struct TLeftoverSweep
{
    QStringList Removed;
    QStringList Failures; // "name: reason"
};

// Removes what killed saves of fileName left beside it, and nothing a person owns: a file goes only
// when its name is one of the two above for the same replaced name, mark included, and it is what
// a save writes, a regular file of this user, readable and writable by this user alone (0600), and
// it belongs to no save still running (in this or another process). Files named as saves of earlier
// versions named them, NAME + "." + six letters (+ ".bak"), are left alone: people name backups that
// way ("NAME.backup", "NAME.Before"), and nothing tells such a file from a leftover. Failures are
// also reported on the error output; they do not stop the sweep.
TLeftoverSweep SweepSaveLeftovers(const QString &fileName);

} // namespace bv::platform
