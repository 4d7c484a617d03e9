#pragma once

#include "richtext/model/items/html_save_context.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace dv {

class TCustomDVData;

// The writer's element-building helpers. cssDialect: the CSS writer is writing (XHTML is possible there).
void AppendAttribute(QByteArray &attributes, const QByteArray &text);
// The CSS dialect with the XHTML option: the page must be well-formed XML (quoted and escaped attribute values,
// numeric character references instead of HTML's named entities).
bool IsXHTMLOutput(uint16_t options, bool cssDialect);
// The no-break space: "&#160;" in XHTML, else "&nbsp;".
QByteArray HTMLNoBreakSpace(uint16_t options, bool cssDialect);
// " /" in the CSS dialect with XHTML, else empty.
QByteArray GetEmptyElementEnd(uint16_t options, bool cssDialect);
// The number, in double quotes in the CSS dialect with XHTML.
QByteArray FormatHTMLAttrNumber(int number, uint16_t options, bool cssDialect);
// title="hint", every double quote of the hint an apostrophe and "&" and "<" as entities; empty for an empty hint.
QByteArray FormatHTMLHintAttribute(const QByteArray &hint);
// Backslashes become "/"; with UTF-8 output the text is converted from the code page.
QByteArray MakeHTMLPath(const QByteArray &fileName, uint16_t options, int codePage);
// The style sheet's default code page of the document (0 without a document or style sheet).
int DocumentCodePage(const TCustomDVData *document);
// Item text for an attribute: converted from the code page to UTF-8 with UTF-8 output.
QByteArray HTMLAttributeText(const QByteArray &text, uint16_t options, int codePage);
// The location the document's HTML image hook gives for the image of item itemNo in the HTML file at path:
// nothing when the hook leaves the default (or there is no document), so that the writer saves the image itself;
// an empty location when the hook wants no image written at all.
std::optional<QByteArray> HostImageLocation(TCustomDVData *document, int itemNo, const QByteArray &path,
                                            uint32_t backgroundColor);
// Attributes framed by one blank on each side; a single blank when there are none.
QByteArray FramedAttributes(const QByteArray &attributes);

} // namespace dv
