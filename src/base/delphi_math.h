#pragma once

#include <cstdint>

namespace bv {

// Integer arithmetic with the conventions the stored layouts and scaled coordinates were computed with.
// Delphi's integer `div` and `mod` truncate toward zero, exactly like C++ `/` and `%` on integers, so
// they need no helper.

// a * b / c with a 64-bit intermediate, rounded half away from zero. -1 when c is 0 or the result does
// not fit in 32 bits (the caller cannot tell that -1 from a real -1, as with the system call it mirrors).
int MulDiv(int a, int b, int c);

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). A value beyond the result type
// saturates to its limits; NaN gives 0.
int Round(double value);
int64_t Round64(double value);

// Toward zero, saturating like Round.
int Trunc(double value);
int64_t Trunc64(double value);

// The fractional part with the sign of the value: Frac(-1.25) == -0.25.
double Frac(double value);

} // namespace bv
