#pragma once

#include <QString>

#include <vector>

namespace dv {

// One part of a text inserted at the caret: a run of characters that becomes a text item, or a TAB that
// becomes a tab item.
struct TDVTextPiece
{
    bool IsTab = false;
    // The run's code units in the inserted text.
    qsizetype Start = 0;
    qsizetype Length = 0;
    // What comes before the run: a paragraph break, or with LineBreak a new line inside the paragraph; a page
    // break with either.
    bool BreakBefore = false;
    bool LineBreak = false;
    bool PageBreak = false;

    bool operator==(const TDVTextPiece &) const = default;
};

// Splits inserted text (8-bit characters or UTF-16 code units, one per QChar) at its separators. CR, LF, CR LF
// and LF CR are one paragraph break each; FF breaks like the break before it (a paragraph break at first) and
// starts a page where pageBreaksAllowed. Unicode text also breaks paragraphs at U+2029 and lines at VT and
// U+2028; in 8-bit text VT and other control characters are kept. With tabsAsItems every TAB is a piece of its
// own. An empty run that starts nothing (between two TABs, after the last one) is left out; an empty first
// run stays when a break follows it, as the place the following paragraphs go after.
std::vector<TDVTextPiece> SplitInsertedText(const QString &units, bool unicode, bool tabsAsItems,
                                            bool pageBreaksAllowed);

} // namespace dv
