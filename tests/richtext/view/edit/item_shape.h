#pragma once

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"

#include <QString>

#include <string>

namespace dv_test {

// The items of a document as "style:text" (text items) or "#type" (others), with " | " before a paragraph
// start and " / " before a line break; Unicode text is decoded, 8-bit text read as Latin-1.
inline std::string ItemShape(const dv::TCustomDVData &document)
{
    std::string shape;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo &item = *document.GetItem(i);
        if (i > 0)
            shape += item.GetLineBreakBefore() ? " / " : item.IsParaStart() ? " | " : " ";
        if (item.StyleNo < 0) {
            shape += "#" + std::to_string(item.StyleNo);
            continue;
        }
        const QByteArray &text = document.GetItemTextRaw(i);
        const QString decoded =
            dv::IsUnicodeItem(item.ItemOptions)
                ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData()), text.size() / 2)
                : QString::fromLatin1(text);
        shape += std::to_string(item.StyleNo) + ":" + decoded.toStdString();
    }
    return shape;
}

} // namespace dv_test
