#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace bv {

// Checks that an item stream is one this program's writer could have made: every entry a whole
// record, then two lengths of 0 or more, each followed by that many bytes, and nothing left over;
// in every record the padding zero, the marks Selected and HotMark 0 or 1, the 128-character texts no longer than
// their fields and both dates a number within 0001-01-01 .. 9999-12-31.
//
// The stream may arrive piece by piece (a reader that decrypts it into place): CheckUpTo looks at
// every part of an entry whose bytes all lie before the given end, and keeps its place, so each
// piece is checked while it is still in the cache. Fed in any pieces, the check finds the same
// first fault as over the whole stream at once.
class TItemStreamCheck
{
public:
    // stream is the whole stream's place; only bytes below what CheckUpTo is given are read.
    explicit TItemStreamCheck(QByteArrayView stream) : FStream(stream) {}

    // Checks what the first `ready` bytes hold that was not checked yet. False once a fault is
    // found (Fault() says which); the bytes after `ready` are never read, but the stream's length is
    // known, so an entry that cannot fit is a fault at once.
    bool CheckUpTo(qsizetype ready);

    // Checks the rest of the stream: the number of entries, or nullopt with the fault.
    std::optional<qsizetype> Finish();

    const QString &Fault() const { return FFault; }

private:
    enum class TPart { Record, Notes, SecondText };

    bool Failed(const QString &fault);

    QByteArrayView FStream;
    qsizetype FPos = 0;
    qsizetype FCount = 0;
    TPart FPart = TPart::Record;
    QString FFault;
};

// The number of entries of a stream as TItemStreamCheck finds it over the whole stream; nullopt
// for a stream this program's writer cannot have made, with the reason in *fault when given.
// Readers of data from outside check it before taking a stream.
std::optional<qsizetype> CountWholeItems(QByteArrayView stream, QString *fault = nullptr);

} // namespace bv
