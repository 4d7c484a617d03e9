#include "richtext/model/items/kinds/picture_rtf.h"

#include "base/delphi_math.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/writers/rtf_text.h"

#include <QIODevice>
#include <QtEndian>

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
    if (bitmap.Height() >= 2 && data.size() >= BitCountOffset + 2) {
        const int bitCount = qFromLittleEndian<quint16>(data.constData() + BitCountOffset);
        bytesPerLine = (bitmap.Width() * bitCount + 31) / 32 * 4;
    }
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

// A metafile as its own records, sized in hundredths of a millimetre: a Windows metafile without its
// placeable header, an enhanced one whole.
void WriteMetafile(QIODevice &stream, const TMetafile &metafile)
{
    const QByteArray size = "\\picw" + RTFNumber(metafile.MMWidth()) + "\\pich" + RTFNumber(metafile.MMHeight()) + ' ';
    stream.write((metafile.Enhanced() ? "\\emfblip" : "\\wmetafile8") + size);
    stream.write(StringToHex(metafile.Records().toByteArray()));
}

} // namespace

void WritePictureRTF(QIODevice &stream, const TGraphic *graphic, int stretchedWidth, uint8_t rtfOptions,
                     int stretchedHeight)
{
    if (graphic == nullptr)
        return;
    stream.write("{\\pict");
    WriteScale(stream, "\\picscalex", stretchedWidth, graphic->Width());
    WriteScale(stream, "\\picscaley", stretchedHeight, graphic->Height());
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(graphic))
        WriteBitmap(stream, *bitmap);
    else if (const auto *metafile = dynamic_cast<const TMetafile *>(graphic))
        WriteMetafile(stream, *metafile);
    else if (dynamic_cast<const TJPEGImage *>(graphic) != nullptr && (rtfOptions & dvrtfSaveJpegAsJpeg) != 0)
        WriteBlip(stream, "\\jpegblip", *graphic);
    else if (RTFPNGGraphicClass != nullptr && &graphic->GraphicClass() == RTFPNGGraphicClass)
        WriteBlip(stream, "\\pngblip", *graphic);
    else {
        TBitmap bitmap;
        bitmap.Assign(*graphic);
        WriteBitmap(stream, bitmap);
    }
    stream.write("}");
}

} // namespace dv
