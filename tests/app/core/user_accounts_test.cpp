/*
 * Runs the account rules over user tables built in memory: checking a login, judging a new user,
 * limiting the number of users and stamping login times. The helper Users makes each small table
 * through MakeUserRecord, so its texts are trimmed as a new user's are. The rule tests feed rows
 * of input to one check function and compare the result code, and the texts shown for a code are
 * looked up apart from the check. The log off test alone works on disk, in a temporary folder, and
 * collects the messages it causes.
 */
#include "app/core/settings_keys.h"
#include "app/core/user_accounts.h"
#include "file_bytes.h"
#include "platform/message_service.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Keeps the given order and lets repeated names through. LoginRules relies on both: it expects
// positions in this list and needs a second "Bob".
TUserTable Users(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    TUserTable users;
    for (const auto &[name, password] : entries)
        users.Append(MakeUserRecord(QString::fromUtf8(name), QString::fromUtf8(password)));
    return users;
}

TEST(UserAccountsTest, LoginRules)
{
    // The second "Bob" is never tried: only the first user of a name counts.
    const TUserTable users = Users({{"Bob", "Secret 1"}, {"bob", "other"}, {"Bob", "second"}});
    struct Case
    {
        const char *name;
        const char *password;
        TLoginResult result;
        // Position of the matching record in the table, or -1 with any result other than Ok.
        int index;
    } cases[] = {
        {"Bob", "Secret 1", TLoginResult::Ok, 0},
        {"  Bob ", " Secret 1  ", TLoginResult::Ok, 0}, // both texts are trimmed
        {"bob", "other", TLoginResult::Ok, 1},          // names are case-sensitive
        {"BOB", "Secret 1", TLoginResult::Wrong, -1},
        {"Bob", "secret 1", TLoginResult::Wrong, -1}, // passwords are exact
        {"Bob", "Secret", TLoginResult::Wrong, -1},
        {"Bob", "second", TLoginResult::Wrong, -1},
        {"Nobody", "x", TLoginResult::Wrong, -1},
        {"   ", "x", TLoginResult::EmptyName, -1},
        {"Bob", "  ", TLoginResult::EmptyPassword, -1},
    };
    // The name and password are added to each failure, since the loop gives no other hint of which
    // row failed.
    for (const Case &c : cases) {
        const TLoginCheck check = CheckLogin(users, QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(check.Result, c.result) << c.name << " / " << c.password;
        EXPECT_EQ(check.Index, c.index) << c.name << " / " << c.password;
    }
    // An unknown name and a wrong password share the code Wrong, so the message cannot tell the
    // user which of the two was at fault.
    EXPECT_EQ(LoginRefusal(TLoginResult::Wrong).Text,
              QStringLiteral("The user name or password you entered is incorrect."));
    EXPECT_EQ(LoginRefusal(TLoginResult::Wrong).Help,
              QStringLiteral("::/Application Dialog Messages\\Incorrect Password.htm"));
}

TEST(UserAccountsTest, UserNamesThatCannotBeAFolderOrKey)
{
    // "Users.dob" is also the name the log off test gives the users file. The last entry is two
    // Cyrillic letters in UTF-8, refused although the u with umlaut in the valid list passes.
    const char *invalid[] = {"a/b", "a\\b", ".hidden", "..", "tab\tname", "   ", "", "Users.dob", "\xd0\x98\xd0\xb2"};
    for (const char *name : invalid)
        EXPECT_FALSE(IsValidUserName(QString::fromUtf8(name))) << name;
    // A dot is refused at the start of a name but not inside or at the end. "users.dob" passes
    // because the reserved name is compared with case.
    const char *valid[] = {"Bob", "J\xc3\xbcrgen M\xc3\xbcller", "a.b", "users.dob", "name."};
    for (const char *name : valid)
        EXPECT_TRUE(IsValidUserName(QString::fromUtf8(name))) << name;
}

TEST(UserAccountsTest, NewUserChecksInOrder)
{
    const TUserTable users =
        Users({{"Bob", "x"}, {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "y"}});
    // One character more than a stored name can hold, so it differs from the long name in the
    // table until it is cut.
    const QString long65 = QString(65, QLatin1Char('A'));
    // A blank name is also an invalid one, so the first row shows that the blank check comes
    // before the name check. The last row succeeds because "bob" is not "Bob", and " p " equals
    // "p" once trimmed.
    struct Case
    {
        QString name, password, confirmation;
        TNewUserError error;
    } cases[] = {
        {QStringLiteral("  "), QStringLiteral("p"), QStringLiteral("p"), TNewUserError::EmptyName},
        {QStringLiteral("a/b"), QStringLiteral("p"), QStringLiteral("p"), TNewUserError::InvalidName},
        {QStringLiteral("Users.dob"), QStringLiteral("p"), QStringLiteral("p"), TNewUserError::InvalidName},
        {QStringLiteral("Ann"), QStringLiteral(" "), QStringLiteral(" "), TNewUserError::EmptyPassword},
        {QStringLiteral("Ann"), QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c"),
         QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c"), TNewUserError::PasswordNotStored},
        {QStringLiteral("Ann"), QStringLiteral("Pass"), QStringLiteral("pass"), TNewUserError::PasswordsDiffer},
        {QStringLiteral("Bob"), QStringLiteral("p"), QStringLiteral("p"), TNewUserError::NameTaken},
        // Stored cut to 64 characters, the name would equal a stored one.
        {long65, QStringLiteral("p"), QStringLiteral("p"), TNewUserError::NameTaken},
        {QStringLiteral("bob"), QStringLiteral(" p "), QStringLiteral("p"), TNewUserError::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckNewUser(users, c.name, c.password, c.confirmation), c.error) << c.name.toStdString();

    EXPECT_EQ(NewUserRefusal(TNewUserError::InvalidName).Text,
              QStringLiteral("Invalid user name. Please enter a different name."));
    // A mismatch points at the password field, not at the confirmation.
    EXPECT_EQ(NewUserErrorField(TNewUserError::PasswordsDiffer), TNewUserField::Password);
    EXPECT_EQ(NewUserErrorField(TNewUserError::NameTaken), TNewUserField::Name);
}

TEST(UserAccountsTest, NewUsersStopAt499)
{
    TUserTable users;
    // Leaves exactly one free place in the table.
    for (int i = 0; i < MaxUsers - 1; ++i)
        users.Append(MakeUserRecord(QStringLiteral("u%1").arg(i), QStringLiteral("p")));
    EXPECT_TRUE(users.CanAddUser());
    EXPECT_EQ(CheckNewUser(users, QStringLiteral("last"), QStringLiteral("p"), QStringLiteral("p")),
              TNewUserError::None);
    // CheckNewUser judges the request without adding anyone, so the last place has to be filled
    // here.
    users.Append(MakeUserRecord(QStringLiteral("last"), QStringLiteral("p")));
    EXPECT_FALSE(users.CanAddUser());
    EXPECT_EQ(CheckNewUser(users, QStringLiteral("more"), QStringLiteral("p"), QStringLiteral("p")),
              TNewUserError::TooManyUsers);
}

TEST(UserAccountsTest, NewRecordAndLoginTimes)
{
    TUserRecord user = MakeUserRecord(QStringLiteral(" Ann "), QStringLiteral(" pw "));
    EXPECT_EQ(user.Flags, 1);
    EXPECT_EQ(user.UserName.text(), QStringLiteral("Ann"));
    EXPECT_EQ(user.Password.text(), QStringLiteral("pw"));
    EXPECT_EQ(user.LastLogin, 0.0);
    // One call sets both LastLogin and LoginTime and leaves LastLogoff alone. 45000.75 has an
    // exact binary form, so comparing doubles for equality is sound here.
    RecordLogin(user, 45000.75);
    EXPECT_EQ(user.LastLogin, 45000.75);
    EXPECT_EQ(user.LoginTime, 45000.75);
    EXPECT_EQ(user.LastLogoff, 0.0);

    auto registry = platform::Registry::InMemory();
    WriteLastUser(*registry, QStringLiteral("Ann"));
    EXPECT_EQ(ReadLastUser(*registry), QStringLiteral("Ann"));
}

// Log off rewrites the users file: a file found damaged by then is reported, and kept, first.
TEST(UserAccountsTest, LogoffTellsOfADamagedUsersFileBeforeRewritingIt)
{
    bvtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("Users.dob"));
    platform::ScriptedMessageService messages;
    // Has to be in place before the first RecordLogoff, or its messages would not land in the list
    // checked below.
    platform::ScopedMessageService scope(messages);

    SaveUsers(path, Users({{"ann", "a"}, {"bob", "b"}}));
    // The user is found by name: bob is the second record, so index 1 gets the time. A sound file
    // is rewritten without a message.
    RecordLogoff(path, QStringLiteral("bob"), 45001.5);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(LoadUsers(path).Users[1].LastLogoff, 45001.5);

    // A block that cannot be uncompressed follows the sound one.
    const QByteArray damaged = bvtest::ReadFile(path) + QByteArray::fromHex("10000000") + QByteArray(16, 'x');
    // The bytes 10 00 00 00 are a little-endian length of 16, positive as for a compressed block,
    // and 16 bytes do follow. The length is therefore plausible, and the damage shows when the
    // block is uncompressed.
    bvtest::WriteFile(path, damaged);
    RecordLogoff(path, QStringLiteral("ann"), 45002.5);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].Kind, platform::mkWarning);
    EXPECT_TRUE(messages.Shown()[0].Text.contains(QStringLiteral("damaged")));
    // The copy holds the file byte for byte, including the part that could not be read and is
    // missing from the rewritten file.
    EXPECT_EQ(bvtest::ReadFile(path + QStringLiteral(".bad")), damaged);
    const TUsersLoad load = LoadUsers(path);
    EXPECT_EQ(load.State, TUsersFileState::Read);
    // Both users sat in the sound first block, so the rewrite keeps them, now with ann's new time.
    ASSERT_EQ(load.Users.Count(), 2);
    EXPECT_EQ(load.Users[0].LastLogoff, 45002.5);
}

} // namespace
