/*
 * Turns a picture item into RTF and HTML. For HTML, SaveHTML first settles where the picture file
 * is, asking the document's hook and saving the picture itself if need be, and then
 * HTMLImageElement builds the "img" element around that location. GetPictureHTMLAttributes
 * supplies the attributes between the alignment and the source, steered by the save options and
 * the CSS dialect.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/rtf_writer.h"

#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QDir>

namespace dv {

QByteArray GetHTMLAlignAttribute(uint8_t vAlign, uint16_t saveOptions, bool useQuotes)
{
    if (vAlign != 1)
        return {};
    // Quotes need both useQuotes and the XHTML option; either one alone gives the bare value.
    return useQuotes && (saveOptions & dvsoXHTML) != 0 ? QByteArray(" align=\"middle\"") : QByteArray(" align=middle");
}

bool TDVGraphicItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &, TDVRTFTables &tables,
                                 int) const
{
    // A stretched size of 0 goes out as it is, meaning that none was set.
    WritePictureRTF(stream, FImage.get(), StretchedWidth, document.GetRTFOptions(), StretchedHeight,
                    tables.TwipsPerPixel);
    return false;
}

QByteArray TDVGraphicItemInfo::GetPictureHTMLAttributes(const TDVStyle *style, uint16_t saveOptions, bool cssDialect,
                                                        int codePage) const
{
    const bool useStyleSheets = cssDialect || (saveOptions & dvsoUseStyleSheets) != 0;
    auto number = [&](int value) { return FormatHTMLAttrNumber(value, saveOptions, cssDialect); };
    QByteArray attributes;
    if ((saveOptions & dvsoNoBorderAttribute) != 0)
        AppendAttribute(attributes, "border=" + number(0));
    // A stretched size overrides NoHTMLImageSize, since the browser could not know it. A 400 by
    // 300 picture with only StretchedWidth 200 gets width 200 and height 300.
    if (((saveOptions & dvsoImageSizes) != 0 && !NoHTMLImageSize) || IsStretched())
        AppendAttribute(attributes,
                        "width=" + number(GetImageWidth(style)) + " height=" + number(GetImageHeight(style)));
    // With style sheets the attribute is written even when Alt is empty.
    if (!Alt.isEmpty() || useStyleSheets)
        AppendAttribute(attributes,
                        "alt=\"" + HTMLQuotedAttributeText(HTMLAttributeText(Alt, saveOptions, codePage)) + '"');
    if (Spacing > 0)
        AppendAttribute(attributes, "hspace=" + number(Spacing) + " vspace=" + number(Spacing));
    const QByteArray hint = FormatHTMLHintAttribute(HTMLAttributeText(Hint(), saveOptions, codePage));
    if (!hint.isEmpty())
        AppendAttribute(attributes, hint);
    if (useStyleSheets) {
        if (const QByteArray shift = GetVShiftCSS(style); !shift.isEmpty())
            AppendAttribute(attributes, HTMLStyleAttribute(shift).mid(1));
    }
    // HTMLImageElement adds no blanks of its own before or after this text, so the framing keeps
    // it apart from "<img" and "src=".
    return FramedAttributes(attributes);
}

void TDVGraphicItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &,
                                  TDVHTMLSaveContext &context) const
{
    QByteArray fileName;
    // The path is taken relative to the page's folder: with the page in /site/pages,
    // /site/img/a.png becomes ../img/a.png.
    if (!ImageFileName.isEmpty() && (context.Options & dvsoUseItemImageFileNames) != 0)
        fileName = QDir(QString::fromLocal8Bit(context.Path))
                       .relativeFilePath(QString::fromLocal8Bit(ImageFileName))
                       .toLocal8Bit();
    // The host sees the proposed location first and may give its own; an empty one leaves the picture out.
    QByteArray location = fileName;
    bool doDefault = true;
    if (document != nullptr)
        document->HTMLSaveImage(document, itemNo, context.Path, context.BackgroundColor, location, doDefault);
    // If the hook leaves doDefault true, whatever it put in location is dropped. The picture is
    // saved to a file only when there is no item file name to use and the picture is not empty.
    if (doDefault) {
        location = fileName;
        if (location.isEmpty() && document != nullptr && FImage && !FImage->Empty())
            location = document->SaveHTMLImage(*FImage, dvhtmlSaveJPEG, context.BackgroundColor, context);
    }
    const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    WriteToStream(stream, HTMLImageElement(location, style, context.Options, context.CSS, DocumentCodePage(document)));
}

QByteArray TDVGraphicItemInfo::HTMLImageElement(const QByteArray &location, const TDVStyle *style, uint16_t saveOptions,
                                                bool cssDialect, int codePage) const
{
    // Without a location the whole element is left out, not just its source.
    if (location.isEmpty())
        return {};
    return "<img" + GetHTMLAlignAttribute(VAlign, saveOptions, true) +
           GetPictureHTMLAttributes(style, saveOptions, cssDialect, codePage) + "src=\"" +
           HTMLQuotedAttributeText(MakeHTMLPath(location, saveOptions, codePage)) + '"' +
           GetEmptyElementEnd(saveOptions, cssDialect) + '>';
}

} // namespace dv
