#include "app/core/password_file_head.h"

#include "app/core/file_head_io.h"
#include "app/core/file_password.h"
#include "app/core/vault_cipher.h"

namespace bv {

void WritePasswordFileHead(QIODevice &out, CipherId cipherSetting, const QByteArray &scrambledPassword,
                           std::int32_t focusedFolderId, TVaultCipher &cipher)
{
    cipher.Init(WritableCipherId(cipherSetting), VaultPassphrase);
    WriteExact(out, QByteArrayView(PasswordFileHeader));
    WriteInt32LE(out, cipher.Id());
    WriteExact(out, MakePasswordField(scrambledPassword));
    WriteExact(out, cipher.KeyCheck());
    WriteInt32LE(out, focusedFolderId);
}

std::optional<TPasswordFilePrefix> ReadPasswordFilePrefix(QIODevice &in)
{
    if (in.size() - in.pos() < MinPasswordFileSize || !ReadSignature(in, PasswordFileHeader))
        return std::nullopt;
    const std::optional<std::int32_t> id = ReadInt32LE(in);
    if (!id || !IsKnownCipherId(*id))
        return std::nullopt;
    QByteArray field(PasswordFieldSize, Qt::Uninitialized);
    if (!ReadExact(in, std::span(reinterpret_cast<std::uint8_t *>(field.data()), std::size_t(field.size()))))
        return std::nullopt;
    return TPasswordFilePrefix{*id, PasswordFromField(field), PasswordFieldFault(field).value_or(QString())};
}

bool VerifyPasswordFileKeyCheck(QIODevice &in, CipherId id, TVaultCipher &cipher)
{
    cipher.Init(id, VaultPassphrase);
    TVaultCipher::KeyCheckBlock stored;
    if (ReadExact(in, stored) && cipher.KeyCheckMatches(stored))
        return true;
    cipher.Burn();
    return false;
}

} // namespace bv
