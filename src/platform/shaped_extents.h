#pragma once

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <vector>

class QPainter;

namespace bv::platform {

// The character's Unicode direction is right to left: a letter of a right-to-left script (Hebrew, Arabic, ...) or
// a right-to-left mark, embedding, override or isolate.
bool HasRightToLeftDirection(char32_t code);

// No character below this one, the first of the Hebrew block, reads right to left.
constexpr char32_t FirstRightToLeftBlock = 0x0590;

// The character lies where the characters that read right to left do: from the Hebrew block to the end of the
// Arabic ones, among the Hebrew and Arabic presentation forms, beyond the BMP, or it is one of the explicit
// right-to-left marks. A test of its code alone, for the characters of every other script.
constexpr bool InRightToLeftRanges(char32_t code)
{
    constexpr char32_t AfterArabicBlocks = 0x0900;
    constexpr char32_t FirstPresentationForm = 0xFB1D;
    constexpr char32_t AfterPresentationForms = 0xFF00;
    constexpr char32_t FirstSupplementary = 0x10000;
    constexpr char32_t RightToLeftMark = 0x200F;
    constexpr char32_t RightToLeftEmbedding = 0x202B;
    constexpr char32_t RightToLeftOverride = 0x202E;
    constexpr char32_t RightToLeftIsolate = 0x2067;
    return (code >= FirstRightToLeftBlock && code < AfterArabicBlocks) ||
           (code >= FirstPresentationForm && code < AfterPresentationForms) || code >= FirstSupplementary ||
           code == RightToLeftMark || code == RightToLeftEmbedding || code == RightToLeftOverride ||
           code == RightToLeftIsolate;
}

// HasRightToLeftDirection, looked up only for the characters in the right-to-left ranges.
inline bool ReadsRightToLeft(char32_t code)
{
    return InRightToLeftRanges(code) && HasRightToLeftDirection(code);
}

// False when every character of text keeps its own width whatever stands beside it: the common case, found
// in one pass.
bool MayNeedShapedExtents(QStringView text);

// Whether the widths of text's characters depend on their neighbours: a script whose letters join, stack or
// reorder (Arabic, Indic, South-East Asian, ...), combining marks, or joiners. Summing the advances of such
// characters one by one measures glyphs the text never shows (a lone virama is drawn on a dotted circle, an
// Arabic letter in its wide isolated form), so lines would wrap early and the caret and selection would stand
// far from the drawn text.
bool NeedsShapedExtents(QStringView text);

// The end (exclusive) of the word of text that begins at start. Text is measured word by word: a word runs to
// the end of the spaces after it (drawn text takes the spaces in the font of the letters before them); spaces
// at the start of text are a word of their own, and a space that carries a combining mark is a letter. Shaping
// does not reach across a space, so a word measures the same alone as within its line, and a piece of text
// that starts where a word does measures the same alone as within the text. A word without spaces longer
// than a line could be (Thai, say) ends early, before a character that does not join the one before it (no
// joiner or virama between them, no mark on it), so that measuring it stays linear.
qsizetype MeasuredWordEnd(QStringView text, qsizetype start);

// The words of one font shaped as they are drawn, each shaped once: measuring a word seen before costs a
// look-up.
class ShapedWords
{
public:
    explicit ShapedWords(const QFont &font);

    // positions[i] = the pen position after word[0..i] with the word shaped as one run (the same for both
    // halves of a surrogate pair); never decreasing, also where shaping draws a character before the one it
    // follows. In a word with right-to-left letters, the pen position after word[0..i] is the width those
    // characters cover where the word is drawn, wherever the bidirectional order puts them. Valid until the
    // next call.
    const std::vector<qreal> &PenPositions(QStringView word) const;

private:
    QFont FFont;
    mutable QHash<QString, std::vector<qreal>> FWords;
};

// Draws text in font with its left edge at pen.x() and its baseline at pen.y(), shaped as one run with before
// and after beside it (whose glyphs are not drawn), laid out in direction. False, drawing nothing, when the
// characters of text do not cover one unbroken span of the run (the context stands between them).
bool DrawShapedInContext(QPainter &painter, QPointF pen, const QFont &font, Qt::LayoutDirection direction,
                         QStringView before, QStringView text, QStringView after);

} // namespace bv::platform
