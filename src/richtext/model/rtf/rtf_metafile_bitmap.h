#pragma once

#include "richtext/model/draw/graphic.h"

#include <QByteArrayView>

#include <memory>

namespace dv {

// Bitmaps carried inside picture data. Metafiles cannot be drawn here; a metafile that does nothing but
// show one device-independent bitmap can still be shown as that bitmap. All functions take untrusted
// bytes: every offset and length is checked against the data, and bad data gives nullptr.

// A bitmap from a device-independent bitmap given as its header (with colour table) and its bits.
std::unique_ptr<TBitmap> BitmapFromDIB(QByteArrayView info, QByteArrayView bits);
// The size of a packed bitmap's header with its colour table and masks (where the bits start), or -1
// when the data is too short for it.
qsizetype PackedDIBHeaderSize(QByteArrayView dib);

// Whether the data starts with an enhanced metafile header.
bool IsEnhancedMetafile(QByteArrayView emf);
// The one bitmap an enhanced metafile shows, when it shows exactly one and otherwise only sets up
// the device (mapping, colours, clipping, saved states, comments).
std::unique_ptr<TBitmap> ExtractEnhancedMetafileBitmap(QByteArrayView emf);
// Whether the data starts with a Windows (16-bit) metafile header.
bool IsWindowsMetafile(QByteArrayView wmf);
// As ExtractEnhancedMetafileBitmap for a Windows metafile, whose records map one to one onto the
// enhanced records the same rule names.
std::unique_ptr<TBitmap> ExtractWindowsMetafileBitmap(QByteArrayView wmf);

} // namespace dv
