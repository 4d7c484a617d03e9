#pragma once

#include <QString>
#include <QStringList>

namespace bv {

// The lines of a text split at its line breaks (CR LF, LF or CR); an empty text is one empty line.
QStringList SplitLines(const QString &text);

// Splits a text into lines of at most maxCol characters. The text's own line breaks (CR LF, LF or
// CR) end lines; a longer line is broken after the last space, hyphen or tab that keeps it within
// maxCol, or after maxCol characters when it has none there. A line that follows a break starts
// at its first character that is not a space or tab. An empty text gives one empty line.
QStringList WrapTextLines(const QString &text, int maxCol);

} // namespace bv
