// The editing protection of items and paragraphs that the editor asks before it changes the document.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

// Answers whether an item may be changed, from its own flags, the protection set of its text style
// and the options of its paragraph style. IsItemProtected is the base query: an item with a
// negative style number tests its own DeleteProtect first, then borrows its associated text style,
// and counts as unprotected when that number is negative too. IsStickingBoundary applies the query
// to the gap between items, and CanInsertAt joins both with the paragraph's read-only option.
bool TCustomDVFormattedData::IsItemProtected(int itemNo, TDVProtectOption option) const
{
    const TDVStyle *style = GetStyle();
    TCustomDVItemInfo *item = GetItem(itemNo);
    int styleNo = GetItemStyle(itemNo);
    if (styleNo < 0) {
        if (option == dvprDeleteProtect && item->InheritsFrom(&TDVNonTextItemInfo::ClassInfo) &&
            static_cast<const TDVNonTextItemInfo *>(item)->DeleteProtect)
            return true;
        styleNo = item->GetAssociatedTextStyleNo();
        if (styleNo < 0)
            return false;
    }
    return style != nullptr && style->TextStyles().GetItem(styleNo)->Protection.Contains(option);
}

bool TCustomDVFormattedData::IsParaOptionSet(int paraNo, TDVParaOption option) const
{
    const TDVStyle *style = GetStyle();
    return style != nullptr && style->ParaStyles().GetItem(paraNo)->HasOption(option);
}

bool TCustomDVFormattedData::IsItemParaReadOnly(int itemNo) const
{
    return IsParaOptionSet(GetItemPara(itemNo), dvpaoReadOnly);
}

// The boundary lies after itemNo: -1 asks about the top of the document, the last index about its
// bottom.
bool TCustomDVFormattedData::IsStickingBoundary(int itemNo, bool silent) const
{
    const int count = GetItemCount();
    bool sticking = false;
    if (count > 0) {
        if (itemNo < 0)
            sticking = IsItemProtected(0, dvprStickToTop);
        else if (itemNo >= count - 1)
            sticking = IsItemProtected(count - 1, dvprStickToBottom);
        else
            sticking = IsItemProtected(itemNo, dvprSticking) && IsItemProtected(itemNo + 1, dvprSticking);
    }
    if (sticking && !silent)
        Beep();
    return sticking;
}

bool TCustomDVFormattedData::CanInsertAt(int itemNo, int offs) const
{
    if (IsItemParaReadOnly(itemNo))
        return false;
    // At an item's edge the gap decides, so for item 0 this asks about boundary -1;
    // dvprModifyProtect counts only strictly inside.
    if (offs <= GetItemStartOffset(itemNo))
        return !IsStickingBoundary(itemNo - 1, true);
    if (offs >= GetItemEndOffset(itemNo))
        return !IsStickingBoundary(itemNo, true);
    return !IsItemProtected(itemNo, dvprModifyProtect);
}

} // namespace dv
