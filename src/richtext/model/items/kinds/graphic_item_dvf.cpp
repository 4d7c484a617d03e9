/*
 * Writes a picture item as a DVF record and reads one back line by line. SaveDVF puts out the
 * record start, then the extra property lines, then the picture data if the record has a body. On
 * reading, ReadDVFLine sorts lines by kind: the class name line creates a new picture, the data
 * line fills it, and property lines set the item's fields. A record without a body gets its
 * picture from the document instead, so FImage can be null between lines and the later steps check
 * for that.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

namespace {

// The lines "transparent", "tmode" and "tcolor" that a bitmap picture writes.
int TransparencyLineCount(const TBitmap *bitmap)
{
    // Callers pass the result of a dynamic_cast, so null stands for a picture of another class or
    // for no picture, and both give 0 lines.
    if (bitmap == nullptr || !bitmap->Transparent())
        return 0;
    return bitmap->TransparentMode() == tmFixed ? 3 : 2;
}

} // namespace

// Each term mirrors a condition in SaveDVFExtraProperties, so the two must change together. A
// bitmap with a fixed transparent colour, stretched to 200 by 100 and with an Alt text, adds 1 + 1
// + 3 + 1 = 6 to the base class's count.
int TDVGraphicItemInfo::GetDVFExtraPropertyCount() const
{
    const auto *bitmap = dynamic_cast<const TBitmap *>(FImage.get());
    return TDVRectItemInfo::GetDVFExtraPropertyCount() + (StretchedWidth > 0 ? 1 : 0) + (StretchedHeight > 0 ? 1 : 0) +
           (MinHeightOnPage > 0 ? 1 : 0) + (NoHTMLImageSize ? 1 : 0) + (AnimationInterval > 0 ? 1 : 0) +
           TransparencyLineCount(bitmap) + (ImageFileName.isEmpty() ? 0 : 1) + (Alt.isEmpty() ? 0 : 1);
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
    // A transparent bitmap: its mode, and the colour only when it is fixed (else the picture gives it).
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(FImage.get()); TransparencyLineCount(bitmap) > 0) {
        WriteDVFIntProperty(stream, dvepTransparent, 1);
        WriteDVFIntProperty(stream, dvepTransparentMode, bitmap->TransparentMode());
        if (bitmap->TransparentMode() == tmFixed)
            WriteDVFIntProperty(stream, dvepTransparentColor, bitmap->TransparentColor());
    }
    if (!ImageFileName.isEmpty())
        WriteDVFStringProperty(stream, dvespImageFileName, ImageFileName);
    if (!Alt.isEmpty())
        WriteDVFStringProperty(stream, dvespAlt, Alt);
}

void TDVGraphicItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name,
                                 int, bool forceSameAsPrev) const
{
    const bool withBody = (DocumentDVFOptions(document) & dvfoSavePicturesBody) != 0 && FImage != nullptr;
    bool binary = false;
    // The result of the record start, not withBody, decides below whether data follows, which
    // keeps the start and the rest of the record in agreement.
    const bool body = WriteBodyRecordStart(stream, *this, document, paraNo, name, forceSameAsPrev,
                                           withBody ? FImage->ClassName().toLatin1() : QByteArray(), binary);
    SaveDVFExtraProperties(stream);
    if (body)
        WriteDVFData(stream, GraphicStreamData(*FImage), binary);
}

bool TDVGraphicItemInfo::ReadPictureClass(const QByteArray &line, TCustomDVData *document)
{
    // The registered graphic classes, named as the class registry compares names: without case.
    if (const TGraphicClass *graphicClass = FindGraphicClass(QString::fromLatin1(line))) {
        SetGraphic(NewGraphicOfClass(*graphicClass));
        return true;
    }
    // The warning is given either way; the option only decides the result. FImage stays as it was,
    // and if it is null ReadPictureData passes over the data line that follows.
    AddDVFWarning(document, dvfwUnknownPicFmt);
    return (DocumentDVFOptions(document) & dvfoIgnoreUnknownPicFmt) != 0;
}

void TDVGraphicItemInfo::ReadPictureData(const QByteArray &line, TCustomDVData *document, int readType)
{
    if (FImage == nullptr)
        return;
    bool decoded = false;
    const QByteArray data = ReadDVFData(line, readType == dvfrtBinary, decoded);
    // Both must succeed: a picture that loads from data reported as not decoded is replaced as
    // well.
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
    switch (ClassifyBodyRecordLine(readType, lineNo, lineCount, readMode)) {
    case TDVBodyRecordLine::Name:
        name = line;
        if (readType == dvfrtNoBody)
            AskHostForPicture(name, document);
        return true;
    case TDVBodyRecordLine::ClassName:
        return ReadPictureClass(line, document);
    case TDVBodyRecordLine::Data:
        ReadPictureData(line, document, readType);
        return true;
    case TDVBodyRecordLine::ExtraProperty:
        break;
    }
    // The old name shows whether this very line changed it. Going from empty to "a.png" asks the
    // host once; an Alt line after it leaves the name equal, so the host is not asked again.
    const QByteArray fileName = ImageFileName;
    ReadDVFExtraProperty(line);
    // A file name read while the picture is still missing names the picture too.
    if (readType == dvfrtNoBody && FImage == nullptr && !ImageFileName.isEmpty() && ImageFileName != fileName)
        AskHostForPicture(ImageFileName, document);
    return true;
}

void TDVGraphicItemInfo::AskHostForPicture(const QByteArray &name, TCustomDVData *document)
{
    // Whatever the document returns replaces the picture, even null; without a document the
    // present picture stays.
    if (document != nullptr)
        SetGraphic(document->DVFPictureNeeded(name, Tag()));
}

} // namespace dv
