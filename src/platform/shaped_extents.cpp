#include "platform/shaped_extents.h"

#include "platform/font_characters.h"

#include <QChar>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace bv::platform {

namespace {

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

} // namespace

bool NeedsShapedExtents(QStringView text)
{
    // Below the combining marks every character keeps its own width: the common case costs one pass.
    constexpr char16_t FirstCombiningMark = 0x0300;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < FirstCombiningMark; }))
        return false;
    bool needs = false;
    bool rightToLeft = false;
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        const char32_t code =
            length == 2 ? QChar::surrogateToUcs4(text[start], text[start + 1]) : char32_t(text[start].unicode());
        rightToLeft = rightToLeft || IsRightToLeft(QChar::direction(code));
        needs =
            needs || QChar::isMark(code) || code == 0x200C || code == 0x200D || !IsSimpleScript(QChar::script(code));
    });
    // Right-to-left text is measured and placed by the bidirectional layout of its own.
    return needs && !rightToLeft;
}

void ShapedCumulativeExtents(QStringView text, const QFont &font, int *extents)
{
    QTextLayout layout(text.toString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    int previous = 0;
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        const int x = std::max(previous, qRound(line.cursorToX(static_cast<int>(start + length))));
        for (qsizetype i = start; i < start + length; ++i)
            extents[i] = x;
        previous = x;
    });
}

} // namespace bv::platform
