/*
 * Searches and replaces bytes with one Horspool matcher that serves both exact and
 * case-insensitive use. The constructor folds the pattern and prepares a shift for each possible
 * byte; FindIn then slides a window over a buffer, and RestMatches confirms candidates. The two
 * modes differ only in the fold table, which is built once and shared. The search and replace
 * functions build a finder per call.
 */
#include "app/core/fast_search.h"

#include "base/code_page.h"

#include <QChar>
#include <QString>

#include <stdexcept>
#include <vector>

namespace bv {

namespace {

using FoldTable = std::array<uint8_t, 256>;

FoldTable BuildUpperCaseTable()
{
    FoldTable table{};
    for (int i = 0; i < 256; ++i) {
        // Identity is stored first, so a byte that fails a later test keeps its own value.
        table[i] = static_cast<uint8_t>(i);
        const QString wide = AnsiToWide(QByteArray(1, static_cast<char>(i)));
        if (wide.size() != 1)
            continue;
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(wide.at(0).unicode()));
        bool lossy = false;
        const QByteArray back = WideToAnsi(QString(QChar(static_cast<char16_t>(upper))), &lossy);
        if (upper <= 0xFFFF && !lossy && back.size() == 1)
            table[i] = static_cast<uint8_t>(back.at(0));
    }
    return table;
}

const FoldTable &IdentityTable()
{
    static const FoldTable table = [] {
        FoldTable t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<uint8_t>(i);
        return t;
    }();
    return table;
}

const FoldTable &FoldFor(bool caseSensitive)
{
    return caseSensitive ? IdentityTable() : UpperCaseTable();
}

} // namespace

const std::array<uint8_t, 256> &UpperCaseTable()
{
    static const FoldTable table = BuildUpperCaseTable();
    return table;
}

// Only a reference to the fold table is held, which works because both tables are static.
TPatternFinder::TPatternFinder(QByteArrayView pattern, bool caseSensitive)
    : FFold(FoldFor(caseSensitive)), FLength(pattern.size())
{
    if (FLength <= 0)
        return;
    FFolded.resize(static_cast<size_t>(FLength));
    for (qsizetype i = 0; i < FLength; ++i)
        FFolded[i] = FFold[static_cast<uint8_t>(pattern[i])];
    std::array<qsizetype, 256> foldedSkip;
    foldedSkip.fill(FLength);
    // The last byte is left out, since its distance of 0 would stop the window from moving. For
    // "abcab" the shifts are 1 for a, 3 for b, 2 for c and 5 for other bytes.
    for (qsizetype i = 0; i + 1 < FLength; ++i)
        foldedSkip[FFolded[i]] = FLength - 1 - i;
    // A window whose last byte matches the pattern's gets 0, the signal to compare it in full;
    // after a failed comparison the window moves on by the ordinary shift of that byte.
    const uint8_t lastFolded = FFolded[FLength - 1];
    FMatchShift = foldedSkip[lastFolded];
    for (int b = 0; b < 256; ++b)
        FSkip[b] = FFold[b] == lastFolded ? 0 : foldedSkip[FFold[b]];
}

qsizetype TPatternFinder::FindIn(QByteArrayView buffer, qsizetype from) const
{
    const qsizetype n = buffer.size();
    // Subtracting from n avoids overflow, and a start beyond the end gives a negative rest, which
    // is refused too.
    if (FLength <= 0 || from < 0 || FLength > n - from)
        return -1;
    const auto *data = reinterpret_cast<const uint8_t *>(buffer.data());
    const qsizetype lastIndex = FLength - 1;
    for (qsizetype pos = from; pos <= n - FLength;) {
        const qsizetype shift = FSkip[data[pos + lastIndex]];
        if (shift != 0) {
            pos += shift;
        } else {
            if (RestMatches(data + pos))
                return pos;
            pos += FMatchShift;
        }
    }
    return -1;
}

bool TPatternFinder::RestMatches(const uint8_t *window) const
{
    // The last byte is skipped because FindIn's zero shift has already shown it to match.
    for (qsizetype i = 0; i < FLength - 1; ++i) {
        if (FFold[window[i]] != FFolded[i])
            return false;
    }
    return true;
}

qsizetype SearchBuf(QByteArrayView buffer, QByteArrayView pattern)
{
    return TPatternFinder(pattern, true).FindIn(buffer);
}

qsizetype SearchBufNoCase(QByteArrayView buffer, QByteArrayView pattern)
{
    return TPatternFinder(pattern, false).FindIn(buffer);
}

qsizetype PosNoCaseFrom(QByteArrayView text, QByteArrayView pattern, qsizetype start)
{
    if (start < 1)
        throw std::runtime_error("PosNoCaseFrom: the start position must be at least 1");
    // Positions convert both ways: start 1 searches from offset 0, and a miss of -1 becomes 0.
    const qsizetype found = TPatternFinder(pattern, false).FindIn(text, start - 1);
    return found < 0 ? 0 : found + 1;
}

QByteArray ReplaceAll(QByteArrayView source, QByteArrayView search, QByteArrayView replacement, bool caseSensitive)
{
    if (search.isEmpty())
        return source.toByteArray();
    const TPatternFinder finder(search, caseSensitive);
    QByteArray result;
    result.reserve(source.size());
    qsizetype pos = 0;
    for (qsizetype hit = finder.FindIn(source, 0); hit >= 0; hit = finder.FindIn(source, pos)) {
        result.append(source.sliced(pos, hit - pos));
        result.append(replacement);
        // Continuing behind the hit keeps replacements from being searched again: replacing "aa"
        // by "b" turns "aaa" into "ba".
        pos = hit + search.size();
    }
    result.append(source.sliced(pos));
    return result;
}

} // namespace bv
