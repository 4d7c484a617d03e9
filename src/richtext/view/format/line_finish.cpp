#include "richtext/view/format/line_finish.h"

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/para_info.h"

#include <algorithm>

namespace dv {

bool IsJustifiedLine(TDVAlignment alignment, bool lastLine, bool hasBiDi)
{
    return alignment == dvaJustify && !lastLine && !hasBiDi;
}

int AlignmentShift(TDVAlignment alignment, int free)
{
    if (alignment == dvaRight)
        return free;
    if (alignment == dvaCenter)
        return std::max(free / 2, 0);
    return 0;
}

int LineSpacingExtra(const TCustomDVParaInfo &para, bool lineHasText, int textTop, int textBottom,
                     const TDVDeviceResolution &res)
{
    if (para.LineSpacingType == dvlsSpaceBetween)
        return para.LineSpacing >= 0 ? ScaleYToDevice(para.LineSpacing, res) : 0;
    if (para.LineSpacing < 50 || !lineHasText)
        return 0;
    return (textBottom - textTop) * (para.LineSpacing - 100) / 100;
}

std::vector<int> JustificationShares(int free, int gaps)
{
    std::vector<int> shares;
    shares.reserve(static_cast<size_t>(std::max(gaps, 0)));
    for (int remaining = gaps; remaining > 0; --remaining) {
        const int share = free / remaining;
        shares.push_back(share);
        free -= share;
    }
    return shares;
}

int PendingTabGrowth(TDVTabAlign align, int stop, int rightEdge, int tabEnd, int lineEnd)
{
    stop = std::min(stop, rightEdge);
    if (align == dvtaRight)
        return std::max(0, stop - lineEnd);
    if (align == dvtaCenter)
        return std::max(0, (2 * stop - tabEnd - lineEnd) / 2);
    return 0;
}

std::vector<int> VisualOrder(const std::vector<TDVPieceDirection> &directions, TDVBiDiMode paraMode)
{
    const int paraLevel = paraMode == dvbdRightToLeft ? 1 : 0;
    const TDVBiDiMode paraDirection = paraMode == dvbdRightToLeft ? dvbdRightToLeft : dvbdLeftToRight;
    std::vector<int> levels(directions.size());
    for (size_t i = 0; i < directions.size(); ++i) {
        const TDVBiDiMode direction = directions[i].Start == directions[i].End ? directions[i].Start : paraDirection;
        levels[i] = direction == paraDirection ? paraLevel : paraLevel + 1;
    }
    std::vector<int> order(directions.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    for (int level = highest; level >= 1; --level) {
        size_t i = 0;
        while (i < order.size()) {
            if (levels[static_cast<size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[static_cast<size_t>(order[j])] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

} // namespace dv
