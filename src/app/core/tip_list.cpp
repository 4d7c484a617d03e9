/*
 * Splits the text of a tips file into separate tips and keeps the index of the last shown tip in
 * the registry. LoadTips reads the whole file and hands it to ParseTips, so an unreadable file and
 * a text without markers both give an empty list.
 */
#include "app/core/tip_list.h"

#include "app/core/dialog_state_key.h"
#include "app/core/text_wrap.h"
#include "platform/registry.h"

#include <QFile>

namespace bv {

namespace {

const QString TipKey = QStringLiteral("AppTipForm");
const QString TipIndexValue = QStringLiteral("LastTexTipIndex");

// Leading and trailing characters up to the space, as the tips are trimmed.
QString TrimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QStringList ParseTips(const QString &text)
{
    QStringList tips;
    QString collected;
    QStringList lines = SplitLines(text);
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines)) {
        if (line != QLatin1String(TipEndMarker)) {
            // The break after a tip's last line goes again in TrimControls, so the lines "a" and
            // "b" give "a", CR LF, "b".
            collected += line + QStringLiteral("\r\n");
            continue;
        }
        // A marker with nothing before it still adds an empty tip, which counts towards MaxTips.
        tips << TrimControls(collected);
        collected.clear();
        if (tips.size() == MaxTips)
            break;
    }
    return tips;
}

QStringList LoadTips(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseTips(QString::fromUtf8(file.readAll()));
}

std::optional<int> ReadLastTipIndex(const platform::Registry &registry)
{
    return registry.ReadInteger(CommonDialogKey(TipKey), TipIndexValue);
}

void WriteLastTipIndex(platform::Registry &registry, int index)
{
    registry.WriteInteger(CommonDialogKey(TipKey), TipIndexValue, index);
}

} // namespace bv
