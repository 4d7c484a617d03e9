// Where draw items stand in the paragraph and line structure.
#include "richtext/view/format/formatted_data.h"

namespace dv {

bool TCustomDVFormattedData::IsDrawItemParaStart(int dNo) const
{
    // The test for 0 comes first because the rest reads the draw item before.
    return dNo == 0 || (DrawItem(dNo).ItemNo != DrawItem(dNo - 1).ItemNo && IsParaStart(DrawItem(dNo).ItemNo));
}

bool TCustomDVFormattedData::IsDrawItemItemStart(int dNo) const
{
    return dNo == 0 || DrawItem(dNo - 1).ItemNo != DrawItem(dNo).ItemNo;
}

bool TCustomDVFormattedData::IsDrawItemLineStart(int dNo) const
{
    // A line made by wrapping inside an item does not count, since its draw item is not the item's
    // first.
    return IsDrawItemItemStart(dNo) && IsLineStart(DrawItem(dNo).ItemNo);
}

bool TCustomDVFormattedData::IsDrawItemParaEnd(int dNo) const
{
    return dNo == DrawItemCount() - 1 || IsDrawItemParaStart(dNo + 1);
}

bool TCustomDVFormattedData::IsDrawItemVisualLineStart(int dNo) const
{
    if (DrawItem(dNo).FromNewLine)
        return true;
    // The marker holds the line break, so the first draw item after it counts as a line start too.
    return dNo > 0 && IsDrawItemItemStart(dNo) && GetDrawItemStyle(dNo - 1) == dvsListMarker;
}

bool TCustomDVFormattedData::IsDrawItemWrapEnd(int dNo) const
{
    // The next draw item starts a new line although its item does not ask for one, so the break
    // came from wrapping.
    return dNo + 1 < DrawItemCount() && DrawItem(dNo + 1).FromNewLine && !IsDrawItemLineStart(dNo + 1);
}

bool TCustomDVFormattedData::HasHiddenTail(int dNo) const
{
    const TDVDrawLineInfo &d = DrawItem(dNo);
    if (GetItemStyle(d.ItemNo) < 0 || d.Offs + d.Length >= GetItemEndOffset(d.ItemNo))
        return false;
    if (dNo + 1 >= DrawItemCount())
        return true;
    const TDVDrawLineInfo &next = DrawItem(dNo + 1);
    // A gap in the offsets means hidden characters: after Offs 1 and Length 10 the next draw item
    // should start at 11, and a start at 12 leaves one character undrawn.
    return next.ItemNo != d.ItemNo || next.Offs != d.Offs + d.Length;
}

} // namespace dv
