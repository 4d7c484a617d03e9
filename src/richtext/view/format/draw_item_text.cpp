#include "richtext/view/format/draw_item_text.h"

#include "richtext/model/document/document_settings.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

QByteArray ApplyDrawItemTextStyle(const TCustomDVFormattedData &document, int dNo, bv::platform::Canvas &canvas,
                                  TDVBiDiMode defaultBiDiMode)
{
    const int itemNo = document.DrawItem(dNo).ItemNo;
    const int styleNo = document.GetItemStyle(itemNo);
    TDVStyle &style = *document.GetStyle();
    style.ApplyStyle(canvas, styleNo, defaultBiDiMode, (document.GetDocumentFlags() & dvflStyleResolution) != 0);
    const bool unicode = IsUnicodeItem(document.GetItemOptions(itemNo));
    return PrepareDisplayText(document.DrawItemList.GetDrawItemText(dNo, document.GetItemTextRaw(itemNo), unicode),
                              *style.TextStyles().GetItem(styleNo), document.IsDrawItemWrapEnd(dNo), false,
                              (document.GetOptions() & dvoShowSpecialCharacters) != 0);
}

} // namespace dv
