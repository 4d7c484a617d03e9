#pragma once

#include "app/core/cipher_suite.h"
#include "app/core/secured_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace bv {

enum class TFileCryptDirection { Encrypt, Decrypt };

// One run of the file encryption tool over its queue.
struct TFileCryptRequest
{
    TFileCryptDirection Direction = TFileCryptDirection::Encrypt;
    QStringList Files;            // the queued files in list order
    QString Destination;          // the folder the results go to
    CipherId Cipher = cidTwofish; // encryption only
    QByteArray Passphrase;        // the password as typed, in 8 bits
};

struct TFileCryptResult
{
    int Rows = 0;  // files queued
    int Count = 0; // files written
    bool Cancelled = false;
    QString Error; // why the run stopped at a file; empty when it did not
};

struct TFileCryptCallbacks
{
    // A file that exists is about to be processed: its row in the queue and its name; false
    // cancels the run before it.
    std::function<bool(int row, const QString &fileName)> FileStarted;
    // Data of the current file done so far; false cancels the run.
    SecuredFileProgress Progress;
};

// Destination + "/" + the source's file name + ".BSF".
QString EncryptedFileName(const QString &destination, const QString &source);
// Destination + "/" + the source's file name without a final ".BSF" (in any letter case). Only the
// file name loses the extension: folder names are kept as they are.
QString DecryptedFileName(const QString &destination, const QString &source);

// Encrypts or decrypts every queued file that exists, in order, into the destination. Encryption
// counts every file written. Decryption passes over files that are not secured files, name an
// unknown cipher or fail the password check, and counts only the files written. A cancel keeps
// the files finished before it and leaves nothing of the current one. A file error (a source that
// cannot be read, a target that cannot be written) stops the run with its message in Error; the
// files finished before stay. Sources are only read.
TFileCryptResult RunFileCrypt(const TFileCryptRequest &request, const TFileCryptCallbacks &callbacks = {});

// "Encrypting " + name + "..." (or "Decrypting ").
QString FileCryptBusyText(TFileCryptDirection direction, const QString &fileName);
// "Encryption Complete: " + count + " file(s)" (or "Decryption"); after a cancel "Encryption
// Cancelled: " + count + " file(s)".
QString FileCryptDoneText(TFileCryptDirection direction, const TFileCryptResult &result);
// The report after a run that was neither cancelled nor stopped by an error.
QString FileCryptReport(TFileCryptDirection direction, const TFileCryptResult &result);

} // namespace bv
