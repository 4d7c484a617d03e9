#pragma once

#include <QString>

namespace bv::platform {

// The page file for a help topic inside helpDir, or an empty string when there is none.
// Topics name a page the way the program has always named them: an optional help file and
// "::/", then folders and a page separated by "\\" or "/", such as
// "::/Application Dialog Messages\\Incorrect Password.htm". Names match regardless of case, a
// ".htm" page may also be found as ".html", and a topic cannot leave helpDir ("." and ".."
// find nothing).
QString FindHelpPage(const QString &helpDir, const QString &topic);

// The start page of helpDir ("index.htm" or "index.html"), or an empty string.
QString FindHelpIndex(const QString &helpDir);

} // namespace bv::platform
