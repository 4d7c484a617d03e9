#include "app/core/users_file.h"

#include "app/core/block_compression.h"
#include "base/file_error.h"
#include "platform/app_paths.h"
#include "platform/damaged_copy.h"
#include "platform/replacing_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace bv {

namespace {

constexpr qint64 UsersLengthFieldSize = 4;
// The largest stream MaxUsersRead records can take: every block stored raw behind its length.
constexpr qint64 MaxStreamSize = (qint64(MaxUsersRead) * TUserRecord::RecordSize / TCompAlgo_Zip::BlockSize + 1) *
                                 (TCompAlgo_Zip::BlockSize + UsersLengthFieldSize);

// Restores the block stream one block at a time, so that a damaged block keeps the blocks before
// it. Returns the restored bytes; problem is set when the stream stopped early.
QByteArray RestoreBlocks(const QByteArray &stream, QString &problem)
{
    constexpr qint64 RestoredLimit = qint64(MaxUsersRead) * TUserRecord::RecordSize;
    TCompAlgo_Zip zip;
    QByteArray restored;
    qint64 at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < UsersLengthFieldSize) {
            problem = QStringLiteral("the last block is cut short");
            break;
        }
        const qint64 n = std::abs(static_cast<qint64>(qFromLittleEndian<qint32>(stream.constData() + at)));
        if (n == 0 || n > TCompAlgo_Zip::BlockSize || n > stream.size() - at - UsersLengthFieldSize) {
            problem = QStringLiteral("a block has an impossible length");
            break;
        }
        try {
            // One block with its length field is a stream of its own.
            restored += zip.Unprocess(QByteArrayView(stream.constData() + at, UsersLengthFieldSize + n));
        } catch (const ECompressionError &) {
            problem = QStringLiteral("a block cannot be uncompressed");
            break;
        }
        if (restored.size() > RestoredLimit) {
            restored.truncate(RestoredLimit);
            problem = QStringLiteral("it holds more than %1 users").arg(MaxUsersRead);
            break;
        }
        at += UsersLengthFieldSize + n;
        // The writer fills every block but the last.
        if (at < stream.size() && restored.size() % TCompAlgo_Zip::BlockSize != 0) {
            problem = QStringLiteral("a block other than the last is short");
            break;
        }
    }
    return restored;
}

} // namespace

int TUserTable::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FUsers[static_cast<size_t>(i)].UserName.text() == name)
            return i;
    return -1;
}

QString UsersFilePath()
{
    return platform::DataDir() + QStringLiteral("Users.dob");
}

TUsersLoad ReadUsers(QIODevice &in)
{
    TUsersLoad load;
    const QByteArray header = in.read(UsersFileHeaderSize);
    if (header != QByteArrayView(UsersFileHeader)) {
        load.State = TUsersFileState::Foreign;
        load.Problem = QStringLiteral("it does not start with the users file header");
        return load;
    }
    // Never asks for more than is there: a read of MaxStreamSize reserves that much first.
    const qint64 left = in.isSequential() ? MaxStreamSize : std::min(MaxStreamSize, in.size() - in.pos());
    const QByteArray stream = in.read(left);
    QString problem;
    if (!in.atEnd())
        problem = QStringLiteral("it is too large");
    const QByteArray restored = RestoreBlocks(stream, problem);
    const qsizetype count = restored.size() / TUserRecord::RecordSize;
    for (qsizetype i = 0; i < count; ++i)
        load.Users.Append(RecordFromBytes<TUserRecord>(
            QByteArrayView(restored.constData() + i * TUserRecord::RecordSize, TUserRecord::RecordSize)));
    if (problem.isEmpty() && restored.size() % TUserRecord::RecordSize != 0)
        problem = QStringLiteral("the last user record is cut short");
    load.State = problem.isEmpty() ? TUsersFileState::Read : TUsersFileState::Damaged;
    load.Problem = problem;
    return load;
}

TUsersLoad LoadUsers(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        TUsersLoad load;
        load.State = TUsersFileState::Damaged;
        load.Problem = file.errorString();
        return load;
    }
    return ReadUsers(file);
}

QByteArray UsersFileBytes(const TUserTable &users)
{
    QByteArray records;
    records.reserve(qsizetype(users.Count()) * TUserRecord::RecordSize);
    for (const TUserRecord &user : users)
        records += RecordToBytes(user);
    return QByteArray(UsersFileHeader, UsersFileHeaderSize) + TCompAlgo_Zip().Process(records);
}

void SaveUsers(const QString &path, const TUserTable &users)
{
    QString dirError;
    if (!platform::EnsurePrivateDir(QFileInfo(path).path(), &dirError))
        throw EFileError::CannotCreate(path, dirError);

    platform::TReplacingFile file(path);
    file.Device().write(UsersFileBytes(users));
    // A file that does not read cleanly holds users that could not be read: it is kept (linked or
    // copied) before the new file takes its name, so that the name holds a users file throughout.
    const TUsersFileState state = LoadUsers(path).State;
    const bool damaged = state == TUsersFileState::Foreign || state == TUsersFileState::Damaged;
    file.Commit(damaged ? platform::DamagedCopyPath(path) : QString());
}

} // namespace bv
