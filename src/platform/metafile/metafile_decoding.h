#pragma once

// What the players of both metafile kinds share to decode records into drawing objects.

#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_record.h"
#include "platform/metafile/metafile_record_types.h"

#include <QByteArrayView>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace bv::platform {

class MetafileCanvas;
class MetafileWork;

// A colour reference: red, green and blue in the low three bytes.
QColor ColorFromRef(uint32_t ref);

// Text stored as 8-bit characters of a font's character set.
QString DecodeMetafileText(QByteArrayView bytes, const MetafileFont &font);

// A bitmap's header and bits read, its pixels counted as work; a null image for a damaged one.
QImage DecodedDIB(QByteArrayView info, QByteArrayView bits, MetafileWork &work);
// A packed bitmap (header, colour table, bits) split and read as DecodedDIB reads it.
QImage ImageFromPackedDIB(QByteArrayView dib, MetafileWork &work);

// The rectangle of source pixels a record names, counted from the top of the image; bitmaps stored
// bottom-up count their rows from the bottom.
QRectF DIBSourceRect(QByteArrayView info, const QImage &image, QRectF source);

// A pattern brush from a device-independent bitmap (monochrome ones take the text and background colours
// when the pattern brush says so).
MetafileBrush PatternBrush(const QImage &pattern, uint32_t style);

// The image with every pixel of one colour transparent.
QImage WithoutColour(const QImage &image, QRgb colour);

// The kinds of metafile and the players of each.
MetafilePlayback PlayWindowsMetafile(QPainter &painter, QByteArrayView data, const QRectF &target);
MetafilePlayback PlayEnhancedMetafile(QPainter &painter, QByteArrayView data, const QRectF &target);
bool IsEnhancedMetafileData(QByteArrayView data);

} // namespace bv::platform
