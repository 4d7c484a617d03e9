#include "app/core/block_compression.h"
#include "app/core/file_bytes.h"
#include "app/core/killed_saves.h"
#include "app/core/user_accounts.h"
#include "app/core/users_file.h"
#include "base/file_error.h"
#include "platform/damaged_copy.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <filesystem>

using namespace bv;

namespace {

TUserTable MakeUsers(int count)
{
    TUserTable users;
    for (int i = 0; i < count; ++i) {
        TUserRecord user = MakeUserRecord(QStringLiteral("user%1").arg(i), QStringLiteral("pw%1").arg(i));
        user.LastLogin = 45000.5 + i;
        users.Append(user);
    }
    return users;
}

class UsersFileTest : public ::testing::Test
{
protected:
    bvtest::TempDir FDir;
    QString FPath = FDir.file(QStringLiteral("Data/Users.dob"));
};

TEST_F(UsersFileTest, RoundTripKeepsEveryMemberAndTheOrder)
{
    // More users than one 64 KB block holds, and more than the 501 a fixed table held.
    TUserTable users = MakeUsers(640);
    users[3].Reserved4 = 77;
    users[3].Reserved329.assign(QByteArray("kept"));
    users[3].LastLogoff = 45123.25;
    SaveUsers(FPath, users);

    const QByteArray bytes = bvtest::ReadFile(FPath);
    EXPECT_EQ(bytes.left(UsersFileHeaderSize), QByteArray(UsersFileHeader));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(FPath.toStdString()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const TUsersLoad load = LoadUsers(FPath);
    ASSERT_EQ(load.State, TUsersFileState::Read) << load.Problem.toStdString();
    ASSERT_EQ(load.Users.Count(), 640);
    for (int i = 0; i < 640; ++i)
        EXPECT_EQ(RecordToBytes(load.Users[i]), RecordToBytes(users[i])) << "user " << i;
    EXPECT_EQ(load.Users[3].Reserved4, 77);
    EXPECT_EQ(load.Users[3].Reserved329.value(), QByteArray("kept"));
}

TEST_F(UsersFileTest, MissingForeignAndEmptyFiles)
{
    EXPECT_EQ(LoadUsers(FPath).State, TUsersFileState::Missing);
    QDir().mkpath(QFileInfo(FPath).path());

    bvtest::WriteFile(FPath, "Nolt - BV.Users");
    EXPECT_EQ(LoadUsers(FPath).State, TUsersFileState::Foreign);
    bvtest::WriteFile(FPath, QByteArray("Nolt - BV.Users v1.0 - ") + QByteArray(100, 'x'));
    EXPECT_EQ(LoadUsers(FPath).State, TUsersFileState::Foreign);

    // A users file with no users is a sound file.
    bvtest::WriteFile(FPath, UsersFileHeader);
    const TUsersLoad empty = LoadUsers(FPath);
    EXPECT_EQ(empty.State, TUsersFileState::Read);
    EXPECT_EQ(empty.Users.Count(), 0);
}

TEST_F(UsersFileTest, DamagedBlockKeepsTheUsersBeforeIt)
{
    SaveUsers(FPath, MakeUsers(300)); // three blocks
    QByteArray bytes = bvtest::ReadFile(FPath);
    // Spoil the zlib data of the third block, after the header and two blocks.
    qint64 at = UsersFileHeaderSize;
    for (int block = 0; block < 2; ++block)
        at += 4 + std::abs(qFromLittleEndian<qint32>(bytes.constData() + at));
    ASSERT_GT(qFromLittleEndian<qint32>(bytes.constData() + at), 0) << "the third block is compressed";
    for (qint64 i = at + 4; i < at + 24; ++i)
        bytes[i] = static_cast<char>(0xA5);
    bvtest::WriteFile(FPath, bytes);

    const TUsersLoad load = LoadUsers(FPath);
    EXPECT_EQ(load.State, TUsersFileState::Damaged);
    // Two full blocks restore 131072 bytes: 264 whole records.
    ASSERT_EQ(load.Users.Count(), 264);
    EXPECT_EQ(load.Users[263].UserName.text(), QStringLiteral("user263"));
    EXPECT_FALSE(UsersFileProblemText(load, FPath).isEmpty());
}

TEST_F(UsersFileTest, CutRecordAndImpossibleBlockLengthAreDamage)
{
    QDir().mkpath(QFileInfo(FPath).path());
    QByteArray records;
    for (const TUserRecord &user : MakeUsers(2))
        records += RecordToBytes(user);
    const QByteArray cut = QByteArray(UsersFileHeader) + TCompAlgo_Zip().Process(records.left(496 + 100));
    bvtest::WriteFile(FPath, cut);
    TUsersLoad load = LoadUsers(FPath);
    EXPECT_EQ(load.State, TUsersFileState::Damaged);
    EXPECT_EQ(load.Users.Count(), 1);

    // A length that claims more than the file holds, after one sound block.
    QByteArray longer = QByteArray(UsersFileHeader) + TCompAlgo_Zip().Process(records);
    longer += QByteArray::fromHex("00000100") + QByteArray(10, 'z');
    bvtest::WriteFile(FPath, longer);
    load = LoadUsers(FPath);
    EXPECT_EQ(load.State, TUsersFileState::Damaged);
    EXPECT_EQ(load.Users.Count(), 2);
}

// Damage the block stream can tell: the checksum of a compressed block, a block whose zlib data
// ends before its length says, and a short block that is not the last. A stored (uncompressed)
// block has no checksum: the writer stores one only when compression does not shrink it, which
// user records, mostly zeros, never meet.
TEST_F(UsersFileTest, DamageTheBlocksCanTellIsRefused)
{
    QDir().mkpath(QFileInfo(FPath).path());
    QByteArray records;
    for (const TUserRecord &user : MakeUsers(2))
        records += RecordToBytes(user);
    const QByteArray zlib = TCompAlgo_Zip().Process(records).mid(4);
    auto block = [](qint32 length, const QByteArray &bytes) {
        QByteArray out(4, '\0');
        qToLittleEndian(length, out.data());
        return out + bytes;
    };
    QByteArray checksum = zlib;
    checksum[checksum.size() - 2] = char(checksum[checksum.size() - 2] ^ 1);
    const struct
    {
        const char *what;
        QByteArray stream;
        int usersKept;
    } cases[] = {
        {"checksum of a compressed block", block(qint32(checksum.size()), checksum), 0},
        {"zlib data ending inside its block", block(qint32(zlib.size() + 2), zlib + "zz"), 0},
        {"a short block before another", block(qint32(zlib.size()), zlib) + block(-496, records.left(496)), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::WriteFile(FPath, QByteArray(UsersFileHeader) + c.stream);
        const TUsersLoad load = LoadUsers(FPath);
        EXPECT_EQ(load.State, TUsersFileState::Damaged);
        EXPECT_EQ(load.Users.Count(), c.usersKept);
    }
}

TEST_F(UsersFileTest, RewritingADamagedFileKeepsACopyFirst)
{
    SaveUsers(FPath, MakeUsers(3));
    QByteArray damaged = bvtest::ReadFile(FPath);
    damaged.chop(3);
    bvtest::WriteFile(FPath, damaged);

    TUsersLoad load = LoadUsers(FPath);
    ASSERT_EQ(load.State, TUsersFileState::Damaged);
    EXPECT_NE(UsersFileProblemText(load, FPath).indexOf(FPath + QStringLiteral(".bad")), -1);
    SaveUsers(FPath, load.Users);

    EXPECT_EQ(bvtest::ReadFile(FPath + QStringLiteral(".bad")), damaged);
    EXPECT_EQ(LoadUsers(FPath).State, TUsersFileState::Read);
    // A second damaged file does not overwrite the first copy.
    bvtest::WriteFile(FPath, "garbage");
    EXPECT_EQ(platform::DamagedCopyPath(FPath), FPath + QStringLiteral(".bad.2"));
    SaveUsers(FPath, load.Users);
    EXPECT_EQ(bvtest::ReadFile(FPath + QStringLiteral(".bad.2")), QByteArray("garbage"));
    EXPECT_EQ(bvtest::ReadFile(FPath + QStringLiteral(".bad")), damaged);

    // A sound file is replaced without a copy.
    SaveUsers(FPath, MakeUsers(1));
    EXPECT_FALSE(QFileInfo::exists(FPath + QStringLiteral(".bad.3")));
}

// A save over a damaged users file makes the calls of CommitStepsKeepingTheOldFile, the damaged
// file being the one kept, as "Users.dob.bad". Wherever one fails or the process ends, "Users.dob"
// is there and reads as the damaged file up to the last rename and as the new one after it, and the
// damaged file is never lost: it is "Users.dob" or a ".bad" copy. The next save leaves the new file
// and the copies of the damaged one, and nothing else.
TEST_F(UsersFileTest, EveryStepOfASaveOverADamagedFileLeavesAUsersFile)
{
    using bvtest::TFault;
    SaveUsers(FPath, MakeUsers(40));
    const QByteArray damaged = bvtest::ReadFile(FPath).chopped(3);
    bvtest::WriteFile(FPath, damaged);
    const int damagedCount = LoadUsers(FPath).Users.Count();
    const TUserTable fresh = MakeUsers(7);
    const QString folder = QFileInfo(FPath).path();
    // Beside "Users.dob" the folder holds copies of the damaged file alone, at least `least` of them.
    const auto ExpectDamagedCopiesBeside = [&](int least) {
        const QStringList left = bvtest::FolderListing(folder);
        ASSERT_FALSE(left.isEmpty());
        EXPECT_EQ(left.first(), QStringLiteral("Users.dob"));
        EXPECT_GE(left.size(), 1 + least);
        for (const QString &name : left.mid(1)) {
            EXPECT_TRUE(name.startsWith(QStringLiteral("Users.dob.bad"))) << name.toStdString();
            EXPECT_EQ(bvtest::ReadFile(QDir(folder).filePath(name)), damaged) << name.toStdString();
        }
    };
    const bvtest::ScopedInjectedFileCalls calls;
    bvtest::ForEveryCommitFault(folder, [&](const bvtest::TCommitStep &step, TFault fault) {
        for (const QString &name : bvtest::FolderListing(folder))
            QFile::remove(QDir(folder).filePath(name));
        bvtest::WriteFile(FPath, damaged);
        ASSERT_EQ(::chmod(QFile::encodeName(FPath).constData(), 0600), 0); // as the program writes it
        if (fault == TFault::FailEio) {
            EXPECT_THROW(SaveUsers(FPath, fresh), EFileError);
            ExpectDamagedCopiesBeside(0);
        } else {
            EXPECT_EXIT(SaveUsers(FPath, fresh), ::testing::ExitedWithCode(bvtest::ExitedAtTheCall), "");
        }
        const bool expectNew = fault == TFault::ExitAfter ? step.NewAfter : step.NewBefore;
        const TUsersLoad load = LoadUsers(FPath);
        EXPECT_EQ(load.State, expectNew ? TUsersFileState::Read : TUsersFileState::Damaged);
        EXPECT_EQ(load.Users.Count(), expectNew ? fresh.Count() : damagedCount);
        EXPECT_TRUE(bvtest::ReadFile(FPath) == damaged || bvtest::ReadFile(FPath + QStringLiteral(".bad")) == damaged);

        bvtest::gInjected.Fault = TFault::None;
        SaveUsers(FPath, fresh);
        EXPECT_EQ(LoadUsers(FPath).State, TUsersFileState::Read);
        ExpectDamagedCopiesBeside(1);
    });
}

// A damaged users file that others may read is copied rather than linked (a link would keep its
// mode), and the copy needs room too: on a disk with room for the new file but not for the copy, the
// save fails with the reason, and the damaged file stays as it was, with nothing beside it.
TEST_F(UsersFileTest, ADamagedFileThatCannotBeCopiedStopsTheSave)
{
    SaveUsers(FPath, MakeUsers(40));
    const QByteArray damaged = bvtest::ReadFile(FPath).chopped(3);
    bvtest::WriteFile(FPath, damaged);
    ASSERT_EQ(::chmod(QFile::encodeName(FPath).constData(), 0644), 0);
    const TUserTable fresh = MakeUsers(7);
    try {
        const bvtest::ScopedInjectedFileCalls disk(UsersFileBytes(fresh).size() + 100);
        SaveUsers(FPath, fresh);
        ADD_FAILURE() << "the save did not fail";
    } catch (const EFileError &error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(FPath + QStringLiteral(".bad"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
    }
    EXPECT_EQ(bvtest::ReadFile(FPath), damaged);
    EXPECT_EQ(bvtest::ModeOf(FPath), 0644u);
    EXPECT_EQ(bvtest::Entries(QFileInfo(FPath).path()), QStringList{"Users.dob"});
}

TEST_F(UsersFileTest, FolderThatCannotBeMadeThrows)
{
    // The data folder's place is taken by a file.
    bvtest::WriteFile(FDir.file(QStringLiteral("Data")), "not a folder");
    EXPECT_THROW(SaveUsers(FPath, MakeUsers(1)), EFileError);
}

} // namespace
