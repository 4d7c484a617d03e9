#pragma once

#include "app/core/cipher_suite.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <optional>

namespace bv {

class TVaultCipher;

// The plain head of a password file ("*.bvf"), little-endian:
//   0  23  "Nolt - BV.PFile v1.1 - "
//  23   4  CipherId
//  27 129  password field (see MakePasswordField)
// 156  32  key check block
// 188   4  FolderId of the focused folder, -1 for none
// 192      the folders with their item streams, one cipher chain from the key check's IV on.
// Every password file is keyed with the fixed passphrase; the file password only gates opening.
inline constexpr char PasswordFileHeader[] = "Nolt - BV.PFile v1.1 - ";
inline constexpr char VaultPassphrase[] = "Wopt519047762831";
inline constexpr qint64 MinPasswordFileSize = 159;
inline constexpr qint64 PasswordFileDataOffset = 192;

// Sets `cipher` up with the fixed passphrase and WritableCipherId(cipherSetting), then writes the
// head up to and including the focused folder id; that number, not the setting, is stored. The
// cipher is left reset, ready for the folder records. Raises EFileError when writing fails.
void WritePasswordFileHead(QIODevice &out, CipherId cipherSetting, const QByteArray &scrambledPassword,
                           std::int32_t focusedFolderId, TVaultCipher &cipher);

// What a password file's head says before the key check.
struct TPasswordFilePrefix
{
    CipherId Id = 0;
    QByteArray ScrambledPassword; // empty: the file has no password
    // Why the password field cannot come from the writer (PasswordFieldFault); empty when it can.
    QString PasswordFieldFault;
};

// Reads the header text, the cipher number and the password field. Empty (the file is refused
// without a message) when fewer than 159 bytes are left, the header text differs or the cipher
// number lies outside 1..10.
std::optional<TPasswordFilePrefix> ReadPasswordFilePrefix(QIODevice &in);

// Sets `cipher` up for the file's cipher number and compares the next 32 bytes with its key check
// block. On a mismatch or a short read the cipher is wiped and the answer is false (refused
// without a message); otherwise the cipher is left reset, ready for the folder records.
bool VerifyPasswordFileKeyCheck(QIODevice &in, CipherId id, TVaultCipher &cipher);

} // namespace bv
