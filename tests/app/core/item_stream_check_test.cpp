#include "app/core/item_stream_check.h"

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace bv;
using bvtest::MakeItem;

namespace {

// The stream's result when its bytes arrive `step` at a time into a place that holds 0xFF bytes
// until they arrive, as a reader decrypting into place fills it. A check that looked past the bytes
// it was given would see those bytes (a selection mark of 255, lengths of -1) and fail a whole stream.
std::optional<qsizetype> CheckInSteps(const QByteArray &stream, qsizetype step, QString &fault)
{
    QByteArray place(stream.size(), '\xff');
    TItemStreamCheck check(place);
    for (qsizetype ready = 0; ready < stream.size();) {
        const qsizetype next = std::min(stream.size(), ready + step);
        std::copy(stream.begin() + ready, stream.begin() + next, place.begin() + ready);
        ready = next;
        if (!check.CheckUpTo(ready)) {
            fault = check.Fault();
            return std::nullopt;
        }
    }
    const std::optional<qsizetype> count = check.Finish();
    fault = check.Fault();
    return count;
}

QByteArray Items(int count)
{
    TItemList items;
    for (int i = 1; i <= count; ++i)
        items.push_back(MakeItem(i));
    return PackItems(items);
}

QByteArray WithItem(int count, int damaged, void (*change)(TItemNodeData &))
{
    TItemList items;
    for (int i = 1; i <= count; ++i)
        items.push_back(MakeItem(i));
    change(items[std::size_t(damaged - 1)].Data);
    return PackItems(items);
}

} // namespace

// Whatever pieces the stream comes in, every whole stream passes with its count and every damaged
// one fails with the fault of its first damaged entry, never reading bytes that have not arrived.
TEST(ItemStreamCheck, AnySplitGivesTheResultOfTheWholeStream)
{
    const QByteArray five = Items(5);
    const qsizetype second = ItemEntrySize(MakeItem(1));
    QByteArray notesTooLong = five;
    qToLittleEndian<qint32>(100000, notesTooLong.data() + second + TItemNodeData::RecordSize);
    QByteArray secondTextNegative = five;
    const qsizetype secondTextAt = second + TItemNodeData::RecordSize + 4 + MakeItem(2).Notes.size();
    qToLittleEndian<qint32>(-1, secondTextNegative.data() + secondTextAt);
    const struct
    {
        const char *what;
        QByteArray stream;
        std::optional<qsizetype> count;
        const char *fault;
    } cases[] = {
        {"empty", {}, 0, ""},
        {"five whole items", five, 5, ""},
        {"an item without texts", Items(4).left(ItemEntrySize(MakeItem(1)) + TItemNodeData::RecordSize), std::nullopt,
         "Item 2 is cut short."},
        {"ends inside the last record", five.left(five.size() - ItemEntrySize(MakeItem(5)) + 100), std::nullopt,
         "Item 5 is cut short."},
        {"ends inside a length", five.left(five.size() - ItemEntrySize(MakeItem(5)) + TItemNodeData::RecordSize + 2),
         std::nullopt, "Item 5 is cut short."},
        {"a byte left over", five + 'x', std::nullopt, "Item 6 is cut short."},
        {"notes past the end", notesTooLong, std::nullopt, "The notes of item 2 claim 100000 bytes"},
        {"a negative second text", secondTextNegative, std::nullopt, "The second text of item 2 claim -1 bytes"},
        {"hot mark 2 in the fourth item", WithItem(5, 4, [](TItemNodeData &d) { d.HotMark = 2; }), std::nullopt,
         "Item 4 has a hot mark of 2."},
        {"no date in the last item",
         WithItem(5, 5, [](TItemNodeData &d) { d.DateAdded = std::numeric_limits<double>::infinity(); }), std::nullopt,
         "Item 5 has a date added that is no date"},
        {"two damaged items: the first counts",
         [] {
             TItemList items{MakeItem(1), MakeItem(2), MakeItem(3)};
             items[1].Data.Selected = 3;
             items[2].Data.HotMark = 5;
             return PackItems(items);
         }(),
         std::nullopt, "Item 2 has a selection mark of 3."},
    };
    const qsizetype record = TItemNodeData::RecordSize;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString whole;
        EXPECT_EQ(CountWholeItems(c.stream, &whole), c.count);
        if (c.count)
            EXPECT_TRUE(whole.isEmpty()) << whole.toStdString();
        else
            EXPECT_TRUE(whole.startsWith(QLatin1String(c.fault))) << whole.toStdString();
        for (const qsizetype step : {qsizetype(1), qsizetype(3), qsizetype(4), record - 1, record, record + 1,
                                     qsizetype(5000), qsizetype(1) << 20}) {
            SCOPED_TRACE(step);
            QString fault;
            EXPECT_EQ(CheckInSteps(c.stream, step, fault), c.count);
            EXPECT_EQ(fault, whole);
        }
    }
}

// A damaged record is found as soon as its bytes are there, before the rest of the stream arrives.
TEST(ItemStreamCheck, AFaultIsFoundWithTheBytesThatHoldIt)
{
    const QByteArray stream = WithItem(3, 2, [](TItemNodeData &d) { d.Selected = 9; });
    TItemStreamCheck check(stream);
    const qsizetype secondRecordEnd = ItemEntrySize(MakeItem(1)) + TItemNodeData::RecordSize;
    EXPECT_TRUE(check.CheckUpTo(secondRecordEnd - 1));
    EXPECT_FALSE(check.CheckUpTo(secondRecordEnd));
    EXPECT_EQ(check.Fault(), QStringLiteral("Item 2 has a selection mark of 9."));
    EXPECT_FALSE(check.CheckUpTo(stream.size()));
    EXPECT_EQ(check.Finish(), std::nullopt);
}
