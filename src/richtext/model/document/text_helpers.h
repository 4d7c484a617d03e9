#pragma once

#include <QByteArray>

namespace dv {

// Every TAB byte of single-byte text replaced by count spaces.
QByteArray ExpandTabs(const QByteArray &text, int count);
// Every UTF-16 TAB of raw Unicode text (two bytes a character, low byte first) replaced by count UTF-16
// spaces.
QByteArray ExpandTabsW(const QByteArray &text, int count);
// 1-based position of the first ch among the first length bytes of buffer; 0 when absent, when length
// is 0 or less or when buffer is nullptr.
int FindCharInBuffer(const char *buffer, char ch, int length);
// The word, lower-cased, is longer than one of the web prefixes ("http://", "www.", "mailto:", ...) and
// starts with it.
bool IsURL(const QByteArray &word);
// The word holds "@" and its last "." stands after its first "@".
bool IsEmailAddress(const QByteArray &word);
// While find occurs in text, its first occurrence is replaced. A replacement that itself contains find
// would never end that way: then every occurrence is replaced once, left to right.
void ReplaceAllSubstrings(QByteArray &text, const QByteArray &find, const QByteArray &replacement);

} // namespace dv
