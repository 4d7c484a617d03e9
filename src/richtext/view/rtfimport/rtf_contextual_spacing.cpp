#include "richtext/view/rtfimport/rtf_contextual_spacing.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/rtf/rtf_para_props.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

namespace dv {

int TDVRTFContextualSpacing::StartParagraph(TCustomDVData &document, int at, int firstOwn,
                                            const TDVRTFParaProperties &para, int paraNo, TDVRTFStyleMatcher &matcher)
{
    // The paragraph before must be the one started last, in the same document, of the same style, and end
    // right here (a table or a break line between the two keeps the spaces).
    const bool sameStyleBefore = FDocument == &document && at > firstOwn && at <= document.GetItemCount() &&
                                 FStyleNumber == para.StyleNumber &&
                                 !document.GetItem(at - 1)->GetBoolProperty(dvbpFullWidth);
    const bool previousContextual = FContextual;
    FDocument = &document;
    FStyleNumber = para.StyleNumber;
    FContextual = para.ContextualSpacing;
    if (!sameStyleBefore)
        return paraNo;
    if (previousContextual) {
        int start = at - 1;
        while (start > firstOwn && !document.GetItem(start)->IsParaStart())
            --start;
        if (document.GetItem(start)->IsParaStart()) {
            const int withoutAfter = matcher.ParaStyleWithoutSpace(document.GetItem(start)->ParaNo, false, true);
            for (int i = start; i < at; ++i)
                document.GetItem(i)->ParaNo = withoutAfter;
        }
    }
    return para.ContextualSpacing ? matcher.ParaStyleWithoutSpace(paraNo, true, false) : paraNo;
}

} // namespace dv
