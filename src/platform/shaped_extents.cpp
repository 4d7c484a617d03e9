#include "platform/shaped_extents.h"

#include "platform/font_characters.h"

#include <QChar>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace bv::platform {

namespace {

constexpr char32_t ZeroWidthNonJoiner = 0x200C;
constexpr char32_t ZeroWidthJoiner = 0x200D;
// The canonical combining class of the viramas, which join the letters on either side of them.
constexpr int ViramaClass = 9;

// Scripts whose characters keep their own widths side by side.
bool IsSimpleScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
    case QChar::Script_Yi:
    case QChar::Script_Ethiopic:
    case QChar::Script_Cherokee:
        return true;
    default:
        return false;
    }
}

bool IsJoiner(char32_t code)
{
    return code == ZeroWidthNonJoiner || code == ZeroWidthJoiner;
}

// The length of the character at i: 2 for a surrogate pair, else 1.
qsizetype CharacterLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

char32_t CodeAt(QStringView text, qsizetype i)
{
    return CharacterLength(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
}

// The character at i (when there is one) is a mark or a joiner: it belongs with the character before it.
bool JoinsPrevious(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return false;
    const char32_t code = CodeAt(text, i);
    return QChar::isMark(code) || IsJoiner(code);
}

// A space that carries no mark: the spaces between words.
bool IsWordSpace(QStringView text, qsizetype i)
{
    return text[i] == u' ' && !JoinsPrevious(text, i + 1);
}

// Shaping cannot join the character at i to the one at previous, just before it.
bool IsUnjoined(QStringView text, qsizetype previous, qsizetype i)
{
    const char32_t before = CodeAt(text, previous);
    return !JoinsPrevious(text, i) && !IsJoiner(before) && QChar::combiningClass(before) != ViramaClass;
}

bool HasRightToLeft(QStringView text)
{
    bool found = false;
    ForEachCharacter(text, [&](qsizetype start, qsizetype) { found = found || ReadsRightToLeft(CodeAt(text, start)); });
    return found;
}

// Lays text out on one unwrapped line in direction; the line is layout.lineAt(0).
void LayOutLine(QTextLayout &layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// The horizontal span that the glyphs of the character at start (length code units) cover on line: a
// character inside a ligature shares the ligature's span, a mark on a base covers no width; nothing for a
// character without glyphs.
std::optional<std::pair<qreal, qreal>> CharacterSpan(const QTextLine &line, qsizetype start, qsizetype length)
{
    std::optional<std::pair<qreal, qreal>> span;
    for (const QGlyphRun &run : line.glyphRuns(static_cast<int>(start), static_cast<int>(length))) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
        for (qsizetype g = 0; g < glyphs.size() && g < positions.size() && g < advances.size(); ++g) {
            const qreal left = positions[g].x();
            const qreal right = left + advances[g].x();
            span = span ? std::make_pair(std::min(span->first, left), std::max(span->second, right))
                        : std::make_pair(left, right);
        }
    }
    return span;
}

// The total length of the union of the spans added so far.
class CoveredSpans
{
public:
    qreal Add(const std::optional<std::pair<qreal, qreal>> &added)
    {
        if (!added)
            return FCovered;
        std::pair<qreal, qreal> span = *added;
        auto kept = FSpans.begin();
        for (auto it = FSpans.begin(); it != FSpans.end(); ++it) {
            if (it->second < span.first || it->first > span.second) {
                *kept++ = *it;
                continue;
            }
            span = {std::min(span.first, it->first), std::max(span.second, it->second)};
            FCovered -= it->second - it->first;
        }
        FSpans.erase(kept, FSpans.end());
        FSpans.push_back(span);
        FCovered += span.second - span.first;
        return FCovered;
    }

private:
    std::vector<std::pair<qreal, qreal>> FSpans; // disjoint
    qreal FCovered = 0;
};

} // namespace

bool HasRightToLeftDirection(char32_t code)
{
    const QChar::Direction direction = QChar::direction(code);
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE ||
           direction == QChar::DirRLO || direction == QChar::DirRLI;
}

bool MayNeedShapedExtents(QStringView text)
{
    // Below the combining marks every character keeps its own width.
    constexpr char16_t FirstCombiningMark = 0x0300;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= FirstCombiningMark; });
}

bool NeedsShapedExtents(QStringView text)
{
    if (!MayNeedShapedExtents(text))
        return false;
    bool needs = false;
    ForEachCharacter(text, [&](qsizetype start, qsizetype) {
        const char32_t code = CodeAt(text, start);
        needs = needs || QChar::isMark(code) || IsJoiner(code) || !IsSimpleScript(QChar::script(code));
    });
    return needs;
}

qsizetype MeasuredWordEnd(QStringView text, qsizetype start)
{
    // Longer than any word of a language that writes spaces, short enough to shape a long run of letters in
    // pieces at a cost linear in its length.
    constexpr qsizetype LongWord = 64;
    const qsizetype n = text.size();
    qsizetype i = start;
    if (i < n && IsWordSpace(text, i)) {
        while (i < n && IsWordSpace(text, i))
            ++i;
        return i;
    }
    while (i < n && !IsWordSpace(text, i)) {
        const qsizetype next = i + CharacterLength(text, i);
        if (next - start >= LongWord && next < n && !IsWordSpace(text, next) && IsUnjoined(text, i, next))
            return next;
        i = next;
    }
    while (i < n && IsWordSpace(text, i))
        ++i;
    return i;
}

ShapedWords::ShapedWords(const QFont &font) : FFont(font) {}

const std::vector<qreal> &ShapedWords::PenPositions(QStringView word) const
{
    // Text repeats its words; past this many different ones the kept words are dropped and shaped anew.
    constexpr qsizetype MaxKeptWords = 8192;
    const QString key = word.toString();
    if (const auto kept = FWords.constFind(key); kept != FWords.constEnd())
        return *kept;
    if (FWords.size() >= MaxKeptWords)
        FWords.clear();

    QTextLayout layout(key, FFont);
    LayOutLine(layout, Qt::LeftToRight);
    const QTextLine line = layout.lineAt(0);
    std::vector<qreal> positions(static_cast<size_t>(word.size()));
    qreal previous = 0;
    // Right-to-left letters stand in the reverse order of their pen positions, and a word may hold both
    // directions: its characters are measured by the spans they cover.
    const bool bySpans = HasRightToLeft(word);
    CoveredSpans covered;
    ForEachCharacter(word, [&](qsizetype start, qsizetype length) {
        const qreal end = bySpans ? covered.Add(CharacterSpan(line, start, length))
                                  : line.cursorToX(static_cast<int>(start + length));
        const qreal x = std::max(previous, end);
        std::fill_n(positions.begin() + start, length, x);
        previous = x;
    });
    return *FWords.insert(key, std::move(positions));
}

bool DrawShapedInContext(QPainter &painter, QPointF pen, const QFont &font, Qt::LayoutDirection direction,
                         QStringView before, QStringView text, QStringView after)
{
    QTextLayout layout(before.toString().append(text).append(after), font);
    LayOutLine(layout, direction);
    const QTextLine line = layout.lineAt(0);
    CoveredSpans covered;
    qreal covers = 0;
    qreal left = std::numeric_limits<qreal>::max();
    qreal right = std::numeric_limits<qreal>::lowest();
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        const std::optional<std::pair<qreal, qreal>> span = CharacterSpan(line, before.size() + start, length);
        covers = covered.Add(span);
        if (span) {
            left = std::min(left, span->first);
            right = std::max(right, span->second);
        }
    });
    // Half a pixel: the spans of neighbouring characters meet at fractions that need not add up exactly.
    constexpr qreal Tolerance = 0.5;
    if (right < left || right - left > covers + Tolerance)
        return false;
    const QPointF origin(pen.x() - left, pen.y() - line.y() - line.ascent());
    for (const QGlyphRun &run : line.glyphRuns(static_cast<int>(before.size()), static_cast<int>(text.size())))
        painter.drawGlyphRun(origin, run);
    return true;
}

} // namespace bv::platform
