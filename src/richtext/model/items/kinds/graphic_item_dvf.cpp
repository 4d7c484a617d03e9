#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <array>

namespace dv {

namespace {

// The graphic classes a record may name (compared without case, as the class registry does).
const TGraphicClass *GraphicClassByName(const QByteArray &name)
{
    const std::array<const TGraphicClass *, 3> classes{&TBitmap::ClassInfo(), &TJPEGImage::ClassInfo(),
                                                       &TIcon::ClassInfo()};
    const QString wanted = QString::fromLatin1(name);
    for (const TGraphicClass *graphicClass : classes)
        if (graphicClass->Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return graphicClass;
    return nullptr;
}

} // namespace

int TDVGraphicItemInfo::GetDVFExtraPropertyCount() const
{
    const auto *bitmap = dynamic_cast<const TBitmap *>(FImage.get());
    return TDVRectItemInfo::GetDVFExtraPropertyCount() + (StretchedWidth > 0 ? 1 : 0) + (StretchedHeight > 0 ? 1 : 0) +
           (MinHeightOnPage > 0 ? 1 : 0) + (NoHTMLImageSize ? 1 : 0) + (AnimationInterval > 0 ? 1 : 0) +
           (bitmap != nullptr && bitmap->Transparent() ? 1 : 0) + (ImageFileName.isEmpty() ? 0 : 1) +
           (Alt.isEmpty() ? 0 : 1);
}

void TDVGraphicItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVRectItemInfo::SaveDVFExtraProperties(stream);
    if (StretchedWidth > 0)
        WriteDVFIntProperty(stream, dvepWidth, StretchedWidth);
    if (StretchedHeight > 0)
        WriteDVFIntProperty(stream, dvepHeight, StretchedHeight);
    if (MinHeightOnPage > 0)
        WriteDVFIntProperty(stream, dvepMinHeightOnPage, MinHeightOnPage);
    if (NoHTMLImageSize)
        WriteDVFIntProperty(stream, dvepNoHTMLImageSize, 1);
    if (AnimationInterval > 0)
        WriteDVFIntProperty(stream, dvepAnimationInterval, AnimationInterval);
    // The bitmap's transparent colour is always its bottom-left pixel (automatic mode), so no mode or
    // colour line follows.
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(FImage.get()); bitmap != nullptr && bitmap->Transparent())
        WriteDVFIntProperty(stream, dvepTransparent, 1);
    if (!ImageFileName.isEmpty())
        WriteDVFStringProperty(stream, dvespImageFileName, ImageFileName);
    if (!Alt.isEmpty())
        WriteDVFStringProperty(stream, dvespAlt, Alt);
}

void TDVGraphicItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name,
                                 int, bool forceSameAsPrev) const
{
    const TDVFOptions options = DocumentDVFOptions(document);
    const bool body = (options & dvfoSavePicturesBody) != 0 && FImage != nullptr;
    const bool binary = (options & dvfoSaveBinary) != 0;
    const int readType = body ? (binary ? dvfrtBinary : dvfrtText) : dvfrtNoBody;
    WriteItemDVFHeader(stream, *this, document, GetDVFExtraPropertyCount() + (body ? 3 : 1), paraNo, readType,
                       forceSameAsPrev, TDVFOptionsRule::ContinuationRule);
    WriteLineToStream(stream, name);
    if (body)
        WriteLineToStream(stream, FImage->ClassName().toLatin1());
    SaveDVFExtraProperties(stream);
    if (!body)
        return;
    WriteDVFData(stream, GraphicStreamData(*FImage), binary);
}

bool TDVGraphicItemInfo::ReadPictureClass(const QByteArray &line, TCustomDVData *document)
{
    if (const TGraphicClass *graphicClass = GraphicClassByName(line)) {
        SetGraphic(NewGraphicOfClass(*graphicClass));
        return true;
    }
    AddDVFWarning(document, dvfwUnknownPicFmt);
    return (DocumentDVFOptions(document) & dvfoIgnoreUnknownPicFmt) != 0;
}

void TDVGraphicItemInfo::ReadPictureData(const QByteArray &line, TCustomDVData *document, int readType)
{
    if (FImage == nullptr)
        return;
    bool decoded = false;
    const QByteArray data = ReadDVFData(line, readType == dvfrtBinary, decoded);
    if (LoadGraphicFromData(data, *FImage) && decoded)
        return;
    // Unreadable data: the style sheet's stand-in picture takes its place and reading goes on.
    TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    const TGraphic *invalid = style != nullptr ? style->InvalidPicture().Graphic() : nullptr;
    SetGraphic(invalid != nullptr ? CopyGraphic(*invalid) : nullptr);
    AddDVFWarning(document, dvfwInvalidPicture);
}

bool TDVGraphicItemInfo::ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo,
                                     int lineCount, QByteArray &name, int &readMode, int &)
{
    if (lineNo == 0) {
        name = line;
        return true;
    }
    if (readType == dvfrtNoBody) {
        ReadDVFExtraProperty(line);
        return true;
    }
    bool ok = true;
    if (lineNo == lineCount - 1) {
        ReadPictureData(line, document, readType);
        readMode = dvfrmSkipRest;
        return true;
    }
    if (lineNo == 1)
        ok = ReadPictureClass(line, document);
    else
        ReadDVFExtraProperty(line);
    if (readType == dvfrtBinary && lineNo == lineCount - 2)
        readMode = dvfrmBinary;
    return ok;
}

} // namespace dv
