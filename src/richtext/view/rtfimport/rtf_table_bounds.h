#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/rtf/rtf_row_props.h"

#include <cstdint>

namespace dv {

// The column tolerance of the RTF table import in twips: a cell boundary within this distance of a known
// boundary is that boundary.
extern int32_t RTFTableColumnTolerance;

// A table gets at most as many column boundaries as one RTF row can define; boundaries met beyond that
// join the nearest known one, so that rows whose edges all differ cannot make the grid grow without bound.
constexpr int RTFTableMaxBounds = TDVRTFRowProperties::rtf_MaxCells + 1;

// The index of the first boundary that is not less than position; the boundary count when all are less.
int FindBoundaryIndex(const TDVIntegerList &bounds, int32_t position);

// Where a position falls among the boundaries: the known boundary it is (within the tolerance, or the one
// it joins when no more boundaries may be added), or the index at which it is a new boundary.
struct TDVBoundaryMatch
{
    int Index = 0;
    bool Known = false;
};
TDVBoundaryMatch MatchBoundary(const TDVIntegerList &bounds, int32_t position);

// The smallest right boundary that gives a cell starting at left a width beyond the tolerance.
int32_t MinimalRightBoundary(int32_t left);

} // namespace dv
