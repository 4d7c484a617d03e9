/*
 * Decides whether a login or a new user is accepted, words the refusals, and writes changes of the
 * user table to the users file. CheckLogin and CheckNewUser change nothing and return a code,
 * which LoginRefusal, NewUserRefusal and NewUserErrorField turn into a message and the field to go
 * back to. CreateUser does not repeat the checks, so CheckNewUser must have returned None before
 * it is called. Writes of the users file go through SaveUsersReportingFailure, which turns a file
 * error into a message box and a false result.
 */
#include "app/core/user_accounts.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/settings_keys.h"
#include "base/code_page.h"
#include "base/file_error.h"
#include "platform/app_paths.h"
#include "platform/damaged_copy.h"
#include "platform/registry.h"

namespace bv {

TLoginCheck CheckLogin(const TUserTable &users, const QString &name, const QString &password)
{
    const QString user = name.trimmed();
    const QString typed = password.trimmed();
    if (user.isEmpty())
        return {TLoginResult::EmptyName, -1};
    if (typed.isEmpty())
        return {TLoginResult::EmptyPassword, -1};
    const int index = users.IndexOf(user);
    // The index is tested first because -1 must not reach users[index]. An unknown name and a
    // wrong password give the same result, so the message does not tell them apart.
    if (index < 0 || users[index].Password.text() != typed)
        return {TLoginResult::Wrong, -1};
    return {TLoginResult::Ok, index};
}

TRefusal LoginRefusal(TLoginResult result)
{
    switch (result) {
    case TLoginResult::EmptyName:
        return {QStringLiteral("You must enter a user name."), QLatin1String(HelpTopics::MustHaveUsername)};
    case TLoginResult::EmptyPassword:
        return {QStringLiteral("You must enter your password you assigned to this user name."),
                QLatin1String(HelpTopics::MustHavePassword)};
    case TLoginResult::Wrong:
        return {QStringLiteral("The user name or password you entered is incorrect."),
                QLatin1String(HelpTopics::IncorrectPassword)};
    case TLoginResult::Ok:
        break;
    }
    return {};
}

bool IsStorableText(const QString &text)
{
    bool lossy = false;
    // The converted bytes are dropped; only the flag matters here.
    WideToAnsi(text, &lossy);
    return !lossy;
}

QString UnstorablePasswordText()
{
    return QStringLiteral("The password holds characters that cannot be stored. Please use letters, digits and signs "
                          "of Western European languages only.");
}

bool IsValidUserName(const QString &name)
{
    // The rules apply to the trimmed name, so a blank followed by ".x" is refused for its dot just
    // as ".x" is.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('.')) || trimmed == QStringLiteral("Users.dob"))
        return false;
    for (const QChar c : trimmed)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return IsStorableText(trimmed);
}

QString StoredUserName(const QString &name)
{
    // Goes to bytes and back, so the result can be compared with names from the file: a name of 70
    // Latin letters comes back as its first 64.
    return AnsiToWide(WideToAnsiCut(name, TUserRecord::UserNameLength));
}

TNewUserError CheckNewUser(const TUserTable &users, const QString &name, const QString &password,
                           const QString &confirmation)
{
    const QString user = name.trimmed();
    const QString typed = password.trimmed();
    // Tested before IsValidUserName, which also refuses an empty name and would lead to the less
    // exact message.
    if (user.isEmpty())
        return TNewUserError::EmptyName;
    if (!IsValidUserName(user))
        return TNewUserError::InvalidName;
    if (typed.isEmpty())
        return TNewUserError::EmptyPassword;
    if (!IsStorableText(typed))
        return TNewUserError::PasswordNotStored;
    // Both entries are compared trimmed, so a stray blank at the end of one of them is no
    // difference.
    if (typed != confirmation.trimmed())
        return TNewUserError::PasswordsDiffer;
    // Looks for the name as it will be stored: two long names that share their first 64 characters
    // would end up as the same user name.
    if (users.IndexOf(StoredUserName(user)) >= 0)
        return TNewUserError::NameTaken;
    if (!users.CanAddUser())
        return TNewUserError::TooManyUsers;
    return TNewUserError::None;
}

TRefusal NewUserRefusal(TNewUserError error)
{
    switch (error) {
    case TNewUserError::InvalidName:
        return {QStringLiteral("Invalid user name. Please enter a different name."),
                QLatin1String(HelpTopics::InvalidUsername)};
    case TNewUserError::EmptyName:
        return {QStringLiteral("You must enter a user name."), QLatin1String(HelpTopics::MustHaveUsername)};
    case TNewUserError::EmptyPassword:
        return {QStringLiteral("You must enter a password."), QLatin1String(HelpTopics::MustHavePassword)};
    case TNewUserError::PasswordNotStored:
        return {UnstorablePasswordText(), QLatin1String(HelpTopics::MustHavePassword)};
    case TNewUserError::PasswordsDiffer:
        return {QStringLiteral("You must enter the same password in both boxes."),
                QLatin1String(HelpTopics::BothPasswordsSame)};
    case TNewUserError::NameTaken:
        return {QStringLiteral("This user name is already taken. Please enter a different one."),
                QLatin1String(HelpTopics::UsernameTaken)};
    case TNewUserError::TooManyUsers:
        // This refusal has no help page, so its Help stays empty.
        return {QStringLiteral("No more users can be created: %1 users are stored already.").arg(MaxUsers), {}};
    case TNewUserError::None:
        break;
    }
    return {};
}

TNewUserField NewUserErrorField(TNewUserError error)
{
    switch (error) {
    case TNewUserError::EmptyPassword:
    case TNewUserError::PasswordNotStored:
    case TNewUserError::PasswordsDiffer:
        return TNewUserField::Password;
    // The remaining codes, TooManyUsers and None among them, lead to the name field.
    default:
        return TNewUserField::Name;
    }
}

TUserRecord MakeUserRecord(const QString &name, const QString &password)
{
    // The braces zero the whole record, so the dates start as 0 (never) and the padding and
    // reserved members are zero too.
    TUserRecord record{};
    record.Flags = 1;
    record.UserName.assign(name.trimmed());
    record.Password.assign(password.trimmed());
    return record;
}

void RecordLogin(TUserRecord &user, TDateTime now)
{
    user.LastLogin = now;
    user.LoginTime = now;
}

bool SaveUsersReportingFailure(const QString &path, const TUserTable &users, const QString &what)
{
    try {
        // Only EFileError becomes a message box; an exception of another type passes through to
        // the caller.
        SaveUsers(path, users);
        return true;
    } catch (const EFileError &error) {
        ShowMessageBox(
            mkError,
            QStringLiteral("%1: the users file could not be saved. %2").arg(what, QString::fromUtf8(error.what())));
        return false;
    }
}

bool CreateUser(TUserTable &users, const QString &path, const QString &name, const QString &password)
{
    // Appended before saving because SaveUsers is given the whole table. The new user is therefore
    // the last entry, which is what RemoveLast takes back on failure.
    users.Append(MakeUserRecord(name, password));
    const QString stored = StoredUserName(name.trimmed());
    if (!SaveUsersReportingFailure(path, users,
                                   QStringLiteral("The new user \"%1\" could not be created").arg(stored))) {
        users.RemoveLast();
        return false;
    }
    // Made only after the users file is written, so a failed creation leaves no folder behind. The
    // folder carries the stored name, the same one that later reads of the file give.
    platform::EnsurePrivateDir(platform::UserDataDir(stored));
    return true;
}

void RecordLoginInFile(TUserTable &users, int index, const QString &path, TDateTime now)
{
    RecordLogin(users[index], now);
    // The table in memory keeps the new times even when this write fails, so a later save of the
    // same table still carries them.
    SaveUsersReportingFailure(path, users, QStringLiteral("The time of this login could not be recorded"));
}

void RecordLogoff(const QString &path, const QString &name, TDateTime now)
{
    // Reads the table afresh from the file, so the times stored there are kept and only LastLogoff
    // changes before it is written back.
    TUserTable users = LoadUsersReportingDamage(path);
    const int index = users.IndexOf(name);
    if (index < 0)
        return;
    users[index].LastLogoff = now;
    SaveUsersReportingFailure(path, users, QStringLiteral("The time of this log off could not be recorded"));
}

TUserTable LoadUsersReportingDamage(const QString &path)
{
    TUsersLoad load = LoadUsers(path);
    // The text is made before the users are moved out below, because it counts load.Users.
    const QString problem = UsersFileProblemText(load, path);
    if (!problem.isEmpty())
        ShowMessageBox(mkWarning, problem);
    // A plain return of a member would copy the table; std::move lets it be moved out of load,
    // which ends here anyway.
    return std::move(load.Users);
}

QString UsersFileProblemText(const TUsersLoad &load, const QString &path)
{
    QString found;
    switch (load.State) {
    case TUsersFileState::Missing:
    case TUsersFileState::Read:
        return {};
    case TUsersFileState::Foreign:
        found = QStringLiteral("The file \"%1\" is not a users file (%2), so no users could be read from it.")
                    .arg(path, load.Problem);
        break;
    case TUsersFileState::Damaged:
        found =
            QStringLiteral(
                "The users file \"%1\" is damaged (%2). Only the users before the damage (%3) could be read from it.")
                .arg(path, load.Problem)
                .arg(load.Users.Count());
        break;
    }
    // Reached for Foreign and Damaged only; the other two states have returned an empty text by
    // now.
    return found + QStringLiteral(" Before the users file is written again, the damaged file is kept as \"%1\".")
                       .arg(platform::DamagedCopyPath(path));
}

void WriteLastUser(platform::Registry &registry, const QString &name)
{
    registry.WriteString(AppSettingsKey(), QStringLiteral("LastUser"), name);
    if (!registry.Flush())
        ShowMessageBox(mkError, registry.LastError());
}

} // namespace bv
