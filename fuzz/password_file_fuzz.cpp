// Feeds arbitrary bytes to the password-file reader. Inputs whose first byte is odd are read as a
// whole file, which exercises the head checks. The others get a valid head (cipher number from the
// second byte, a file password when bit 1 of the first byte is set) followed by the rest of the
// input as the plain folder data, encrypted in the pieces the reader decrypts, so that the fuzzer
// steers the folder records, lengths and item streams the reader sees. A file that loads must
// write back and load again with the same folders and streams, and every stream must be whole items.
#include "app/core/file_password.h"
#include "app/core/item_stream.h"
#include "app/core/item_stream_check.h"
#include "app/core/password_file_head.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "fuzz_support.h"

#include <QtEndian>

#include <algorithm>

namespace {

const QByteArray Password = QByteArrayLiteral("fuzz");

std::optional<QByteArray> Answer(const QString &)
{
    return Password;
}

// The head followed by `plain` encrypted as the writer would: each 132-byte record, then the plain
// stream length, then that many bytes (as many as there are).
QByteArray FileWithValidHead(bv::CipherId id, bool withPassword, const QByteArray &plain)
{
    QByteArray file;
    bv::TVaultCipher cipher;
    {
        fuzz::TOutputDevice out(file);
        bv::WritePasswordFileHead(out, id, withPassword ? bv::ScrambleText(Password) : QByteArray(), 0, cipher);
    }
    qsizetype at = 0;
    auto encryptNext = [&](qsizetype length) {
        QByteArray piece = plain.mid(at, std::min(length, plain.size() - at));
        at += piece.size();
        cipher.Encrypt(piece);
        file += piece;
    };
    while (at < plain.size()) {
        encryptNext(bv::TFolderNodeData::RecordSize);
        if (plain.size() - at < 4) {
            file += plain.mid(at);
            break;
        }
        const qint32 length = qFromLittleEndian<qint32>(plain.constData() + at);
        file += plain.mid(at, 4);
        at += 4;
        encryptNext(std::max<qint32>(length, 0));
    }
    return file;
}

std::vector<bv::TFolderNode *> Folders(const bv::TVaultLoadResult &loaded)
{
    return loaded.Tree->PreOrder();
}

void CheckReloads(const bv::TVaultLoadResult &loaded)
{
    for (const bv::TFolderNode *folder : Folders(loaded)) {
        fuzz::Check(bv::CountWholeItems(folder->Items).has_value());
        bv::UnpackItems(folder->Items);
    }

    QByteArray again;
    {
        fuzz::TOutputDevice out(again);
        bv::WriteVaultFile(out, *loaded.Tree, loaded.FilePassword, loaded.Cipher, loaded.FocusedFolderId);
    }
    fuzz::TInputDevice in(again);
    const bv::TVaultLoadResult reloaded = bv::ReadVaultFile(in, Answer);
    fuzz::Check(reloaded.Loaded());
    const auto before = Folders(loaded);
    const auto after = Folders(reloaded);
    fuzz::Check(before.size() == after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        fuzz::Check(before[i]->Data.FolderId == after[i]->Data.FolderId);
        fuzz::Check(before[i]->Depth() == after[i]->Depth());
        fuzz::Check(before[i]->Items == after[i]->Items);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray file = (data[0] & 1)
                                ? fuzz::Bytes(data + 1, size - 1)
                                : FileWithValidHead(data[1] % 10 + 1, data[0] & 2, fuzz::Bytes(data + 2, size - 2));
    fuzz::TInputDevice in(file);
    const bv::TVaultLoadResult loaded = bv::ReadVaultFile(in, Answer);
    fuzz::Check(loaded.Loaded() == (loaded.Tree != nullptr));
    if (loaded.Loaded())
        CheckReloads(loaded);
    return 0;
}
