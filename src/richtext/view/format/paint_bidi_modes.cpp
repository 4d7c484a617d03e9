/*
 * Finds a reading order by going from the most specific setting to the most general: text style,
 * paragraph style, document. ItemBiDiMode ends in ParaBiDiMode, so both share the last two steps.
 */
#include "richtext/view/format/paint_bidi_modes.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

TDVBiDiMode ParaBiDiMode(const TCustomDVData &document, int paraNo)
{
    const TDVStyle *style = document.GetStyle();
    if (style != nullptr) {
        const TDVBiDiMode mode = style->ParaStyles().GetItem(paraNo)->BiDiMode;
        if (mode != dvbdUnspecified)
            return mode;
    }
    // Also reached without a style sheet; the result may still be dvbdUnspecified.
    return document.GetBiDiMode();
}

TDVBiDiMode ItemBiDiMode(const TCustomDVData &document, int itemNo)
{
    const int styleNo = document.GetItemStyle(itemNo);
    const TDVStyle *style = document.GetStyle();
    // Non-text items have negative style numbers, which cannot index the text styles.
    if (styleNo >= 0 && style != nullptr) {
        const TDVBiDiMode mode = style->TextStyles().GetItem(styleNo)->BiDiMode;
        if (mode != dvbdUnspecified)
            return mode;
    }
    return ParaBiDiMode(document, document.GetItemPara(itemNo));
}

} // namespace dv
