/*
 * Checks the byte form in which dragged item rows travel: encoding and decoding must give back the
 * same data, and malformed bytes must yield no value. Row numbers have to be non-negative and
 * strictly ascending.
 */
#include "app/core/item_list_drag.h"

#include "base/byte_io.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace bv;

TEST(ItemListDrag, RoundTripAndOwnInstance)
{
    const TItemDragData data{QCoreApplication::applicationPid(), 104, {0, 3, 7}};
    const QByteArray bytes = EncodeItemDrag(data);
    // The head is an 8-byte process id and two 4-byte numbers, the second being the row count;
    // three rows of 4 bytes make 28.
    EXPECT_EQ(bytes.size(), 16 + 3 * 4);
    const auto decoded = DecodeItemDrag(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, data);
    EXPECT_TRUE(IsOwnItemDrag(*decoded));
    EXPECT_FALSE(IsOwnItemDrag({data.ProcessId + 1, 104, {0}}));

    const auto empty = DecodeItemDrag(EncodeItemDrag({5, 0, {}}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Rows.empty());
}

TEST(ItemListDrag, RefusesBadBytes)
{
    // The count is given apart from the rows, so a case can make the two disagree.
    auto bytes = [](int32_t count, std::initializer_list<int32_t> rows, int extra = 0) {
        ByteWriter writer;
        writer.WriteInt64(1);
        writer.WriteInt32(100);
        writer.WriteInt32(count);
        for (int32_t row : rows)
            writer.WriteInt32(row);
        writer.WriteZeros(extra);
        return writer.Data();
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"head cut short", bytes(0, {}).left(15)},
        {"rows cut short", bytes(3, {1, 2})},
        {"bytes after the rows", bytes(1, {1}, 1)},
        {"negative count", bytes(-1, {})},
        {"huge count", bytes(0x7fffffff, {1})},
        {"negative row", bytes(2, {-1, 2})},
        {"rows out of order", bytes(2, {4, 2})},
        {"a row twice", bytes(2, {4, 4})},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(DecodeItemDrag(c.bytes)) << c.name;
    // Two ascending rows from the same builder decode, so the refusals above come from each case's
    // defect.
    EXPECT_TRUE(DecodeItemDrag(bytes(2, {2, 4})));
}
