/*
 * Decides where a caret may stand in a UTF-16 string by correcting Qt's grapheme boundaries with
 * checks on the code points either side of a position. IsBoundary makes the decision; Next and
 * Previous walk one unit at a time until it agrees or an end is reached. The text is held from
 * construction on, so edited text needs a new object. Const queries move the shared boundary
 * finder.
 */
#include "richtext/model/text/caret_clusters.h"

#include <QChar>

#include <algorithm>

namespace dv {

namespace {

// The combining class of viramas and other marks that join consonants into conjuncts.
constexpr int ViramaCombiningClass = 9;
constexpr char32_t ZeroWidthNonJoiner = 0x200C;
constexpr char32_t ZeroWidthJoiner = 0x200D;

} // namespace

// The finder is built from FText, so FText must stay declared before FGraphemes.
TCaretClusters::TCaretClusters(const QString &text) : FText(text), FGraphemes(QTextBoundaryFinder::Grapheme, FText) {}

char32_t TCaretClusters::CodePointBefore(qsizetype position) const
{
    const char16_t last = FText[position - 1].unicode();
    if (QChar::isLowSurrogate(last) && position >= 2 && FText[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(FText[position - 2], FText[position - 1]);
    return last;
}

char32_t TCaretClusters::CodePointAt(qsizetype position) const
{
    const char16_t first = FText[position].unicode();
    if (QChar::isHighSurrogate(first) && position + 1 < FText.size() && FText[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(FText[position], FText[position + 1]);
    return first;
}

bool TCaretClusters::IsAfterVirama(qsizetype position) const
{
    return QChar::combiningClass(CodePointBefore(position)) == ViramaCombiningClass &&
           QChar::isLetter(CodePointAt(position));
}

bool TCaretClusters::JoinsPrevious(qsizetype position) const
{
    const char32_t ch = CodePointAt(position);
    const bool joiner = QChar::isMark(ch) || ch == ZeroWidthJoiner || ch == ZeroWidthNonJoiner;
    return joiner && QChar::category(CodePointBefore(position)) != QChar::Other_Control;
}

bool TCaretClusters::IsBoundary(qsizetype position) const
{
    // Both ends count as boundaries, even in empty text, and returning here keeps the reads at
    // position - 1 and position in range.
    if (position <= 0 || position >= FText.size())
        return true;
    // Never inside a low surrogate's pair.
    if (FText[position].isLowSurrogate() && FText[position - 1].isHighSurrogate())
        return false;
    if (JoinsPrevious(position))
        return false;
    FGraphemes.setPosition(position);
    return FGraphemes.isAtBoundary() || IsAfterVirama(position);
}

qsizetype TCaretClusters::Next(qsizetype position) const
{
    // A negative position acts as 0. In empty text the search starts at 1 and the final min brings
    // it back to 0.
    qsizetype next = std::max<qsizetype>(position, 0) + 1;
    while (next < FText.size() && !IsBoundary(next))
        ++next;
    return std::min(next, FText.size());
}

qsizetype TCaretClusters::Previous(qsizetype position) const
{
    // Position 9 in a text of 5 starts the search at 4; position 0 gives -1, which the max turns
    // into 0.
    qsizetype previous = std::min(position, FText.size()) - 1;
    while (previous > 0 && !IsBoundary(previous))
        --previous;
    return std::max<qsizetype>(previous, 0);
}

} // namespace dv
