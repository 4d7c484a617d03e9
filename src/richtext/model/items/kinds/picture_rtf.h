#pragma once

#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace dv {

class TGraphic;

// RTF writer options the pictures read (the writer's own are in rtf_writer.h).
constexpr uint8_t dvrtfSaveEMFAsWMF = 4;
constexpr uint8_t dvrtfSaveJpegAsJpeg = 8;
constexpr uint8_t dvrtfSaveBitmapDefault = 16;
constexpr uint8_t dvrtfSaveEMFDefault = 32;

// One RTF picture group "{\pict ...}" of a graphic; nothing for nullptr. Scaling is written for a stretched
// size above 0, against the picture's natural size: for a Windows metafile (or an enhanced one written as
// one) its size in hundredths of a millimetre in pixels of twipsPerPixel twips, else its pixel size.
// Bitmaps are written as device-independent bitmaps; a Windows metafile as its records; an enhanced
// metafile whole, or with dvrtfSaveEMFAsWMF copied into a Windows metafile; JPEG pictures as JPEG with
// dvrtfSaveJpegAsJpeg; pictures of the PNG graphic class as PNG. Every other picture is drawn into a bitmap
// with dvrtfSaveBitmapDefault, else into a new metafile (enhanced with dvrtfSaveEMFDefault).
void WritePictureRTF(QIODevice &stream, const TGraphic *graphic, int stretchedWidth, uint8_t rtfOptions,
                     int stretchedHeight, double twipsPerPixel);

// The inside of a picture group for a graphic drawn into a new metafile of its pixel size (each pixel
// twipsPerPixel twips): "\emfblip" and the enhanced metafile, or "\wmetafile1" with the size in pixels and
// in twips ("\picwgoal", "\pichgoal") and the Windows metafile's records.
void WriteDrawnMetafileRTF(QIODevice &stream, const TGraphic &graphic, bool enhanced, double twipsPerPixel);

} // namespace dv
