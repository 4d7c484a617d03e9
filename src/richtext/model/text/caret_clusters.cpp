#include "richtext/model/text/caret_clusters.h"

#include <QChar>

#include <algorithm>

namespace dv {

namespace {

// The combining class of viramas and other marks that join consonants into conjuncts.
constexpr int ViramaCombiningClass = 9;

} // namespace

TCaretClusters::TCaretClusters(const QString &text) : FText(text), FGraphemes(QTextBoundaryFinder::Grapheme, FText) {}

bool TCaretClusters::IsAfterVirama(qsizetype position) const
{
    if (position <= 0 || position >= FText.size())
        return false;
    // The code point that ends before position and the one that starts there (either may be a surrogate pair).
    char32_t before = FText[position - 1].unicode();
    if (QChar::isLowSurrogate(before) && position >= 2 && FText[position - 2].isHighSurrogate())
        before = QChar::surrogateToUcs4(FText[position - 2], FText[position - 1]);
    char32_t after = FText[position].unicode();
    if (QChar::isHighSurrogate(after) && position + 1 < FText.size() && FText[position + 1].isLowSurrogate())
        after = QChar::surrogateToUcs4(FText[position], FText[position + 1]);
    return QChar::combiningClass(before) == ViramaCombiningClass && QChar::isLetter(after);
}

bool TCaretClusters::IsBoundary(qsizetype position) const
{
    if (position <= 0 || position >= FText.size())
        return true;
    FGraphemes.setPosition(position);
    return FGraphemes.isAtBoundary() || IsAfterVirama(position);
}

qsizetype TCaretClusters::Next(qsizetype position) const
{
    if (position >= FText.size())
        return FText.size();
    position = std::max<qsizetype>(position, 0);
    FGraphemes.setPosition(position);
    qsizetype next = FGraphemes.toNextBoundary();
    if (next < 0)
        next = FText.size();
    for (qsizetype p = position + 1; p < next; ++p)
        if (IsAfterVirama(p))
            return p;
    return next;
}

qsizetype TCaretClusters::Previous(qsizetype position) const
{
    if (position <= 0)
        return 0;
    position = std::min(position, FText.size());
    FGraphemes.setPosition(position);
    const qsizetype previous = std::max<qsizetype>(FGraphemes.toPreviousBoundary(), 0);
    for (qsizetype p = position - 1; p > previous; --p)
        if (IsAfterVirama(p))
            return p;
    return previous;
}

} // namespace dv
