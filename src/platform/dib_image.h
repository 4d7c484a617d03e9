#pragma once

#include <QByteArrayView>
#include <QImage>

namespace bv::platform {

// Device-independent bitmaps as metafiles and RTF pictures carry them: a header (with its colour table
// and masks) and the bits. Both functions take untrusted bytes: every size is checked against the data.

// The size of a packed bitmap's header with its colour table and masks (where the bits start), or -1
// when the data is too short for it.
qsizetype PackedDIBHeaderSize(QByteArrayView dib);

// The pixels of a bitmap given as its header and its bits; a null image for data that is no bitmap or a
// bitmap too large to be drawn.
QImage ImageFromDIB(QByteArrayView info, QByteArrayView bits);

} // namespace bv::platform
