/*
 * Writes a list marker as HTML, either as an element of its own or as style declarations for a
 * list item. SaveHTML writes what HTMLText builds: an image element for picture and image-list
 * levels, marked-up text for the others. GetHTMLListItemCSS builds the declarations instead, and
 * both get image addresses from HTMLImageLocation. Each looks the level up through the document's
 * style and gives an empty result when there is none. The save context supplies the options, path,
 * background colour and CSS mode.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include "richtext/model/writers/html_font_tags.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/html_symbol.h"
#include "richtext/model/writers/html_text.h"
#include "richtext/model/writers/writer_helpers.h"

namespace dv {

namespace {

// A level without a font of its own is judged by the name a default TDVMarkerFont has. Case is
// ignored.
bool IsFontNamed(const TDVListLevel &level, const char *name)
{
    const TDVMarkerFont *font = level.FontOrNull();
    const QString fontName = font != nullptr ? font->Name : TDVMarkerFont().Name;
    return fontName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The result is plain ASCII, so it reads the same in any page encoding: U+2022 becomes "&#8226;".
QByteArray CharacterReferences(const QString &text)
{
    QByteArray references;
    for (const QChar c : text)
        references += "&#" + QByteArray::number(c.unicode()) + ';';
    return references;
}

} // namespace

QByteArray TDVMarkerItemInfo::HTMLImageLocation(TCustomDVData &document, int itemNo, const TDVListLevel &level,
                                                TDVHTMLSaveContext &context) const
{
    // An answer from the host wins, even an empty one; only when it gives none is an image saved
    // here.
    if (const std::optional<QByteArray> hostLocation =
            HostImageLocation(&document, itemNo, context.Path, context.BackgroundColor))
        return *hostLocation;
    if (level.ListType() == dvlstPicture)
        return level.HasPicture() ? SaveBulletImage(document, nullptr, 0, level.PictureOrNull()->Graphic(),
                                                    context.BackgroundColor, context)
                                  : QByteArray();
    // Counter starts at 1, so a counting level with first image 4 shows image 4 for counter 1 and
    // image 6 for counter 3.
    return SaveBulletImage(document, level.ImageList(),
                           level.ImageIndex() + (level.ListType() == dvlstImageListCounter ? Counter - 1 : 0), nullptr,
                           context.BackgroundColor, context);
}

QByteArray TDVMarkerItemInfo::HTMLText(TCustomDVData *document, int itemNo, TDVHTMLSaveContext &context) const
{
    TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    const uint16_t saveOptions = context.Options;
    if (level == nullptr || (saveOptions & dvsoListMarkers) == 0)
        return {};
    const bool styleSheets = context.CSS || (saveOptions & dvsoUseStyleSheets) != 0;
    // The distance from the marker to the start of the first line's text: indents of 48 (left), 0
    // (first line) and 24 (marker) give 24.
    const int gap = level->LeftIndent() + level->FirstIndent() - level->MarkerIndent();
    const bool markerOutside = level->MarkerIndent() >= level->LeftIndent();
    const TDVListType type = level->ListType();
    if (type == dvlstPicture || type == dvlstImageList || type == dvlstImageListCounter) {
        const QByteArray location = HTMLImageLocation(*document, itemNo, *level, context);
        // Without an address the marker is dropped rather than written as an image element with no
        // source.
        if (location.isEmpty())
            return {};
        uint16_t sizeOptions = saveOptions;
        // This case arises only when the host supplied the address. The level then has no picture
        // to take a size from, so the size attributes are switched off.
        if (type == dvlstPicture && !level->HasPicture())
            sizeOptions &= static_cast<uint16_t>(~dvsoImageSizes);
        const QByteArray element = "<img" +
                                   GetBulletHTMLSizeAttributes(sizeOptions, GetImageWidth(style), GetImageHeight(style),
                                                               NoHTMLImageSize, context.CSS) +
                                   "src=\"" + HTMLQuotedAttributeText(location) + '"' +
                                   GetEmptyElementEnd(saveOptions, context.CSS) + '>';
        if (type != dvlstPicture && styleSheets && markerOutside)
            return "<span style=\"width:" + QByteArray::number(gap) + "px\">" + element + "</span>";
        return element;
    }
    const bool symbolFont = IsFontNamed(*level, "Symbol");
    const bool wingdings = IsFontNamed(*level, "Wingdings");
    QByteArray text;
    // A Unicode bullet is tested first because its text is already Unicode and must not be mapped
    // again, whatever font the level names.
    if (type == dvlstUnicodeBullet)
        text = CharacterReferences(level->FormatStringW());
    else if (wingdings) {
        QString converted;
        for (const char c : MarkerText)
            converted += QChar(WingdingsToUnicode(static_cast<uint8_t>(c)));
        text = CharacterReferences(converted);
    } else if (symbolFont)
        text = HTMLSymbolFontText(MarkerText, false, (saveOptions & dvsoUTF8) != 0,
                                  IsXHTMLOutput(saveOptions, context.CSS));
    else
        text = HTMLAttributeText(HTMLEscapeText(MarkerText, false, IsXHTMLOutput(saveOptions, context.CSS)),
                                 saveOptions, static_cast<int>(style->DefCodePage));
    if (!styleSheets) {
        // Symbol fonts are shown through the characters above, not through their face.
        const bool withFace = type == dvlstUnicodeBullet || (!symbolFont && !wingdings);
        const TDVMarkerFont &font = level->GetFont();
        // The opening and closing calls get the same font, base style and face flag, so that the
        // tags they decide on pair up. Text style 0 must exist.
        const TFontInfo &base = *style->TextStyles()[0];
        return HTMLOpenMarkerFontTags(font, base, withFace, saveOptions) + text +
               HTMLCloseMarkerFontTags(font, base, withFace) + "\r\n";
    }
    QByteArray span = "<span style=\"" + HTMLMarkerFontCSS(level->GetFont(), true, (saveOptions & dvsoUTF8) != 0);
    // Only a space separates the width from the font declarations, so HTMLMarkerFontCSS has to end
    // its last declaration with a semicolon.
    if (markerOutside)
        span += " width: " + QByteArray::number(gap) + "px;";
    return span + "\">" + text + "</span>\r\n";
}

void TDVMarkerItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &,
                                 TDVHTMLSaveContext &context) const
{
    // The item text parameter is ignored: a marker's text comes from its list level and
    // MarkerText.
    WriteToStream(stream, HTMLText(document, itemNo, context));
}

QByteArray TDVMarkerItemInfo::GetHTMLListItemCSS(TCustomDVData *document, int itemNo, TDVHTMLSaveContext &context) const
{
    TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    const TDVListLevel *level = style != nullptr ? GetLevelInfo(*style) : nullptr;
    if (level == nullptr)
        return {};
    QByteArray declarations;
    const TDVListType type = level->ListType();
    if (type == dvlstPicture || type == dvlstImageList || type == dvlstImageListCounter) {
        const QByteArray location = HTMLImageLocation(*document, itemNo, *level, context);
        // An empty address leaves the image declaration out, and the margin can still be written
        // alone.
        if (!location.isEmpty())
            declarations = "list-style-image: url('" + HTMLQuotedAttributeText(location) + "')";
    }
    // The separator is added only after an image declaration, and no semicolon ends the list. With
    // both parts the result reads "list-style-image: url('a.png'); margin-left: 0".
    if (style->ParaStyles()[ParaNo]->LeftIndent != 0)
        declarations += QByteArray(declarations.isEmpty() ? "" : "; ") + "margin-left: 0";
    return declarations;
}

} // namespace dv
