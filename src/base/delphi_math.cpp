#include "base/delphi_math.h"

#include <cmath>
#include <limits>

namespace bv {

namespace {

// Converts an already integral double to T, saturating at T's limits; NaN gives 0.
template <typename T> T Saturate(double integral)
{
    if (std::isnan(integral))
        return 0;
    // The limits of T are powers of two (minus one for the maximum), so the comparisons are exact.
    constexpr double upper = -static_cast<double>(std::numeric_limits<T>::min()); // 2^(bits-1)
    if (integral >= upper)
        return std::numeric_limits<T>::max();
    if (integral < -upper)
        return std::numeric_limits<T>::min();
    return static_cast<T>(integral);
}

double RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double diff = value - below; // exact for every finite double
    if (diff > 0.5)
        return below + 1.0;
    if (diff < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

} // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // |product| <= 2^62 and |c| <= 2^31, so neither magnitude nor the rounding sum overflows.
    const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (quotient > limit)
        return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}

int Round(double value)
{
    return Saturate<int>(RoundHalfEven(value));
}

int64_t Round64(double value)
{
    return Saturate<int64_t>(RoundHalfEven(value));
}

int Trunc(double value)
{
    return Saturate<int>(std::trunc(value));
}

int64_t Trunc64(double value)
{
    return Saturate<int64_t>(std::trunc(value));
}

double Frac(double value)
{
    return value - std::trunc(value);
}

} // namespace bv
