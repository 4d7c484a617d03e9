// Reading a password file into a new tree, refusing anything the writer cannot have written.

#include "app/core/file_head_io.h"
#include "app/core/item_stream_check.h"
#include "app/core/password_file_head.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "base/shared_byte_block.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace bv {

namespace {

constexpr qint64 VaultLengthFieldSize = 4;
// Item streams of block ciphers are read in pieces of this size, small enough to stay in the cache.
constexpr std::size_t StreamPieceSize = std::size_t(256) << 10;

TVaultLoadResult Refused(TVaultLoadStatus status, const QString &message)
{
    TVaultLoadResult result;
    result.Status = status;
    result.Message = message;
    return result;
}

TVaultLoadResult DamagedFile(const QString &message)
{
    return Refused(TVaultLoadStatus::Damaged, message);
}

TVaultLoadResult ReadError(QIODevice &in)
{
    return Refused(TVaultLoadStatus::Unreadable,
                   QStringLiteral("Reading stopped at byte %1: %2").arg(in.pos()).arg(in.errorString()));
}

// The reason a decrypted folder record cannot come from the writer, or nothing. The writer builds
// every record in a zero-filled buffer: padding and the bytes after the name are zero. Only the
// first folder is the home folder, with id 0 and level 0; every other folder lies below it. No id is
// negative. Levels that jump down by more than one are placed by the tree builder.
std::optional<QString> FolderRecordFault(QByteArrayView bytes, bool home)
{
    TFolderNodeData data;
    std::memcpy(&data, bytes.data(), sizeof data);
    if (data.Expanded > 1)
        return QStringLiteral("has an expanded mark of %1").arg(data.Expanded);
    const int nameLength = data.Name.bytes[0];
    if (nameLength > TFolderNodeData::NameLength)
        return QStringLiteral("has a name of %1 characters in a field of %2")
            .arg(nameLength)
            .arg(TFolderNodeData::NameLength);
    TFolderNodeData canonical = data;
    canonical.Normalize();
    if (std::memcmp(&canonical, &data, sizeof data) != 0)
        return QStringLiteral("holds bytes where the writer leaves zeros");
    if (home && data.Level != 0)
        return QStringLiteral("is not the home folder (its level is %1)").arg(data.Level);
    if (home && data.FolderId != 0)
        return QStringLiteral("is not the home folder (its id is %1)").arg(data.FolderId);
    if (!home && data.Level < 1)
        return QStringLiteral("lies beside the home folder (its level is %1)").arg(data.Level);
    if (data.FolderId < 0)
        return QStringLiteral("has a negative id (%1)").arg(data.FolderId);
    return std::nullopt;
}

// The folders after the head: each record, its stream length and its stream, until the end of the
// file. Every length is checked against what is left before anything is allocated.
class TFolderReader
{
public:
    TFolderReader(QIODevice &in, TVaultCipher &cipher, const TVaultLoadProgress &progress)
        : FIn(in), FCipher(cipher), FProgress(progress)
    {
    }

    // Fills tree; an empty answer on success, otherwise the refusal.
    std::optional<TVaultLoadResult> ReadInto(TVaultTree &tree)
    {
        TPreOrderTreeBuilder builder(tree);
        // Every item stream goes into one block: the rest of the file has room for all of them.
        TSharedByteBlock streams(Left());
        int number = 0;
        while (Left() > 0) {
            ++number;
            const qint64 at = FIn.pos();
            if (Left() < TFolderNodeData::RecordSize + VaultLengthFieldSize)
                return DamagedFile(QStringLiteral("Folder %1 at byte %2 is cut short.").arg(number).arg(at));
            std::array<std::uint8_t, TFolderNodeData::RecordSize> record;
            if (!ReadExact(FIn, record))
                return ReadError(FIn);
            FCipher.Decrypt(record);
            const QByteArrayView recordBytes(reinterpret_cast<const char *>(record.data()), qsizetype(record.size()));
            if (std::optional<QString> fault = FolderRecordFault(recordBytes, number == 1))
                return DamagedFile(QStringLiteral("Folder %1 at byte %2 %3.").arg(number).arg(at).arg(*fault));
            const auto data = RecordFromBytes<TFolderNodeData>(recordBytes);
            const std::optional<std::int32_t> length = ReadInt32LE(FIn);
            if (!length)
                return ReadError(FIn);
            if (*length < 0)
                return DamagedFile(QStringLiteral("The item stream of folder %1 at byte %2 has a negative length (%3).")
                                       .arg(number)
                                       .arg(at)
                                       .arg(*length));
            if (*length > Left())
                return DamagedFile(QStringLiteral("The item stream of folder %1 at byte %2 is %3 bytes long, but only "
                                                  "%4 bytes are left in the file.")
                                       .arg(number)
                                       .arg(at)
                                       .arg(*length)
                                       .arg(Left()));
            const std::span<std::uint8_t> items = streams.Cut(*length);
            if (std::optional<TVaultLoadResult> refused = ReadStream(items, number, at))
                return refused;
            if (builder.Add(data, streams.Share(items))->Depth() > MaxFolderDepth)
                return DamagedFile(QStringLiteral("Folder %1 at byte %2 lies deeper than %3 levels.")
                                       .arg(number)
                                       .arg(at)
                                       .arg(MaxFolderDepth));
            if (FProgress)
                FProgress(FIn.pos(), FIn.size());
        }
        if (number == 0)
            return DamagedFile(QStringLiteral("The file holds no folder."));
        return std::nullopt;
    }

private:
    qint64 Left() const { return FIn.size() - FIn.pos(); }

    // Reads and decrypts one item stream into `out` and checks its entries; the refusal when the
    // file cannot give all of it or the entries are damaged. A block cipher chains the same over
    // any split at whole blocks, so its stream goes through a small buffer and is decrypted from
    // there into place, and each piece's entries are checked right after: the bytes cross main
    // memory once, instead of being copied in by the kernel, then read and written again by the
    // cipher and read once more by the check. The stream cipher starts afresh on every call and
    // takes the stream in one piece.
    std::optional<TVaultLoadResult> ReadStream(std::span<std::uint8_t> out, int number, qint64 at)
    {
        TItemStreamCheck check(QByteArrayView(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())));
        const auto damaged = [&] {
            return DamagedFile(QStringLiteral("The items of folder %1 at byte %2 are damaged: %3")
                                   .arg(number)
                                   .arg(at)
                                   .arg(check.Fault()));
        };
        if (FCipher.BlockSize() == 0) {
            if (!ReadExact(FIn, out))
                return ReadError(FIn);
            FCipher.Decrypt(out);
        } else {
            FPiece.resize(StreamPieceSize - StreamPieceSize % std::size_t(FCipher.BlockSize()));
            for (std::size_t done = 0; done < out.size(); done += FPiece.size()) {
                const std::span<std::uint8_t> place = out.subspan(done, std::min(FPiece.size(), out.size() - done));
                const std::span<std::uint8_t> piece = std::span(FPiece).first(place.size());
                if (!ReadExact(FIn, piece))
                    return ReadError(FIn);
                FCipher.Decrypt(piece, place);
                if (!check.CheckUpTo(qsizetype(done + place.size())))
                    return damaged();
            }
        }
        if (!check.Finish())
            return damaged();
        return std::nullopt;
    }

    QIODevice &FIn;
    TVaultCipher &FCipher;
    const TVaultLoadProgress &FProgress;
    std::vector<std::uint8_t> FPiece;
};

} // namespace

TVaultLoadResult ReadVaultFile(QIODevice &in, const TPasswordPrompt &prompt, const TVaultLoadProgress &progress)
{
    const qint64 start = in.pos();
    const std::optional<TPasswordFilePrefix> prefix = ReadPasswordFilePrefix(in);
    if (!prefix)
        return Refused(TVaultLoadStatus::NotPasswordFile, QStringLiteral("This is not a password file."));
    if (in.size() - start < PasswordFileDataOffset)
        return DamagedFile(QStringLiteral("The file ends inside its head (%1 bytes).").arg(in.size() - start));
    // The writer never stores more than 127 password bytes and zero-fills the rest of the field; a
    // length byte above that would otherwise open the file without asking for its password.
    if (!prefix->PasswordFieldFault.isEmpty())
        return DamagedFile(QStringLiteral("The password field %1.").arg(prefix->PasswordFieldFault));

    switch (CheckFilePassword(prefix->ScrambledPassword, prompt)) {
    case TFilePasswordCheck::Cancelled:
        return Refused(TVaultLoadStatus::Cancelled, QStringLiteral("The password prompt was cancelled."));
    case TFilePasswordCheck::Wrong:
        return Refused(TVaultLoadStatus::WrongPassword, QString::fromLatin1(IncorrectPasswordMessage));
    case TFilePasswordCheck::NoPassword:
    case TFilePasswordCheck::Accepted:
        break;
    }

    TVaultCipher cipher;
    if (!VerifyPasswordFileKeyCheck(in, prefix->Id, cipher))
        return Refused(TVaultLoadStatus::KeyCheckFailed, QStringLiteral("The key check block does not match."));
    const std::optional<std::int32_t> focused = ReadInt32LE(in);
    if (!focused)
        return ReadError(in);

    auto tree = std::make_unique<TVaultTree>();
    if (std::optional<TVaultLoadResult> refused = TFolderReader(in, cipher, progress).ReadInto(*tree))
        return std::move(*refused);
    // The writer stores the id of a folder it writes, or -1; a file cut after whole folders still
    // reads, but not when the focused folder was among those cut off.
    if (*focused != -1 && tree->FindById(*focused) == nullptr)
        return DamagedFile(QStringLiteral("The focused folder's id %1 (at byte %2) names no folder in the file.")
                               .arg(*focused)
                               .arg(PasswordFileDataOffset - VaultLengthFieldSize));

    TVaultLoadResult result;
    result.Status = TVaultLoadStatus::Loaded;
    result.Tree = std::move(tree);
    result.FilePassword = prefix->ScrambledPassword;
    result.FocusedFolderId = *focused;
    result.Cipher = prefix->Id;
    return result;
}

} // namespace bv
