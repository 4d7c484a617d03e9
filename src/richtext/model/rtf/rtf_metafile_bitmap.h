#pragma once

#include "platform/dib_image.h"
#include "richtext/model/draw/graphic.h"

#include <QByteArrayView>

#include <memory>

namespace dv {

// Bitmaps carried inside picture data. A metafile that does nothing but show one device-independent bitmap
// can be taken as that bitmap (the RTF reader does so when asked to). All functions take untrusted
// bytes: every offset and length is checked against the data, and bad data gives nullptr.

// A bitmap from a device-independent bitmap given as its header (with colour table) and its bits.
std::unique_ptr<TBitmap> BitmapFromDIB(QByteArrayView info, QByteArrayView bits);
using bv::platform::PackedDIBHeaderSize;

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
