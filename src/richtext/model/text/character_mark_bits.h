#pragma once

#include <cstdint>

namespace dv {

// The bits of SpecialCharacterDisplay: which special characters are shown by symbols.
constexpr uint8_t scdSpaces = 1;
constexpr uint8_t scdNonBreakingSpaces = 2;
constexpr uint8_t scdBreakMarks = 4; // paragraph and line-break marks, drawn by the document painter
constexpr uint8_t scdSoftHyphens = 8;

} // namespace dv
