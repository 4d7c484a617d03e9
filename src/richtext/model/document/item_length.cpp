/*
 * Measures an item: 1 when its StyleNo is negative, otherwise the length of its text under its
 * options.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/text/item_text.h"

namespace dv {

int TCustomDVData::GetItemLength(int itemNo) const
{
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    return item.StyleNo < 0 ? 1 : GetItemTextLength(GetItemTextRaw(itemNo), item.ItemOptions);
}

} // namespace dv
