#pragma once

#include "kit/image_list.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <stdexcept>

namespace kit {

class EKitImageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A PNG picture as a 32-bit picture with alpha: the PNG's colours, and its alpha where it has
// any (fully opaque otherwise), at ratio of its pixels per logical pixel whatever resolution the
// file states. A null picture gives a null one.
QImage KitPngToBitmap32(const QImage &png, qreal ratio = 1.0);

// An image list of PNG pictures, drawn alpha-blended onto what is already there. Each entry keeps
// its PNG data and is decoded the first time it is drawn; later draws reuse the decoded picture.
// Pictures are drawn at their own pixel size. The list's count is the number of PNG entries
// (pictures added with TImageList::Add are not part of it). An entry may have a double-density
// PNG as well (twice the pixels each way), drawn in the same place on a 200 % surface.
class TNoltPngImageList : public TImageList
{
public:
    static constexpr int DisabledAlpha = 96;

    explicit TNoltPngImageList(int width = 16, int height = 16);

    int Count() const override;

    // Appends PNG data as it is (it is read only when drawn), with its double-density version when
    // given; returns the entry's index.
    int AddPng(const QByteArray &data, const QByteArray &data2x = QByteArray());
    // Appends the PNG file at path, and as its double-density version the file of the same name with
    // "@2x" before the extension when there is one (a.png, a@2x.png); throws EKitImageError when a file
    // cannot be read.
    int AddPngFile(const QString &path);

    // Draws entry index at (x, y) blended onto the painter's picture with alpha (0..255) as the
    // overall opacity. Nothing for an index outside the list, data under 2 bytes or data that
    // is not a PNG.
    void DrawAlpha(int index, QPainter &painter, int x, int y, int alpha) const;

    // The decoded picture of entry index (decoding it when it was not yet); null when there is
    // none. With a ratio above 1 the double-density picture when the entry has a readable one.
    QImage Bitmap32(int index, qreal ratio = 1.0) const;
    // How many entries have been decoded so far.
    int DecodedCount() const { return static_cast<int>(FCache.size()); }

protected:
    // Enabled pictures are drawn opaque, disabled ones at DisabledAlpha.
    void DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const override;

private:
    static constexpr int kUndecoded = -1;
    static constexpr int kUnreadable = -2;

    struct TPngEntry
    {
        mutable int cacheIndex = kUndecoded;
        QByteArray data;
        QByteArray data2x;
    };
    struct TDecoded
    {
        QImage normal;
        QImage twice; // null without a readable double-density PNG
    };

    // The cache index of entry index, decoding it first when needed; a negative value when it
    // has no picture.
    int Decode(int index) const;

    QList<TPngEntry> FEntries;
    mutable QList<TDecoded> FCache;
};

} // namespace kit
