#pragma once

#include <QByteArrayView>
#include <QRectF>

class QPainter;

namespace bv::platform {

// Plays the records of a metafile onto a painter, standing in for the system's metafile playback: the
// same vectors serve a screen at any device pixel ratio, a print preview and a printer. The data is an
// enhanced metafile (EMF), or a Windows metafile (WMF) with or without its placeable header.
//
// The picture's frame (the enhanced metafile's frame, the placeable header's box, or else the window the
// records set) is stretched over target; nothing is drawn outside target. The data is untrusted: an
// unknown or damaged record is skipped; a record whose size does not fit the data ends the picture.
enum class MetafilePlayback {
    Played,     // every record up to the end was played
    Stopped,    // a record's size did not fit the data: what came before it was drawn
    NotMetafile // the data is no metafile: nothing was drawn
};

MetafilePlayback PlayMetafile(QPainter &painter, QByteArrayView data, const QRectF &target);

} // namespace bv::platform
