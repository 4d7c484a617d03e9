#include "richtext/view/format/drawn_lines.h"

#include "richtext/view/format/formatted_data.h"

#include <algorithm>

namespace dv {

std::vector<TDVDrawnLine> DrawnLines(const TCustomDVFormattedData &document, int firstDrawItem)
{
    std::vector<TDVDrawnLine> lines;
    for (int dNo = std::max(firstDrawItem, 0); dNo < document.DrawItemCount(); ++dNo) {
        const TDVDrawLineInfo &drawItem = document.DrawItem(dNo);
        const int bottom = drawItem.Top + drawItem.Height + drawItem.ExtraSpaceBelow;
        if (lines.empty() || drawItem.FromNewLine) {
            lines.push_back({dNo, dNo + 1, drawItem.Top, bottom});
            continue;
        }
        TDVDrawnLine &line = lines.back();
        line.End = dNo + 1;
        line.Top = std::min(line.Top, drawItem.Top);
        line.Bottom = std::max(line.Bottom, bottom);
    }
    return lines;
}

} // namespace dv
