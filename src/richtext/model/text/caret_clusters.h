#pragma once

#include <QString>
#include <QTextBoundaryFinder>

namespace dv {

// The character clusters of a text that the caret steps over and a selection never parts: grapheme clusters as
// Qt finds them (a letter with its marks, a syllable of an Indic script), with two changes.
// - A cluster also ends after a virama that a letter follows. Qt takes a whole conjunct as one cluster; a caret
//   that could not stand inside it would jump over the rest of the conjunct when its virama is typed before
//   existing text, and the next consonant would go after it.
// - A mark or a zero-width (non-)joiner never starts a cluster except after a control character. Qt parts a
//   mark from a space before it where text of an Indic script comes first, so the same space and mark would
//   be one cluster or two depending on the text around them.
// Positions are UTF-16 indexes, 0 to the text's length.
class TCaretClusters
{
public:
    explicit TCaretClusters(const QString &text);

    bool IsBoundary(qsizetype position) const;
    // The nearest boundary after position (the length at or past the end).
    qsizetype Next(qsizetype position) const;
    // The nearest boundary before position (0 at or before the start).
    qsizetype Previous(qsizetype position) const;

private:
    // The code point that ends before position, and the one that starts there (0 < position < length).
    char32_t CodePointBefore(qsizetype position) const;
    char32_t CodePointAt(qsizetype position) const;
    // Whether a virama ends just before position and a letter starts there.
    bool IsAfterVirama(qsizetype position) const;
    // Whether the character at position belongs to the cluster before it whatever the text around.
    bool JoinsPrevious(qsizetype position) const;

    QString FText;
    mutable QTextBoundaryFinder FGraphemes;
};

} // namespace dv
