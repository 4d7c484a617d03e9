#pragma once

#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace dv {

class TGraphic;

// RTF writer options the pictures read (the writer's own are in rtf_writer.h).
constexpr uint8_t dvrtfSaveJpegAsJpeg = 8;
constexpr uint8_t dvrtfSaveBitmapDefault = 16;

// One RTF picture group "{\pict ...}" of a graphic; nothing for nullptr. Scaling is written for a stretched
// size above 0. Bitmaps are written as device-independent bitmaps, metafiles as their own records (an
// enhanced metafile stays enhanced: nothing here converts it to the older kind), JPEG pictures as JPEG with
// dvrtfSaveJpegAsJpeg, pictures of the PNG graphic class as PNG; every other picture is drawn into a bitmap
// and written so. The natural size of every
// graphic class here is its pixel size, so no twips-per-pixel factor enters the scaling.
void WritePictureRTF(QIODevice &stream, const TGraphic *graphic, int stretchedWidth, uint8_t rtfOptions,
                     int stretchedHeight);

} // namespace dv
