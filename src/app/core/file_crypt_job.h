#pragma once

#include "app/core/cipher_suite.h"
#include "app/core/secured_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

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
    std::set<int> SkippedRows;    // rows left out so as not to replace a file (ConfirmReplacements)
};

// A queued file that a decryption passed over, and why.
struct TFileCryptFailure
{
    QString FileName; // without its folder
    SecuredFileStatus Status = SecuredFileStatus::NotSecuredFile;
    bool operator==(const TFileCryptFailure &) const = default;
};

struct TFileCryptResult
{
    int Rows = 0;    // files queued
    int Count = 0;   // files written
    int Skipped = 0; // rows left out because their target was kept
    bool Cancelled = false;
    QString Error;                           // why the run stopped at a file; empty when it did not
    std::vector<TFileCryptFailure> Failures; // files passed over, in queue order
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

// The file a queued source is written to: EncryptedFileName or DecryptedFileName.
QString FileCryptTarget(const TFileCryptRequest &request, const QString &source);

// The answers to "a file of that name is already in the destination folder".
enum class TReplaceAnswer { Replace, ReplaceAll, Skip, Cancel };

// Before a run: asks, in queue order, about every queued file that exists and whose target
// is a file already or is the target of an earlier file of the run. A decryption asks only about
// files it will write: a file that is no secured file or that the password does not open is passed
// over by the run and keeps its target without a question. Replace writes over it (through a
// temporary file, so the old one stays whole until the new one is complete); Replace all does so
// for the rest without asking again; Skip leaves the file out (its row goes into SkippedRows);
// Cancel returns false, and nothing is to run.
bool ConfirmReplacements(TFileCryptRequest &request, const std::function<TReplaceAnswer(const QString &target)> &ask);

// Encrypts or decrypts every queued file that exists, in order, into the destination. Encryption
// counts every file written. Decryption passes over files that are not secured files, name an
// unknown cipher or fail the password check, and counts only the files written. A cancel keeps
// the files finished before it and leaves nothing of the current one. A file error (a source that
// cannot be read, a target that cannot be written) stops the run with its message in Error; the
// files finished before stay. Sources are only read. SkippedRows are passed over and counted in
// Skipped.
TFileCryptResult RunFileCrypt(const TFileCryptRequest &request, const TFileCryptCallbacks &callbacks = {});

// "Encrypting " + name + "..." (or "Decrypting ").
QString FileCryptBusyText(TFileCryptDirection direction, const QString &fileName);
// "Encryption Complete: " + count + " file(s)" (or "Decryption"); after a cancel "Encryption
// Cancelled: " + count + " file(s)". A run that tried no file (all skipped or gone) says so as the
// report does ("No file was encrypted: 2 skipped.").
QString FileCryptDoneText(TFileCryptDirection direction, const TFileCryptResult &result);
// The report after a run that was neither cancelled nor stopped by an error; files skipped are
// neither counted as failures nor left unmentioned. A run that wrote nothing says why ("No file
// was encrypted: 2 skipped."). A decryption that passed files over names each of them with the
// reason (the first FailuresNamed of them, then how many more).
QString FileCryptReport(TFileCryptDirection direction, const TFileCryptResult &result);
constexpr int FailuresNamed = 20;
// Why a file was passed over: "not a Brimvane secured file", "made with an unknown encryption
// method" or "wrong password, or the file is damaged".
QString FileCryptFailureReason(SecuredFileStatus status);

} // namespace bv
