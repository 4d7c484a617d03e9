// Writing the folders of a password file.

#include "app/core/file_head_io.h"
#include "app/core/password_file_head.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "base/file_error.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace bv {

namespace {

// Streams of the block ciphers are encrypted piecewise through a buffer of this size. It is a
// whole number of blocks of every block cipher, so the pieces chain exactly as the stream would in
// one call. The stream cipher's output depends on where calls split the data, so it takes each
// stream in one call, as the reader does.
constexpr qsizetype BlockCipherPieceSize = 1 << 20;

void WriteFolderRecord(QIODevice &out, const TFolderNode &node, TVaultCipher &cipher)
{
    TFolderNodeData data = node.Data;
    data.Level = node.Depth();
    if (data.Level > MaxFolderDepth)
        throw EFileError(QStringLiteral("The folders nest deeper than %1 levels.").arg(MaxFolderDepth));
    std::array<std::uint8_t, TFolderNodeData::RecordSize> record;
    RecordToBytes(data, reinterpret_cast<char *>(record.data()));
    cipher.Encrypt(record);
    WriteExact(out, record);
}

void WriteItemStream(QIODevice &out, const QByteArray &items, TVaultCipher &cipher, std::vector<std::uint8_t> &buffer)
{
    if (items.size() > std::numeric_limits<std::int32_t>::max())
        throw EFileError(QStringLiteral("A folder holds more item data than a password file can store."));
    WriteInt32LE(out, std::int32_t(items.size()));
    const qsizetype pieceSize = cipher.BlockSize() > 0 ? BlockCipherPieceSize : items.size();
    for (qsizetype at = 0; at < items.size(); at += pieceSize) {
        const qsizetype length = std::min(pieceSize, items.size() - at);
        buffer.resize(std::size_t(length));
        std::copy_n(items.constData() + at, length, reinterpret_cast<char *>(buffer.data()));
        cipher.Encrypt(buffer);
        WriteExact(out, buffer);
    }
}

} // namespace

void WriteVaultFile(QIODevice &out, const TVaultTree &tree, const QByteArray &scrambledPassword, CipherId cipherSetting,
                    std::int32_t focusedFolderId)
{
    if (tree.IsEmpty())
        throw EFileError(QStringLiteral("The vault holds no folder to save."));
    // The reader refuses a focused id that names no folder of the file.
    const bool focusWritten = focusedFolderId == -1 || tree.FindById(focusedFolderId) != nullptr;
    TVaultCipher cipher;
    WritePasswordFileHead(out, cipherSetting, scrambledPassword, focusWritten ? focusedFolderId : -1, cipher);
    std::vector<std::uint8_t> buffer;
    for (const TFolderNode *node : tree.PreOrder()) {
        WriteFolderRecord(out, *node, cipher);
        WriteItemStream(out, node->Items, cipher, buffer);
    }
}

} // namespace bv
