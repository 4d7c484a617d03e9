#pragma once

#include "base/color.h"

// Plain colours for tests that check painted pixels (a TColor is 0x00BBGGRR).
namespace bvtest {

inline constexpr bv::TColor Red = 0x0000FF;
inline constexpr bv::TColor Green = 0x00FF00;
inline constexpr bv::TColor Blue = 0xFF0000;
inline constexpr bv::TColor Yellow = 0x00FFFF;
inline constexpr bv::TColor Navy = 0x800000;
inline constexpr bv::TColor Grey = 0x808080;

} // namespace bvtest
