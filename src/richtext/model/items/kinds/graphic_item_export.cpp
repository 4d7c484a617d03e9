#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/styles/style_sheet.h"

#include <QDir>
#include <QFileInfo>

namespace dv {

QByteArray GetHTMLAlignAttribute(uint8_t vAlign, uint16_t saveOptions, bool useQuotes)
{
    if (vAlign != 1)
        return {};
    return useQuotes && (saveOptions & dvsoXHTML) != 0 ? QByteArray(" align=\"middle\"") : QByteArray(" align=middle");
}

void TDVGraphicItemInfo::SaveRTF(QIODevice &stream, uint8_t rtfOptions) const
{
    WritePictureRTF(stream, FImage.get(), StretchedWidth, rtfOptions, StretchedHeight);
}

QByteArray TDVGraphicItemInfo::GetPictureHTMLAttributes(const TDVStyle *style, uint16_t saveOptions, bool cssDialect,
                                                        int codePage) const
{
    const bool useStyleSheets = cssDialect || (saveOptions & dvsoUseStyleSheets) != 0;
    auto number = [&](int value) { return FormatHTMLAttrNumber(value, saveOptions, cssDialect); };
    QByteArray attributes;
    if ((saveOptions & dvsoNoBorderAttribute) != 0)
        AppendAttribute(attributes, "border=" + number(0));
    if (((saveOptions & dvsoImageSizes) != 0 && !NoHTMLImageSize) || IsStretched())
        AppendAttribute(attributes,
                        "width=" + number(GetImageWidth(style)) + " height=" + number(GetImageHeight(style)));
    if (!Alt.isEmpty() || useStyleSheets)
        AppendAttribute(attributes, "alt=\"" + HTMLAttributeText(Alt, saveOptions, codePage) + '"');
    if (Spacing > 0)
        AppendAttribute(attributes, "hspace=" + number(Spacing) + " vspace=" + number(Spacing));
    const QByteArray hint = FormatHTMLHintAttribute(HTMLAttributeText(Hint, saveOptions, codePage));
    if (!hint.isEmpty())
        AppendAttribute(attributes, hint);
    if (useStyleSheets) {
        const QByteArray shift = GetVShiftCSS(style);
        if (!shift.isEmpty())
            AppendAttribute(attributes, "style=\"{" + shift + "}\"");
    }
    return FramedAttributes(attributes);
}

QByteArray TDVGraphicItemInfo::SaveHTML(TCustomDVData *document, int itemNo, const QByteArray &path,
                                        uint16_t saveOptions, bool cssDialect) const
{
    QByteArray fileLocation;
    if (!ImageFileName.isEmpty() && (saveOptions & dvsoUseItemImageFileNames) != 0) {
        const QDir folder = QFileInfo(QString::fromLocal8Bit(path)).absoluteDir();
        fileLocation = folder.relativeFilePath(QString::fromLocal8Bit(ImageFileName)).toLocal8Bit();
    }
    QByteArray location = HostImageLocation(document, itemNo, path, bv::clNone);
    if (location.isEmpty())
        location = fileLocation;
    const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    const int codePage = style != nullptr ? static_cast<int>(style->DefCodePage) : 0;
    return HTMLImageElement(location, style, saveOptions, cssDialect, codePage);
}

QByteArray TDVGraphicItemInfo::HTMLImageElement(const QByteArray &location, const TDVStyle *style, uint16_t saveOptions,
                                                bool cssDialect, int codePage) const
{
    if (location.isEmpty())
        return {};
    return "<img" + GetHTMLAlignAttribute(VAlign, saveOptions, true) +
           GetPictureHTMLAttributes(style, saveOptions, cssDialect, codePage) + "src=\"" +
           MakeHTMLPath(location, saveOptions, codePage) + '"' + GetEmptyElementEnd(saveOptions, cssDialect) + '>';
}

} // namespace dv
