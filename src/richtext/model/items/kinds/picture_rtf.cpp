#include "richtext/model/items/kinds/picture_rtf.h"

#include "base/byte_io.h"
#include "base/delphi_math.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/metafile_recording.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/writers/rtf_text.h"

#include <QIODevice>

namespace dv {

namespace {

constexpr int BitCountOffset = TBitmap::FileHeaderSize + 14;

// The scale in percent of a stretched size against the natural one.
void WriteScale(QIODevice &stream, const char *keyword, int stretched, int natural)
{
    if (stretched > 0 && natural > 0)
        stream.write(keyword + RTFNumber(bv::Round(stretched * 100.0 / natural)));
}

void WriteBitmap(QIODevice &stream, const TBitmap &bitmap)
{
    const QByteArray data = GraphicStreamData(bitmap);
    int bytesPerLine = bitmap.Width();
    if (const std::optional<uint16_t> bitCount = bv::ReadLE<uint16_t>(data, BitCountOffset);
        bitmap.Height() >= 2 && bitCount)
        bytesPerLine = (bitmap.Width() * *bitCount + 31) / 32 * 4;
    stream.write("\\dibitmap0\\wbmwidthbytes" + RTFNumber(bytesPerLine) + "\\picw" + RTFNumber(bitmap.Width()) +
                 "\\pich" + RTFNumber(bitmap.Height()) + "\\picwgoal" + RTFNumber(bitmap.Width() * 15) + "\\pichgoal" +
                 RTFNumber(bitmap.Height() * 15) + ' ');
    stream.write(StringToHex(data.mid(TBitmap::FileHeaderSize)));
}

// A picture in its own stream format (JPEG or PNG blip).
void WriteBlip(QIODevice &stream, const char *keyword, const TGraphic &graphic)
{
    stream.write(keyword + QByteArray("\\picw") + RTFNumber(graphic.Width()) + "\\pich" + RTFNumber(graphic.Height()) +
                 ' ');
    stream.write(StringToHex(GraphicStreamData(graphic)));
}

// A metafile as its own records: a Windows metafile without its placeable header, its mapping mode and
// its size (hundredths of a millimetre, or pixels for the text mapping mode, then further keywords); an
// enhanced one whole, sized in hundredths of a millimetre.
void WriteMetafile(QIODevice &stream, const TMetafile &metafile, const char *windowsKeyword, int width, int height,
                   const QByteArray &more = {})
{
    const char *keyword = metafile.Enhanced() ? "\\emfblip" : windowsKeyword;
    stream.write(keyword + QByteArray("\\picw") + RTFNumber(width) + "\\pich" + RTFNumber(height) + more + ' ');
    stream.write(StringToHex(metafile.Records().toByteArray()));
}

void WriteMetafile(QIODevice &stream, const TMetafile &metafile)
{
    WriteMetafile(stream, metafile, "\\wmetafile8", metafile.MMWidth(), metafile.MMHeight());
}

// Hundredths of a millimetre in pixels of twipsPerPixel twips.
int MMOfPixels(int pixels, double twipsPerPixel)
{
    return bv::Round(pixels * twipsPerPixel * 127 / 72);
}

// The size a stretched size is scaled against: a metafile written as a Windows metafile by its size in
// hundredths of a millimetre, every other picture by its pixels.
int NaturalSize(const TGraphic &graphic, int pixels, int mm, uint8_t rtfOptions, double twipsPerPixel)
{
    const auto *metafile = dynamic_cast<const TMetafile *>(&graphic);
    if (metafile != nullptr && mm > 0 && (!metafile->Enhanced() || (rtfOptions & dvrtfSaveEMFAsWMF) != 0))
        return bv::Round(mm * 72 / (127 * twipsPerPixel));
    return pixels;
}

} // namespace

void WriteDrawnMetafileRTF(QIODevice &stream, const TGraphic &graphic, bool enhanced, double twipsPerPixel)
{
    const int width = graphic.Width();
    const int height = graphic.Height();
    const std::unique_ptr<TMetafile> metafile = DrawIntoMetafile(
        graphic, width, height, MMOfPixels(width, twipsPerPixel), MMOfPixels(height, twipsPerPixel), enhanced);
    if (metafile == nullptr)
        return;
    if (enhanced) {
        WriteMetafile(stream, *metafile);
        return;
    }
    // The text mapping mode's size is in pixels, which other readers take for hundredths of a millimetre:
    // the goal size (twips) says how large the picture is to every reader.
    WriteMetafile(stream, *metafile, "\\wmetafile1", width, height,
                  "\\picwgoal" + RTFNumber(bv::Round(width * twipsPerPixel)) + "\\pichgoal" +
                      RTFNumber(bv::Round(height * twipsPerPixel)));
}

void WritePictureRTF(QIODevice &stream, const TGraphic *graphic, int stretchedWidth, uint8_t rtfOptions,
                     int stretchedHeight, double twipsPerPixel)
{
    if (graphic == nullptr)
        return;
    stream.write("{\\pict");
    const auto *metafile = dynamic_cast<const TMetafile *>(graphic);
    if (graphic->Width() > 0)
        WriteScale(stream, "\\picscalex", stretchedWidth,
                   NaturalSize(*graphic, graphic->Width(), metafile != nullptr ? metafile->MMWidth() : 0, rtfOptions,
                               twipsPerPixel));
    if (graphic->Height() > 0)
        WriteScale(stream, "\\picscaley", stretchedHeight,
                   NaturalSize(*graphic, graphic->Height(), metafile != nullptr ? metafile->MMHeight() : 0, rtfOptions,
                               twipsPerPixel));
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(graphic)) {
        WriteBitmap(stream, *bitmap);
    } else if (metafile != nullptr) {
        // A copy that cannot be made leaves the enhanced metafile as it is.
        const std::unique_ptr<TMetafile> copy =
            metafile->Enhanced() && (rtfOptions & dvrtfSaveEMFAsWMF) != 0 ? CopyToWindowsMetafile(*metafile) : nullptr;
        WriteMetafile(stream, copy != nullptr ? *copy : *metafile);
    } else if (dynamic_cast<const TJPEGImage *>(graphic) != nullptr && (rtfOptions & dvrtfSaveJpegAsJpeg) != 0) {
        WriteBlip(stream, "\\jpegblip", *graphic);
    } else if (RTFPNGGraphicClass != nullptr && &graphic->GraphicClass() == RTFPNGGraphicClass) {
        WriteBlip(stream, "\\pngblip", *graphic);
    } else if ((rtfOptions & dvrtfSaveBitmapDefault) != 0) {
        TBitmap bitmap;
        bitmap.Assign(*graphic);
        WriteBitmap(stream, bitmap);
    } else {
        WriteDrawnMetafileRTF(stream, *graphic, (rtfOptions & dvrtfSaveEMFDefault) != 0, twipsPerPixel);
    }
    stream.write("}");
}

} // namespace dv
