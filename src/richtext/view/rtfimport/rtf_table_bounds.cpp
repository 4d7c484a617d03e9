/*
 * Finds cell boundaries in an ascending list, treating positions within a small tolerance as one;
 * differences are taken in int64_t so that extreme positions cannot overflow.
 */
#include "richtext/view/rtfimport/rtf_table_bounds.h"

#include <algorithm>
#include <limits>

namespace dv {

int32_t RTFTableColumnTolerance = 1;

int FindBoundaryIndex(const TDVIntegerList &bounds, int32_t position)
{
    const std::vector<int32_t> &values = bounds.Values();
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), position) - values.begin());
}

TDVBoundaryMatch MatchBoundary(const TDVIntegerList &bounds, int32_t position)
{
    const int count = bounds.Count();
    const int index = FindBoundaryIndex(bounds, position);
    // With tolerance 1 and bounds {100, 200}, both 99 and 101 match index 0, while 150 gives {1,
    // false}, the index that keeps the list sorted.
    const int64_t tolerance = RTFTableColumnTolerance;
    if (index < count && int64_t{bounds[index]} - position <= tolerance)
        return {index, true};
    // A position just right of a boundary is that boundary too, whichever of two rows came first.
    if (index > 0 && int64_t{position} - bounds[index - 1] <= tolerance)
        return {index - 1, true};
    // At the limit a position takes the next boundary to its right, or the last one.
    if (count >= RTFTableMaxBounds)
        return {std::min(index, count - 1), true};
    return {index, false};
}

int32_t MinimalRightBoundary(int32_t left)
{
    // One past the tolerance: with tolerance 1, 100 gives 102, which MatchBoundary does not merge
    // with 100.
    const int64_t right = int64_t{left} + RTFTableColumnTolerance + 1;
    return static_cast<int32_t>(std::min<int64_t>(right, std::numeric_limits<int32_t>::max()));
}

} // namespace dv
