#pragma once

#include "richtext/model/draw/graphic.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

class QPainter;
class QRectF;

namespace dv {

// A vector picture kept as the bytes of its file: an enhanced metafile, or a Windows metafile with its
// placeable header (the header gives its size and units). Loading reads the header alone: the size comes
// from it, and no record is played until the picture is first drawn or its pixels are asked for, so that
// reading a document costs nothing for the pictures it holds. Drawing plays the records through the
// metafile player: as vectors on a printer or any other device that is not a raster of pixels; on the
// screen from a picture drawn once at the device's pixel size and kept until another size is asked for.
// Image() is the picture drawn at the metafile's size on the screen, transparent where the records draw
// nothing, drawn at the first request and kept (copies share it). Saving writes the kept bytes unchanged.
class TMetafile : public TGraphic
{
public:
    static const TGraphicClass &ClassInfo();
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

    // The size in hundredths of a millimetre, from the metafile's header.
    int MMWidth() const { return FMMWidth; }
    int MMHeight() const { return FMMHeight; }
    // An enhanced metafile (EMF) rather than a Windows metafile (WMF).
    bool Enhanced() const { return FEnhanced; }
    // Logical units per inch of a Windows metafile (its placeable header); 0 for an enhanced one.
    int Inch() const { return FInch; }
    // The file image: the enhanced metafile, or the Windows metafile after its 22-byte placeable header.
    const QByteArray &Data() const { return FData; }
    // The records themselves: the whole enhanced metafile, or the Windows metafile without its placeable
    // header (as RTF carries it).
    QByteArrayView Records() const;

    // Takes the records of a Windows metafile without placeable header (as RTF carries them), shown
    // mmWidth x mmHeight hundredths of a millimetre. extent, when given, is the picture's size in the
    // records' own units: records that set no window of their own get a window of that extent set first,
    // so that their drawing fills the picture. False (the picture left empty) for data that is no Windows
    // metafile or a size that is not positive.
    bool SetWindowsMetafile(QByteArrayView records, int mmWidth, int mmHeight, QSize extent = QSize());

    void Draw(bv::platform::Canvas &canvas, int x, int y) const override;
    void StretchDraw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) const override;

    // Transparent where the records draw nothing.
    bool Transparent() const override { return !Empty(); }

    void Assign(const TGraphic &source) override;
    // An enhanced metafile, or a Windows metafile with its placeable header; false for anything else.
    bool LoadFromStream(QIODevice &stream) override;
    bool SaveToStream(QIODevice &stream) const override;

protected:
    const char *StreamFormat() const override { return ""; }
    bool LengthCountsItself() const override { return true; }
    QSize Size() const override { return FShownSize; }
    void MakeImage() const override;

private:
    // Keeps data as the metafile and takes its size from the header; false when data is no metafile.
    bool Load(QByteArrayView data);
    // Takes the size in hundredths of a millimetre and the size shown on the screen from it; drops the
    // pictures drawn at the size before.
    void SetMMSize(int mmWidth, int mmHeight);
    // The records played over target: through the kept picture on a raster device, as vectors elsewhere.
    void Paint(QPainter &painter, const QRectF &target) const;
    // The records played onto a new transparent image of that size.
    QImage Rendered(QSize size) const;

    QByteArray FData;
    bool FEnhanced = false;
    int FInch = 0;
    int FMMWidth = 0;
    int FMMHeight = 0;
    // Image()'s size: the size on the screen, known from the header before the picture is drawn.
    QSize FShownSize;
    // The picture last drawn for a raster device at a size other than Image()'s.
    mutable QImage FCache;
};

} // namespace dv
