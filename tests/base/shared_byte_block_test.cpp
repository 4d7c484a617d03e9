#include "base/shared_byte_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace bv;

namespace {

QByteArray CutAndShare(TSharedByteBlock &block, QByteArrayView text)
{
    const std::span<std::uint8_t> run = block.Cut(text.size());
    std::copy(text.begin(), text.end(), run.begin());
    return block.Share(run);
}

} // namespace

TEST(SharedByteBlock, RunsAreZeroTerminatedArraysThatOutliveTheBlock)
{
    QByteArray first;
    QByteArray second;
    {
        TSharedByteBlock block(16);
        first = CutAndShare(block, "alpha");
        second = CutAndShare(block, "beta");
        EXPECT_EQ(block.Left(), 16 - 5 - 1 - 4 - 1);
        // Both share the block's one allocation, each followed by its zero byte.
        EXPECT_EQ(second.constData(), first.constData() + 6);
        EXPECT_EQ(first.constData()[5], '\0');
        EXPECT_EQ(second.constData()[4], '\0');
    }
    EXPECT_EQ(first, "alpha");
    EXPECT_EQ(second, "beta");
    EXPECT_STREQ(first.constData(), "alpha");
}

TEST(SharedByteBlock, ChangingOneRunLeavesItsNeighboursAlone)
{
    TSharedByteBlock block(64);
    QByteArray first = CutAndShare(block, "one");
    const QByteArray second = CutAndShare(block, "two");
    first.append("-and-more");
    first[0] = 'O';
    EXPECT_EQ(first, "One-and-more");
    EXPECT_EQ(second, "two");
    QByteArray third = CutAndShare(block, "three");
    third.truncate(2);
    third.append('X');
    EXPECT_EQ(third, "thX");
    EXPECT_EQ(CutAndShare(block, "four"), "four");
}

TEST(SharedByteBlock, TheLastRunLeftAloneStaysIntact)
{
    auto block = std::make_unique<TSharedByteBlock>(32);
    QByteArray kept = CutAndShare(*block, "kept");
    QByteArray dropped = CutAndShare(*block, "dropped");
    block.reset();
    dropped = QByteArray();
    // Now the only user of the block: growing it may reuse the block's room, never a neighbour's bytes it could see.
    kept.append("+grown");
    EXPECT_EQ(kept, "kept+grown");
    EXPECT_STREQ(kept.constData(), "kept+grown");
}

TEST(SharedByteBlock, RefusesRunsThatDoNotFitOrLieOutside)
{
    TSharedByteBlock block(8);
    EXPECT_TRUE(block.Share(block.Cut(0)).isEmpty());
    EXPECT_EQ(block.Left(), 8);
    EXPECT_THROW(block.Cut(9), std::length_error);
    EXPECT_THROW(block.Cut(-1), std::length_error);
    EXPECT_EQ(block.Share(block.Cut(1)).size(), 1);
    // The rest, with its zero byte in the block's own terminator.
    const std::span<std::uint8_t> run = block.Cut(6);
    EXPECT_EQ(block.Left(), 0);
    EXPECT_THROW(block.Cut(1), std::length_error);
    EXPECT_TRUE(block.Cut(0).empty());

    std::uint8_t outside[4] = {};
    EXPECT_THROW(block.Share(outside), std::out_of_range);
    EXPECT_NO_THROW(block.Share(run.first(3)));
}
