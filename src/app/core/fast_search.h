#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <vector>

namespace bv {

// Entry i is byte i in upper case under the ANSI code page (Windows-1252); bytes without a
// single-byte upper case stay as they are. Case-insensitive comparisons compare entries.
const std::array<uint8_t, 256> &UpperCaseTable();

// Finds one pattern, compared exactly or ignoring case (through UpperCaseTable), in any number of
// buffers: made once for a search that looks through many texts. The search skips ahead by the
// distance of the window's last byte from the end of the pattern (Horspool), so long buffers are
// crossed in strides of up to the pattern length; the result is always the first occurrence.
class TPatternFinder
{
public:
    TPatternFinder(QByteArrayView pattern, bool caseSensitive);

    // Offset of the first occurrence at or after from, or -1. An empty pattern or one longer than
    // what is left of the buffer is never found.
    qsizetype FindIn(QByteArrayView buffer, qsizetype from = 0) const;
    bool FoundIn(QByteArrayView buffer) const { return FindIn(buffer) >= 0; }
    qsizetype Length() const { return FLength; }

private:
    bool RestMatches(const uint8_t *window) const;

    const std::array<uint8_t, 256> &FFold;
    qsizetype FLength;
    std::vector<uint8_t> FFolded;
    std::array<qsizetype, 256> FSkip{};
    qsizetype FMatchShift = 1;
};

// Offset of the first occurrence of pattern in buffer, or -1. An empty pattern or one longer
// than the buffer is never found.
qsizetype SearchBuf(QByteArrayView buffer, QByteArrayView pattern);

// The same, comparing through UpperCaseTable.
qsizetype SearchBufNoCase(QByteArrayView buffer, QByteArrayView pattern);

// 1-based position of the first case-insensitive occurrence of pattern in text at or after the
// 1-based position start, or 0. A start below 1 is a caller's error: std::runtime_error.
qsizetype PosNoCaseFrom(QByteArrayView text, QByteArrayView pattern, qsizetype start);

// source with every non-overlapping occurrence of search, found from left to right, replaced by
// replacement. An empty search text matches nothing, so the source comes back unchanged.
QByteArray ReplaceAll(QByteArrayView source, QByteArrayView search, QByteArrayView replacement, bool caseSensitive);

} // namespace bv
