/*
 * Measures runs of draw items by scanning them all, because items on one line can differ in top
 * and height. ScreenLineTop first widens its draw item to the full line.
 */
#include "richtext/view/format/paint_line_extent.h"

#include "richtext/view/format/formatted_data.h"

#include <algorithm>

namespace dv {

int DrawItemsTop(const TCustomDVFormattedData &document, int first, int last)
{
    // first must be a valid draw item even when the run is empty.
    int top = document.DrawItem(first).Top;
    for (int d = first + 1; d <= last; ++d)
        top = std::min(top, document.DrawItem(d).Top);
    return top;
}

int DrawItemsBottom(const TCustomDVFormattedData &document, int first, int last, int bottom)
{
    for (int d = first; d <= last; ++d) {
        const TDVDrawLineInfo &drawItem = document.DrawItem(d);
        // Starting from a bottom of 100, an item at 90 with height 30 and 5 extra gives 125.
        bottom = std::max(bottom, drawItem.Top + drawItem.Height + drawItem.ExtraSpaceBelow);
    }
    return bottom;
}

int ScreenLineTop(const TCustomDVFormattedData &document, int dNo)
{
    int first = dNo;
    int last = dNo;
    document.GetLineBounds(dNo, first, last);
    return DrawItemsTop(document, first, last);
}

} // namespace dv
