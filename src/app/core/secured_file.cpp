#include "app/core/secured_file.h"

#include "app/core/file_head_io.h"
#include "app/core/stretch_pump.h"
#include "app/core/vault_cipher.h"
#include "base/file_error.h"
#include "platform/replacing_file.h"

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace bv {

namespace {

// Reads and writes go in stretches of many pieces; the cipher still sees 8192-byte pieces.
constexpr qint64 PiecesPerStretch = 128;

bool TransformData(QIODevice &in, QIODevice &out, qint64 length, TVaultCipher &cipher, CipherDir dir,
                   const SecuredFileProgress &progress)
{
    auto transform = [&](std::span<std::uint8_t> stretch) {
        for (std::size_t at = 0; at < stretch.size(); at += std::size_t(SecuredFilePieceSize)) {
            const auto piece = stretch.subspan(at, std::min(stretch.size() - at, std::size_t(SecuredFilePieceSize)));
            if (dir == CipherDir::Encrypt)
                cipher.Encrypt(piece);
            else
                cipher.Decrypt(piece);
        }
    };
    return PumpStretches(in, out, length, PiecesPerStretch * SecuredFilePieceSize, transform, progress);
}

// Writing the output over the file being read would destroy it: refuse, also through links.
void RefuseSameFile(const QString &source, const QString &target)
{
    std::error_code error;
    if (std::filesystem::equivalent(platform::FsPath(source), platform::FsPath(target), error))
        throw EFileError::CannotCreate(target, QStringLiteral("It is the file being read."));
}

void OpenSource(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EFileError::CannotOpen(file.fileName(), file.errorString());
}

// Runs `write` into a replacing file of target (false: cancelled) and puts it in place when the
// run completes. A write that the disk refused is reported with the target's name and the system's
// reason; a cancelled or failed target is dropped with its replacing file, which leaves what stood
// there.
template <class Write> SecuredFileStatus WriteTarget(const QString &target, Write &&write)
{
    platform::TReplacingFile out(target);
    bool completed = false;
    try {
        completed = write(out.Device());
    } catch (const EFileError &error) {
        if (out.Device().Failure() == 0)
            throw;
        throw EFileError::CannotCreate(out.FileName(), QString::fromUtf8(error.what()));
    }
    if (!completed)
        return SecuredFileStatus::Cancelled;
    out.Commit();
    return SecuredFileStatus::Done;
}

} // namespace

void WriteSecuredFileHead(QIODevice &out, CipherId id, QByteArrayView passphrase, TVaultCipher &cipher)
{
    cipher.Init(WritableCipherId(id), passphrase);
    WriteExact(out, QByteArrayView(SecuredFileHeader));
    WriteInt32LE(out, cipher.Id());
    WriteExact(out, cipher.KeyCheck());
}

SecuredFileStatus ReadSecuredFileHead(QIODevice &in, QByteArrayView passphrase, TVaultCipher &cipher)
{
    if (!ReadSignature(in, SecuredFileHeader))
        return SecuredFileStatus::NotSecuredFile;
    const std::optional<std::int32_t> id = ReadInt32LE(in);
    TVaultCipher::KeyCheckBlock stored;
    if (!id || !ReadExact(in, stored))
        return SecuredFileStatus::NotSecuredFile;
    // No writer stores 0, but the reader has always taken it as Rijndael.
    if (*id < 0 || *id > cidSerpent)
        return SecuredFileStatus::UnknownCipher;
    cipher.Init(*id, passphrase);
    if (cipher.KeyCheckMatches(stored))
        return SecuredFileStatus::Done;
    cipher.Burn();
    return SecuredFileStatus::WrongPassword;
}

bool EncryptSecuredData(QIODevice &in, QIODevice &out, qint64 length, TVaultCipher &cipher,
                        const SecuredFileProgress &progress)
{
    return TransformData(in, out, length, cipher, CipherDir::Encrypt, progress);
}

bool DecryptSecuredData(QIODevice &in, QIODevice &out, qint64 length, TVaultCipher &cipher,
                        const SecuredFileProgress &progress)
{
    return TransformData(in, out, length, cipher, CipherDir::Decrypt, progress);
}

SecuredFileStatus EncryptSecuredFile(const QString &source, const QString &target, CipherId id,
                                     QByteArrayView passphrase, const SecuredFileProgress &progress)
{
    RefuseSameFile(source, target);
    QFile in(source);
    OpenSource(in);
    return WriteTarget(target, [&](QIODevice &out) {
        TVaultCipher cipher;
        WriteSecuredFileHead(out, id, passphrase, cipher);
        return EncryptSecuredData(in, out, in.size(), cipher, progress);
    });
}

SecuredFileStatus CheckSecuredFileHead(const QString &source, QByteArrayView passphrase)
{
    QFile in(source);
    OpenSource(in);
    TVaultCipher cipher;
    return ReadSecuredFileHead(in, passphrase, cipher);
}

SecuredFileStatus DecryptSecuredFile(const QString &source, const QString &target, QByteArrayView passphrase,
                                     const SecuredFileProgress &progress)
{
    RefuseSameFile(source, target);
    QFile in(source);
    OpenSource(in);
    TVaultCipher cipher;
    const SecuredFileStatus head = ReadSecuredFileHead(in, passphrase, cipher);
    if (head != SecuredFileStatus::Done)
        return head;
    // The decrypted file holds the secret in the clear: the replacing file is owner-only (the owner
    // can widen that), as password and users files are.
    return WriteTarget(
        target, [&](QIODevice &out) { return DecryptSecuredData(in, out, in.size() - in.pos(), cipher, progress); });
}

} // namespace bv
