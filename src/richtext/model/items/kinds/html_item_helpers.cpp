#include "richtext/model/items/kinds/html_item_helpers.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"

namespace dv {

void AppendAttribute(QByteArray &attributes, const QByteArray &text)
{
    if (attributes.isEmpty())
        attributes = text;
    else
        attributes += ' ' + text;
}

bool IsXHTMLOutput(uint16_t options, bool cssDialect)
{
    return cssDialect && (options & dvsoXHTML) != 0;
}

QByteArray HTMLNoBreakSpace(uint16_t options, bool cssDialect)
{
    return IsXHTMLOutput(options, cssDialect) ? QByteArray("&#160;") : QByteArray("&nbsp;");
}

QByteArray GetEmptyElementEnd(uint16_t options, bool cssDialect)
{
    return IsXHTMLOutput(options, cssDialect) ? QByteArray(" /") : QByteArray();
}

QByteArray FormatHTMLAttrNumber(int number, uint16_t options, bool cssDialect)
{
    const QByteArray text = QByteArray::number(number);
    return IsXHTMLOutput(options, cssDialect) ? '"' + text + '"' : text;
}

QByteArray FormatHTMLHintAttribute(const QByteArray &hint)
{
    if (hint.isEmpty())
        return {};
    QByteArray text = hint;
    text.replace('"', '\'');
    return "title=\"" + text.replace("&", "&amp;").replace("<", "&lt;") + '"';
}

QByteArray MakeHTMLPath(const QByteArray &fileName, uint16_t options, int codePage)
{
    QByteArray path = fileName;
    path.replace('\\', '/');
    return HTMLAttributeText(path, options, codePage);
}

int DocumentCodePage(const TCustomDVData *document)
{
    const TDVStyle *style = document != nullptr ? document->GetStyle() : nullptr;
    return style != nullptr ? static_cast<int>(style->DefCodePage) : 0;
}

QByteArray HTMLAttributeText(const QByteArray &text, uint16_t options, int codePage)
{
    return (options & dvsoUTF8) != 0 ? ConvertAnsiToUTF8(codePage, text) : text;
}

std::optional<QByteArray> HostImageLocation(TCustomDVData *document, int itemNo, const QByteArray &path,
                                            uint32_t backgroundColor)
{
    QByteArray location;
    bool doDefault = true;
    if (document != nullptr)
        document->HTMLSaveImage(document, itemNo, path, backgroundColor, location, doDefault);
    if (doDefault)
        return std::nullopt;
    return location;
}

QByteArray FramedAttributes(const QByteArray &attributes)
{
    return attributes.isEmpty() ? QByteArray(" ") : ' ' + attributes + ' ';
}

} // namespace dv
