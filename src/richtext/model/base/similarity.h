#pragma once

#include "base/color.h"

#include <cstdint>

namespace dv {

// How close Value lies to Reference, scaled to Weight: equal values score Weight, and the score falls
// linearly with the relative difference (below zero beyond twice the distance of Reference from zero).
int32_t ScoreValueSimilarity(int32_t reference, int32_t value, int32_t weight);

// How alike two colours look: clNone matches only clNone (3 * weight + bonus); otherwise each channel's
// difference costs up to weight, and bonus is added when both colours are bright or both are dark.
int32_t ScoreColorSimilarity(bv::TColor color1, bv::TColor color2, int32_t weight, int32_t bonus);

} // namespace dv
