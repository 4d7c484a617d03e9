#pragma once

#include "app/core/cipher_suite.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace bv {

class TVaultCipher;

// A secured file ("*.BSF"), little-endian:
//   0  23  "Nolt - BV.SFile v1.0 - "
//  23   4  CipherId
//  27  32  key check block of the key material of the password
//  59   L  the source file, encrypted in one chain from the IV, L bytes (same length as the source)
// The data goes through the cipher in pieces of 8192 bytes, which matters for the stream cipher.
inline constexpr char SecuredFileHeader[] = "Nolt - BV.SFile v1.0 - ";
inline constexpr qint64 SecuredFileHeadSize = 59;
inline constexpr qint64 SecuredFilePieceSize = 8192;

// Called after each stretch of data with the bytes done so far and the total; false cancels.
using SecuredFileProgress = std::function<bool(qint64 done, qint64 total)>;

enum class SecuredFileStatus {
    Done,
    Cancelled,      // the progress callback said stop; no output was left behind
    NotSecuredFile, // too short for the head, or the header text differs
    UnknownCipher,  // the cipher number lies outside 0..10
    WrongPassword,  // the key check block differs: wrong password or damaged file
};

// Encrypts the file `source` into `target` (created or replaced). A cipher number outside 1..10
// encrypts with Rijndael and stores 3. The target is written through a replacing file (owner-only,
// every write checked) and renamed over `target` only when complete, so an error or a cancel leaves
// no partial output and keeps a file that stood there. Raises EFileError when the source cannot be
// read, the target cannot be written (a full disk, a read-only file), or both name the same file.
// Returns Done or Cancelled.
SecuredFileStatus EncryptSecuredFile(const QString &source, const QString &target, CipherId id,
                                     QByteArrayView passphrase, const SecuredFileProgress &progress = {});

// Decrypts the secured file `source` into `target`, which is created only when the head is valid
// and the password passes the key check; the failures of the head come back as a status, the rest
// as for EncryptSecuredFile.
SecuredFileStatus DecryptSecuredFile(const QString &source, const QString &target, QByteArrayView passphrase,
                                     const SecuredFileProgress &progress = {});

// Reads the head of the secured file `source` and checks the password against it, writing
// nothing: Done when DecryptSecuredFile would decrypt it. Raises EFileError when the source cannot
// be read.
SecuredFileStatus CheckSecuredFileHead(const QString &source, QByteArrayView passphrase);

// The same on open devices, for callers that hold them (and for tests):
// writes the head after setting `cipher` up for WritableCipherId(id) and the passphrase;
void WriteSecuredFileHead(QIODevice &out, CipherId id, QByteArrayView passphrase, TVaultCipher &cipher);
// reads and checks the head, leaving `cipher` set up and reset on Done;
SecuredFileStatus ReadSecuredFileHead(QIODevice &in, QByteArrayView passphrase, TVaultCipher &cipher);
// moves `length` bytes from `in` through the cipher into `out`; false when cancelled. Raises
// EFileError when `in` ends early or a read or write fails.
bool EncryptSecuredData(QIODevice &in, QIODevice &out, qint64 length, TVaultCipher &cipher,
                        const SecuredFileProgress &progress = {});
bool DecryptSecuredData(QIODevice &in, QIODevice &out, qint64 length, TVaultCipher &cipher,
                        const SecuredFileProgress &progress = {});

} // namespace bv
