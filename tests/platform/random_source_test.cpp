/*
 * Checks that the system source stays within its bound, that a scripted source replays its values
 * and logs each bound asked for, and that the application's source can be swapped and put back.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <set>

using namespace bv::platform;

TEST(RandomSource, SystemSourceCoversTheWholeRangeAndNothingElse)
{
    SystemRandomSource source;
    EXPECT_EQ(source.Bounded(0), 0u);
    EXPECT_EQ(source.Bounded(1), 0u);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t value = source.Bounded(10);
        ASSERT_LT(value, 10u);
        seen.insert(value);
    }
    // Missing one of ten values in 2000 even draws has a chance of about 10 * 0.9^2000,
    // practically zero.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomSource, ScriptedSourceAnswersInOrderWithinTheBound)
{
    ScriptedRandomSource source{3, 27, 5};
    EXPECT_EQ(source.Bounded(10), 3u);
    // The scripted 27 is brought under the bound: 27 - 26 = 1.
    EXPECT_EQ(source.Bounded(26), 1u);
    EXPECT_EQ(source.Bounded(0), 0u); // a zero bound takes no scripted value
    EXPECT_EQ(source.Bounded(100), 5u);
    EXPECT_EQ(source.Bounded(100), 0u); // script used up
    EXPECT_EQ(source.Bounds(), (std::vector<std::uint32_t>{10, 26, 0, 100, 100}));
}

TEST(RandomSource, AppSourceIsReplaceable)
{
    auto previous = SetAppRandomSource(std::make_unique<ScriptedRandomSource>(std::initializer_list<std::uint32_t>{7}));
    EXPECT_EQ(AppRandomSource().Bounded(10), 7u);
    SetAppRandomSource(std::move(previous));
    EXPECT_NE(dynamic_cast<SystemRandomSource *>(&AppRandomSource()), nullptr);
}
