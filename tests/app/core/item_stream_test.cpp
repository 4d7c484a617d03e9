/*
 * Checks the bytes PackItems writes and what UnpackItems makes of whole and damaged streams.
 * Sample items go through both and are compared with the originals, while most damaged streams are
 * put together by hand from a record, 32-bit lengths and text. Unpacking is expected to return
 * what could be read, the cut entry included, with absent parts zero or empty.
 */
#include "app/core/item_stream.h"

#include "app/core/file_bytes.h"
#include "app/core/item_samples.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace bv;
using bvtest::ExpectSameItems;
using bvtest::Int32;
using bvtest::MakeItem;

namespace {

QByteArray RecordWithDescription(const QByteArray &description)
{
    TItemNodeData d{};
    d.ItemType = 70;
    d.Description.assign(description);
    return RecordToBytes(d);
}

} // namespace

TEST(ItemStream, EntryIsTheRecordThenTwoLengthPrefixedTexts)
{
    TItem empty;
    empty.Data.Description.assign(QByteArray("x"));
    const QByteArray bare = PackItems({empty});
    // 3320 bytes of record and two lengths of 4 bytes each, both 0.
    ASSERT_EQ(bare.size(), 3328);
    EXPECT_EQ(bare.first(3320), RecordToBytes(empty.Data));
    EXPECT_EQ(bare.sliced(3320), Int32(0) + Int32(0));

    TItem withTexts = MakeItem(1);
    withTexts.Notes = "abc";
    withTexts.SecondText = "de";
    const QByteArray two = PackItems({withTexts, empty});
    EXPECT_EQ(two.sliced(3320, 4 + 3 + 4 + 2), Int32(3) + "abc" + Int32(2) + "de");
    // The first entry takes 3320 + 4 + 3 + 4 + 2 = 3333 bytes, and the next follows without
    // padding.
    EXPECT_EQ(two.sliced(3320 + 13), bare);
    EXPECT_EQ(ItemEntrySize(withTexts), 3320 + 13);
}

TEST(ItemStream, PackThenUnpackKeepsEveryMember)
{
    TItemList items;
    for (int i = 0; i < 12; ++i)
        items.push_back(MakeItem(i));
    items[3].Notes = QByteArray(30000, 'n') + "end";
    items[4].SecondText = QByteArray(100000, '\xE9');
    // The size is given because a QByteArray made from the literal alone would end at the zero
    // byte, after four characters.
    items[5].Notes = QByteArray("with\0zero", 9);
    ExpectSameItems(UnpackItems(PackItems(items)), items);
    EXPECT_TRUE(UnpackItems({}).empty());
}

TEST(ItemStream, DamagedStreamsUnpackWithoutReadingPastTheEnd)
{
    const QByteArray record = RecordWithDescription("first");
    const QByteArray good = PackItems({MakeItem(7)});
    // The 15 bytes of the first case end two characters into "first"; the length stored ahead of
    // them still says 5, so three zero bytes make up the rest. A length beyond the end yields the
    // bytes that are there: 1000 with abc behind it gives abc.
    const struct
    {
        const char *name;
        QByteArray stream;
        int items;
        QByteArray lastDescription, lastNotes, lastSecondText;
    } cases[] = {
        {"record cut inside the description", record.first(15), 1, QByteArray("fi") + QByteArray(3, '\0'), "", ""},
        {"record with nothing after it", record, 1, "first", "", ""},
        {"length field cut short", record + Int32(5).first(2), 1, "first", "", ""},
        {"notes longer than the rest", record + Int32(1000) + "abc", 1, "first", "abc", ""},
        {"second text longer than the rest", record + Int32(2) + "ab" + Int32(0x7FFFFFFF) + "xyz", 1, "first", "ab",
         "xyz"},
        {"negative lengths are empty texts", record + Int32(-4) + Int32(-2147483647 - 1), 1, "first", "", ""},
        {"second length missing", record + Int32(2) + "ab", 1, "first", "ab", ""},
        {"second entry cut inside its record", good + record.first(20), 2, "first", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TItemList items = UnpackItems(c.stream);
        ASSERT_EQ(static_cast<int>(items.size()), c.items);
        EXPECT_EQ(items.back().Data.Description.value(), c.lastDescription);
        EXPECT_EQ(items.back().Notes, c.lastNotes);
        EXPECT_EQ(items.back().SecondText, c.lastSecondText);
    }
    // The entry before a damaged one is intact.
    ExpectSameItems({UnpackItems(good + record.first(20)).front()}, {MakeItem(7)});
}
