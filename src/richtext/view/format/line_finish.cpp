/*
 * Works out the numbers for finishing a line from its arguments alone, without reading or changing
 * a document. PieceLevels and VisualOrder belong together: the levels of the first are the input
 * of the second, index for index.
 */
#include "richtext/view/format/line_finish.h"

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/para_info.h"

#include <algorithm>
#include <memory>
#include <unicode/ubidi.h>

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
    // Multiplying before dividing keeps the fraction: a text height of 20 gives 20 * 50 / 100 = 10
    // at 150 percent and -8 at 60.
    return (textBottom - textTop) * (para.LineSpacing - 100) / 100;
}

std::vector<int> JustificationShares(int free, int gaps)
{
    std::vector<int> shares;
    shares.reserve(static_cast<size_t>(std::max(gaps, 0)));
    // The last gap divides by 1 and takes whatever is left, so the shares add up to free exactly.
    // A negative free is split the same way: -5 over 2 gaps gives -2 and -3.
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
    // Moves the middle of the text after the tab onto the stop. With stop 100, tabEnd 60 and
    // lineEnd 90 the growth is (200 - 150) / 2 = 25, and the text then runs from 85 to 115.
    if (align == dvtaCenter)
        return std::max(0, (2 * stop - tabEnd - lineEnd) / 2);
    return 0;
}

std::vector<int> PieceLevels(const std::vector<QString> &pieces, TDVBiDiMode paraMode)
{
    const UBiDiLevel paraLevel = paraMode == dvbdRightToLeft ? 1 : 0;
    QString line;
    for (const QString &piece : pieces)
        line += piece;
    std::vector<int> levels(pieces.size(), paraLevel);
    if (line.isEmpty())
        return levels;
    // ICU calls do nothing once error holds a failure, so the one check after ubidi_getLevels
    // covers both calls.
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(line.utf16()), static_cast<int32_t>(line.size()),
                  paraLevel, nullptr, &error);
    const UBiDiLevel *characterLevels = ubidi_getLevels(bidi.get(), &error);
    if (U_FAILURE(error))
        return levels;
    // ICU gives one level per UTF-16 unit, the unit QString sizes count in, so running sums of the
    // sizes index the levels directly.
    qsizetype start = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const qsizetype end = start + pieces[i].size();
        if (end > start)
            levels[i] = *std::min_element(characterLevels + start, characterLevels + end);
        else if (start > 0)
            levels[i] = characterLevels[start - 1];
        start = end;
    }
    return levels;
}

std::vector<int> VisualOrder(const std::vector<int> &levels)
{
    std::vector<int> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // Levels are looked up through order because earlier passes have moved pieces. For levels 1,
    // 2, 2, 1 the pass at 2 turns 0 1 2 3 into 0 2 1 3, and the pass at 1 turns that into 3 1 2 0,
    // which restores the inner run's own order.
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
