#include "platform/shaped_extents.h"

#include <QChar>
#include <gtest/gtest.h>

#include <vector>

namespace bv::platform {
namespace {

// ReadsRightToLeft answers the characters outside the right-to-left blocks by their code alone: it must agree
// with their Unicode direction (HasRightToLeftDirection) for every character, the marks among the other blocks,
// unpaired surrogates and the supplementary planes included.
TEST(ShapedExtents, ReadsRightToLeftAgreesWithEveryCharactersDirection)
{
    std::vector<char32_t> wrong;
    for (char32_t code = 0; code <= QChar::LastValidCodePoint; ++code)
        if (ReadsRightToLeft(code) != HasRightToLeftDirection(code) && wrong.size() < 10)
            wrong.push_back(code);
    EXPECT_TRUE(wrong.empty()) << "first disagreeing code point: U+" << std::hex
                               << (wrong.empty() ? 0 : static_cast<int>(wrong.front()));
    EXPECT_TRUE(ReadsRightToLeft(0x05D0));  // alef
    EXPECT_TRUE(ReadsRightToLeft(0x0627));  // Arabic alef
    EXPECT_TRUE(ReadsRightToLeft(0x200F));  // right-to-left mark
    EXPECT_FALSE(ReadsRightToLeft(0x0915)); // Devanagari ka
}

} // namespace
} // namespace bv::platform
