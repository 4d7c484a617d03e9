#pragma once

#include <QRectF>
#include <QtGlobal>

class QImage;
class QPainter;
class QPainterPath;
class QPen;
class QTransform;

namespace bv::platform {

// What one play of a picture has cost so far, in units of about one output pixel filled, so that a picture
// whose records would keep the program busy for long (a damaged or hostile file, or a huge number of
// records each drawing over the whole picture) stops after a bounded amount of work. Counted are each
// record (reading it and setting up what it draws), each byte of it (its points, text and bitmap bits),
// each pixel a bitmap is decoded to, the pixels of the output a fill covers (its bounds as far as they
// fall inside the part of a raster device the play may draw on), the length of an outline inside it times
// its pen's width, and for text each character by its height. Drawing on a device that is no raster of
// pixels (a PDF, a printer, a recorder) costs its records and bytes alone.
class MetafileWork
{
public:
    // The most one play may cost: about a second of drawing on a desktop machine.
    static constexpr double Budget = double(1 << 30);
    // What a record costs before anything it draws, and what each of its bytes adds.
    static constexpr double RecordCost = 256;
    static constexpr double ByteCost = 32;
    // What a pixel of an outline costs: thin lines are drawn a pixel at a time, smoothed.
    static constexpr double StrokeCost = 4;
    // What a character costs per square pixel of its height: glyphs are drawn from their outlines, which
    // costs several times a plain fill of the same pixels.
    static constexpr double CharacterCost = 16;

    // A play over target (the painter's coordinates) with the painter's device, transform and clip as
    // they are.
    MetafileWork(const QPainter &painter, const QRectF &target);

    void AddRecord(qsizetype bytes) { FSpent += RecordCost + ByteCost * static_cast<double>(bytes); }
    void AddPixels(double pixels) { FSpent += pixels; }
    // A drawing whose bounds are given in coordinates that toDevice maps onto the device's pixels.
    void AddDrawn(const QTransform &toDevice, const QRectF &bounds);
    // An outline of the path (coordinates that toDevice maps onto the device's pixels) stroked with pen.
    void AddStroke(const QTransform &toDevice, const QPainterPath &path, const QPen &pen);
    // Text of that many characters, pixelHeight pixels of the device high.
    void AddText(qsizetype characters, double pixelHeight);
    // A decoded bitmap.
    void AddImage(const QImage &image);

    // Whether the play has cost more than the budget: it stops before its next record.
    bool Exhausted() const { return FSpent > Budget; }

private:
    // The device pixels the play may draw on; empty for a device that is no raster.
    QRectF FVisible;
    double FSpent = 0;
};

} // namespace bv::platform
