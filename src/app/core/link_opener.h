#pragma once

#include <QString>
#include <QUrl>

namespace bv {

// What a text typed into an e-mail or web field opens, or an empty URL when it opens nothing.
// A text with "@" after its first character is an e-mail address: "mailto:" is put in front unless
// it starts with it. Otherwise a text containing "http://", "https://" or "www." (any case) is a web
// address: an http or https URL as it stands, or "http://" put in front when it names no scheme.
// Anything else, including any other scheme or a local file, opens nothing.
QUrl LinkTarget(const QString &text);

// Opens LinkTarget(text) through the application's launcher; false when there was nothing to open
// or no handler took it.
bool OpenLink(const QString &text);

// Starts a program with a parameter line (split like a shell command line) through the
// application's launcher; false when it could not be started.
bool RunProgram(const QString &program, const QString &parameters);

} // namespace bv
