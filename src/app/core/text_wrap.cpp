#include "app/core/text_wrap.h"

#include <QRegularExpression>

namespace bv {

namespace {

bool IsBreakChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\t');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

void WrapLine(QStringView line, int maxCol, QStringList &out)
{
    while (line.size() > maxCol) {
        qsizetype cut = maxCol;
        for (qsizetype i = maxCol - 1; i >= 0; --i) {
            if (IsBreakChar(line[i])) {
                cut = i + 1;
                break;
            }
        }
        out << line.left(cut).toString();
        line = line.mid(cut);
        while (!line.isEmpty() && IsBlank(line.front()))
            line = line.mid(1);
        if (line.isEmpty())
            return;
    }
    out << line.toString();
}

} // namespace

QStringList SplitLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(lineBreak);
}

QStringList WrapTextLines(const QString &text, int maxCol)
{
    QStringList lines;
    const int width = qMax(maxCol, 1);
    for (const QString &line : SplitLines(text))
        WrapLine(line, width, lines);
    return lines;
}

} // namespace bv
