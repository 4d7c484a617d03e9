#pragma once

#include <QByteArrayView>
#include <QRectF>

#include <functional>

class QPainter;

namespace bv::platform {

// Plays the records of a metafile onto a painter, standing in for the system's metafile playback: the
// same vectors serve a screen at any device pixel ratio, a print preview and a printer. The data is an
// enhanced metafile (EMF), or a Windows metafile (WMF) with or without its placeable header.
//
// The picture's frame (the enhanced metafile's frame, the placeable header's box, or else the window the
// records set) is stretched over target; nothing is drawn outside target. The data is untrusted: an
// unknown or damaged record is skipped; a record whose size does not fit the data ends the picture. A play
// whose records cost more work than one play may (see MetafileWork) ends too, so that no picture keeps the
// program busy for long.
enum class MetafilePlayback {
    Played,     // every record up to the end was played
    Stopped,    // a record's size did not fit the data: what came before it was drawn
    OverBudget, // the records played had cost all the work one play may: what they drew was kept
    NotMetafile // the data is no metafile: nothing was drawn
};

MetafilePlayback PlayMetafile(QPainter &painter, QByteArrayView data, const QRectF &target);

// Called with the data at the start of every play when set (empty by default), so that a host can trace
// which pictures are drawn and when: reading a document, for one, should play none of them.
extern std::function<void(QByteArrayView data)> MetafilePlayHook;

} // namespace bv::platform
