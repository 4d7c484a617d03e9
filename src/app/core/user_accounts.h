#pragma once

#include "app/core/users_file.h"
#include "base/date_time.h"

#include <QString>

namespace bv::platform {
class Registry;
}

// The rules of logging in and of creating users, over a user table.
namespace bv {

// What a login attempt gives. The texts are compared after trimming, both exactly
// (case-sensitive); only the first user of that name is tried.
enum class TLoginResult { Ok, EmptyName, EmptyPassword, Wrong };

struct TLoginCheck
{
    TLoginResult Result = TLoginResult::Wrong;
    int Index = -1; // the user who logged in
};

TLoginCheck CheckLogin(const TUserTable &users, const QString &name, const QString &password);

// The error box of a refusal: its text and help page.
struct TRefusal
{
    QString Text;
    QString Help;
};

// Empty for Ok.
TRefusal LoginRefusal(TLoginResult result);

// Why a new user is refused, in the order the checks run.
enum class TNewUserError {
    None,
    InvalidName,       // see IsValidUserName
    EmptyName,         // nothing left after trimming
    EmptyPassword,     // nothing left after trimming
    PasswordNotStored, // characters the users file cannot hold
    PasswordsDiffer,   // the two entries differ (case-sensitive)
    NameTaken,         // a user of that name (as it will be stored) exists
    TooManyUsers,      // MaxUsers are stored already
};

// The edit a refusal sends the focus back to.
enum class TNewUserField { Name, Password };

// Checks the texts of the new-user dialog after trimming them.
TNewUserError CheckNewUser(const TUserTable &users, const QString &name, const QString &password,
                           const QString &confirmation);
// Empty for None.
TRefusal NewUserRefusal(TNewUserError error);
TNewUserField NewUserErrorField(TNewUserError error);

// A user name becomes a folder name and a settings key, so it may not hold "/", "\\" or control
// characters, start with ".", be empty after trimming, be the users file's own name "Users.dob",
// or hold characters that the users file cannot store.
bool IsValidUserName(const QString &name);

// True when every character of text has a byte in the 8-bit code page the stored files use.
bool IsStorableText(const QString &text);
// The error text for a password that is not storable.
QString UnstorablePasswordText();

// The name as the users file stores it (8-bit, at most 64 characters), read back.
QString StoredUserName(const QString &name);

// A new user's record: flag 1, the name cut to 64 characters, the password to 255, no dates.
TUserRecord MakeUserRecord(const QString &name, const QString &password);

// Sets LastLogin and LoginTime of the user to now.
void RecordLogin(TUserRecord &user, TDateTime now);

// Writes the users file at path (SaveUsers). When it cannot be written (a full disk), an error box
// says what was not recorded (`what`, such as "The time of this login could not be recorded"), with
// the file and the system's reason, and false comes back: the old file stays as it was, and the
// program goes on with the users in memory.
bool SaveUsersReportingFailure(const QString &path, const TUserTable &users, const QString &what);

// Appends a new user (MakeUserRecord) to users, writes the users file at path and makes the
// user's own data folder. When the users file cannot be written, the error box says so and the
// user is not created: users is as it was, and false comes back.
bool CreateUser(TUserTable &users, const QString &path, const QString &name, const QString &password);

// Sets LastLogin and LoginTime of users[index] to now and writes the users file at path; when it
// cannot be written, the error box says so and the login goes on.
void RecordLoginInFile(TUserTable &users, int index, const QString &path, TDateTime now);

// Sets LastLogoff of the first user of that name to now in the users file at path; nothing when
// the user is not there. A damaged file is reported first (LoadUsersReportingDamage). When the
// users file cannot be written, the error box says so and the log off goes on.
void RecordLogoff(const QString &path, const QString &name, TDateTime now);

// What to tell the user about a users file that did not read cleanly; empty when it did (or
// when there is none yet).
QString UsersFileProblemText(const TUsersLoad &load, const QString &path);

// The users of the file at path. When the file did not read cleanly, a warning box says so
// (UsersFileProblemText) before anything can write the file again.
TUserTable LoadUsersReportingDamage(const QString &path);

// "LastUser" under the common key: the user who logged in last. When the settings file cannot be
// written, an error box says why; the value stays pending for the next save of the settings.
void WriteLastUser(platform::Registry &registry, const QString &name);

} // namespace bv
