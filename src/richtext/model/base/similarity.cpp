/*
 * Computes weighted closeness scores for numbers and colours; with a positive weight a closer
 * match scores higher, and a poor match can fall below zero.
 */
#include "richtext/model/base/similarity.h"

#include "base/delphi_math.h"
#include "platform/sys_color.h"

#include <cstdlib>

namespace dv {

int32_t ScoreValueSimilarity(int32_t reference, int32_t value, int32_t weight)
{
    // No relative difference exists for 0, so the absolute one is used: value 3 with weight 10
    // gives -20.
    if (reference == 0)
        return static_cast<int32_t>((1 - std::llabs(value)) * weight);
    // Reference 100, value 75 and weight 40 give a relative difference of 0.25 and a score of 30.
    const long double relative = static_cast<long double>(std::llabs(static_cast<int64_t>(reference) - value)) /
                                 std::llabs(static_cast<int64_t>(reference));
    return bv::Round(static_cast<double>((1.0L - relative) * weight));
}

int32_t ScoreColorSimilarity(bv::TColor color1, bv::TColor color2, int32_t weight, int32_t bonus)
{
    const bool none1 = color1 == bv::clNone;
    const bool none2 = color2 == bv::clNone;
    if (none1 || none2)
        return none1 && none2 ? 3 * weight + bonus : 0;

    const bv::TColor rgb1 = bv::platform::ColorToRGB(color1);
    const bv::TColor rgb2 = bv::platform::ColorToRGB(color2);
    constexpr int kBright = 64;
    int32_t score = 0;
    bool bright1 = false;
    bool bright2 = false;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel1 = (rgb1 >> shift) & 0xFF;
        const int channel2 = (rgb2 >> shift) & 0xFF;
        bright1 = bright1 || channel1 > kBright;
        bright2 = bright2 || channel2 > kBright;
        // The product is formed in 64 bits to avoid overflow, and the division truncates: a
        // difference of 51 with weight 100 costs 20.
        score -= static_cast<int32_t>(static_cast<int64_t>(std::abs(channel1 - channel2)) * weight / 255);
    }
    if (bright1 == bright2)
        score += bonus;
    return score;
}

} // namespace dv
