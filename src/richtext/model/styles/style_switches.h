#pragma once

#include <cstdint>

namespace dv {

// Library-wide switches of the styles, set by a host before use and read without locks.

// True: the equality tests of styles also require equal style names (case-sensitive).
extern bool StyleNamesMatter;
// True: styles added by TCustomDVInfos::MergeStyles are marked as not standard.
extern bool MergedStylesNotStandard;
// Which special characters are shown by symbols: 1 spaces, 2 non-breaking spaces, 4 paragraph and
// line-break marks, 8 soft hyphens.
extern uint8_t SpecialCharacterDisplay;

} // namespace dv
