#pragma once

#include <QByteArray>

class QIODevice;

namespace dv {

class TCustomDVData;

// When true, a page break before an item is written as a form feed in plain text.
extern bool PlainTextPageBreaks;

// Writes the document (or its selection) as plain text: 8-bit in the style sheet's default code page, or
// UTF-16 (low byte first, with a byte-order mark when withBOM) when unicode. Paragraphs and line breaks end in
// CR LF. textOnly leaves out non-text items that have no text form. False when an exception ended the write.
bool SaveTextToStream(TCustomDVData &document, const QByteArray &path, QIODevice &stream, int lineWidth,
                      bool selectionOnly, bool textOnly, bool unicode, bool withBOM);

// The same for the items of a range of the document (a kind of TCustomDVData::GetSaveRange, such as one printed
// page).
bool SaveTextRangeToStream(TCustomDVData &document, const QByteArray &path, QIODevice &stream, int lineWidth,
                           int rangeKind, bool textOnly, bool unicode, bool withBOM);

} // namespace dv
