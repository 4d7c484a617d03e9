#include "platform/shaped_extents.h"

#include "platform/font_characters.h"

#include <QChar>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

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

bool IsRightToLeft(QChar::Direction direction)
{
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE ||
           direction == QChar::DirRLO || direction == QChar::DirRLI;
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

} // namespace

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
    bool rightToLeft = false;
    ForEachCharacter(text, [&](qsizetype start, qsizetype) {
        const char32_t code = CodeAt(text, start);
        rightToLeft = rightToLeft || IsRightToLeft(QChar::direction(code));
        needs = needs || QChar::isMark(code) || IsJoiner(code) || !IsSimpleScript(QChar::script(code));
    });
    // Right-to-left text is measured and placed by the bidirectional layout of its own.
    return needs && !rightToLeft;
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
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> positions(static_cast<size_t>(word.size()));
    qreal previous = 0;
    ForEachCharacter(word, [&](qsizetype start, qsizetype length) {
        const qreal x = std::max(previous, line.cursorToX(static_cast<int>(start + length)));
        std::fill_n(positions.begin() + start, length, x);
        previous = x;
    });
    return *FWords.insert(key, std::move(positions));
}

} // namespace bv::platform
