/*
 * Picks a hint's notation by save format, leaving HTML to the shared helper and building the RTF
 * switch here.
 */
#include "richtext/model/writers/hint_attribute.h"

#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/writers/rtf_text.h"

namespace dv {

QByteArray FormatHintAttribute(int saveFormat, const QByteArray &hint)
{
    if (hint.isEmpty())
        return {};
    if (saveFormat == 1)
        return FormatHTMLHintAttribute(hint);
    if (saveFormat != 2)
        return {};
    QByteArray text = hint;
    // A double quote left in the hint would end the quoted argument early.
    text.replace('"', '\'');
    return "\\o \"" + RTFEscapeStyleName(text) + '"';
}

} // namespace dv
