#pragma once

#include "base/color.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QMimeData;

namespace dv {

class TCustomDVFormattedData;
class TDVBackground;

// Copying the selection of a formatted document to the system clipboard: the view's copy and the editor's
// cut. The formats follow the document's options:
//   dvoAutoCopyDVF          "DocView Format": a 4-byte little-endian length, then that many bytes of DVF;
//   dvoAutoCopyText         plain text from the selection's single-byte (Windows-1252) text;
//   dvoAutoCopyImage        a selection that is exactly one picture: the picture;
//   dvoAutoCopyUnicodeText  plain text from the selection's UTF-16 text (it wins over the single-byte one);
//   dvoAutoCopyRTF          RTF ("text/rtf").

// Answers whether copying is configured at all (an auto-copy option or an OnCopy handler), not whether
// there was a selection. With a selection the clipboard is cleared, OnCopy runs (a handler may put formats
// of its own on the clipboard, which are kept), then the formats above are added. Without a selection the
// clipboard is left alone. With an in-place editor open inside the document its selection is copied, with
// no colour and no background.
bool CopySelectionToClipboard(TCustomDVFormattedData &document, bv::TColor color, const TDVBackground *background);

// The single formats, each added to mime (nothing without a selection).
void CopyDVF(TCustomDVFormattedData &document, QMimeData &mime, bv::TColor color, const TDVBackground *background);
void CopyText(TCustomDVFormattedData &document, QMimeData &mime);
// Nothing unless the selection is exactly one picture; a picture that cannot be converted is left out.
void CopyImage(TCustomDVFormattedData &document, QMimeData &mime);
void CopyTextW(TCustomDVFormattedData &document, QMimeData &mime);
void CopyRTF(TCustomDVFormattedData &document, QMimeData &mime, bv::TColor color);
// The selection as Unicode plain text, as CopyTextW puts it on the clipboard; empty without a selection.
QString SelectedTextW(TCustomDVFormattedData &document);

// The MIME type that carries "DocView Format" data.
QString DVFMimeType();
// "DocView Format" data as the clipboard and drags carry it: a 4-byte little-endian length, then the DVF
// bytes that writeDVF puts on the stream it is given.
QByteArray LengthPrefixedDVF(const std::function<void(QIODevice &)> &writeDVF);

} // namespace dv
