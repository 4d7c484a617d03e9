#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace dv {

class TCustomDVData;
class TDVStyle;

// The style sheet of a document; a writer cannot work without one ("Style sheet is not assigned").
TDVStyle &RequireStyleSheet(const TCustomDVData &document);

// Writes all of text; a short write raises EDocViewError so that the writer reports the failure.
void WriteToStream(QIODevice &stream, const QByteArray &text);

// A Unicode text (font and style names) in an 8-bit code page.
QByteArray TextToCodePage(const QString &text, int codePage);

// A Unicode text as UTF-16 bytes, low byte first.
QByteArray TextToUTF16(const QString &text);

} // namespace dv
