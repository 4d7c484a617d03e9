/*
 * Byte-level helpers for item texts: TAB expansion, a character search, tests for web and mail
 * addresses, and substring replacement. They work on raw bytes, so the caller has to know whether
 * a text is single-byte or UTF-16.
 */
#include "richtext/model/document/text_helpers.h"

#include <array>

namespace dv {

QByteArray ExpandTabs(const QByteArray &text, int count)
{
    QByteArray result = text;
    result.replace('\t', QByteArray(count > 0 ? count : 0, ' '));
    return result;
}

QByteArray ExpandTabsW(const QByteArray &text, int count)
{
    QByteArray spaces;
    // The explicit length keeps the zero high byte in. A count of 0 or less leaves spaces empty,
    // which removes the TABs.
    for (int i = 0; i < count; ++i)
        spaces.append(" \0", 2);
    QByteArray result;
    result.reserve(text.size());
    qsizetype i = 0;
    // Steps by whole characters, so a byte 9 that is the high half, or the low half of a character
    // such as U+0109, is not taken for a TAB.
    for (; i + 1 < text.size(); i += 2) {
        if (text[i] == '\t' && text[i + 1] == '\0')
            result.append(spaces);
        else
            result.append(text.constData() + i, 2);
    }
    // An odd trailing byte is not a character; it is kept as it was.
    result.append(text.constData() + i, text.size() - i);
    return result;
}

int FindCharInBuffer(const char *buffer, char ch, int length)
{
    if (buffer == nullptr)
        return 0;
    for (int i = 0; i < length; ++i)
        if (buffer[i] == ch)
            return i + 1;
    return 0;
}

bool IsURL(const QByteArray &word)
{
    static constexpr std::array<const char *, 11> Prefixes = {
        "http://", "ftp://",  "file://", "gopher://", "mailto:", "https://",
        "news:",   "telnet:", "wais:",   "www.",      "ftp."};
    const QByteArray lower = word.toLower();
    for (const char *prefix : Prefixes) {
        const QByteArray p(prefix);
        if (lower.size() > p.size() && lower.startsWith(p))
            return true;
    }
    return false;
}

bool IsEmailAddress(const QByteArray &word)
{
    const qsizetype at = word.indexOf('@');
    return at >= 0 && word.lastIndexOf('.') > at;
}

void ReplaceAllSubstrings(QByteArray &text, const QByteArray &find, const QByteArray &replacement)
{
    if (find.isEmpty())
        return;
    if (replacement.contains(find)) {
        text.replace(find, replacement);
        return;
    }
    // Searches from the start each time, so matches formed by a replacement go too: "aa" to "a"
    // turns "aaaa" into "a".
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find))
        text.replace(at, find.size(), replacement);
}

} // namespace dv
