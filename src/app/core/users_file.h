#pragma once

#include "app/core/user_record.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

namespace bv {

// The users file "Users.dob" in the data folder: the 23-byte header text, then a block
// compression stream whose content is the 496-byte user records back to back, in table order.
inline constexpr char UsersFileHeader[] = "Nolt - BV.Users v1.1 - ";
inline constexpr int UsersFileHeaderSize = 23;
// New users are refused once this many are stored.
inline constexpr int MaxUsers = 499;
// A file holding more records than this is not read past them (the program never writes one).
inline constexpr int MaxUsersRead = 65536;

// The user accounts in the order the users file keeps them.
class TUserTable
{
public:
    int Count() const { return static_cast<int>(FUsers.size()); }
    const TUserRecord &operator[](int index) const { return FUsers.at(static_cast<size_t>(index)); }
    TUserRecord &operator[](int index) { return FUsers.at(static_cast<size_t>(index)); }
    auto begin() const { return FUsers.begin(); }
    auto end() const { return FUsers.end(); }

    // The first user whose stored name equals name exactly (case-sensitive); -1 when none.
    int IndexOf(const QString &name) const;
    void Append(const TUserRecord &record) { FUsers.push_back(record); }
    void RemoveLast() { FUsers.pop_back(); }
    void Clear() { FUsers.clear(); }
    // Another user may be created while fewer than MaxUsers are stored.
    bool CanAddUser() const { return Count() < MaxUsers; }

private:
    std::vector<TUserRecord> FUsers;
};

// What reading the users file found.
enum class TUsersFileState {
    Missing, // no file: no users yet
    Read,    // every record read
    Foreign, // not a users file (too short or another header): no users read
    Damaged, // the stream or the last record is damaged: the users before the damage were read
};

struct TUsersLoad
{
    TUserTable Users;
    TUsersFileState State = TUsersFileState::Missing;
    QString Problem; // why the file is foreign or damaged
};

// DataDir() + "Users.dob".
QString UsersFilePath();

// Reads a users file from its first byte on; as LoadUsers, but the device is open already.
TUsersLoad ReadUsers(QIODevice &in);

// The whole users file holding these users.
QByteArray UsersFileBytes(const TUserTable &users);

// Reads the users file at path. Never throws: a foreign or damaged file is reported in State and
// Problem, with the users read before the damage.
TUsersLoad LoadUsers(const QString &path);

// Writes the users to path through a replacing file (platform/replacing_file.h): a new file, mode
// 0600, every write checked, renamed over the old one; the folder is created when missing. An
// existing file that does not read cleanly (foreign or damaged) is first kept under
// platform::DamagedCopyPath(path), as a hard link or a copy, so users that could not be read are never
// overwritten and path names a users file at every moment. Throws EFileError, with the system's
// reason, when the file cannot be written (a full disk, a read-only file); the old file is then as
// it was.
void SaveUsers(const QString &path, const TUserTable &users);

} // namespace bv
