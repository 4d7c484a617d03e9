/*
 * Takes a field instruction apart into link target, trailing switches and screen tip.
 * ParseHyperlinkField cuts off the first argument, searches the rest for the tip, then cleans the
 * target and puts the base path before a relative one. It works on bytes and reports a field of
 * another kind by leaving IsHyperlink false.
 */
#include "richtext/view/rtfimport/rtf_hyperlink_field.h"

#include "richtext/model/rtf/rtf_reader.h"

namespace dv {

namespace {

// Every pair of backslashes becomes one, pairs taken from the end.
QByteArray UndoubleBackslashes(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    qsizetype i = text.size() - 1;
    while (i >= 0) {
        result.prepend(text[i]);
        if (text[i] == '\\' && i > 0 && text[i - 1] == '\\')
            --i;
        --i;
    }
    return result;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The text after a \o switch outside double-quoted parts: up to the closing quote when it starts with one,
// else up to the next blank.
QByteArray FindHint(const QByteArray &extras)
{
    // Quotes are tracked so that a \o inside another switch's argument is passed over: \l "a \o b"
    // \o "Tip" gives Tip.
    bool quoted = false;
    for (qsizetype i = 0; i < extras.size(); ++i) {
        const char ch = extras[i];
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted || ch != '\\' || i + 2 >= extras.size() || extras[i + 1] != 'o' || !IsBlank(extras[i + 2]))
            continue;
        qsizetype start = i + 3;
        while (start < extras.size() && IsBlank(extras[start]))
            ++start;
        if (start < extras.size() && extras[start] == '"') {
            const qsizetype end = extras.indexOf('"', start + 1);
            // Without a closing quote the length -1 makes mid take all the rest.
            return extras.mid(start + 1, end < 0 ? -1 : end - start - 1);
        }
        qsizetype end = start;
        while (end < extras.size() && !IsBlank(extras[end]))
            ++end;
        return extras.mid(start, end - start);
    }
    return {};
}

} // namespace

bool IsHyperlinkInstruction(const QByteArray &instruction)
{
    // Looser than ParseHyperlinkField, which accepts the word only at the start of the
    // instruction.
    return instruction.toUpper().contains("HYPERLINK");
}

TDVHyperlinkField ParseHyperlinkField(const QByteArray &instruction, const QByteArray &basePath)
{
    TDVHyperlinkField field;
    QByteArray text = instruction.trimmed();
    if (text.startsWith('\\'))
        text.remove(0, 1);
    if (!text.toUpper().startsWith("HYPERLINK"))
        return field;
    field.IsHyperlink = true;
    int position = 0;
    const QByteArray argument = TDVRTFReader::ExtractFieldArgument(text, position);
    // The position is used as 1-based; 0 leaves Extras empty.
    field.Extras = position >= 1 ? text.mid(position - 1) : QByteArray();
    field.Hint = FindHint(field.Extras);
    // Backslashes are halved before the escapes are decoded, so two that come from %5C%5C both
    // stay.
    field.Target = QByteArray::fromPercentEncoding(UndoubleBackslashes(argument));
    if (!basePath.isEmpty() && !field.Target.contains(':'))
        field.Target.prepend(basePath);
    return field;
}

} // namespace dv
