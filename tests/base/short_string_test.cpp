#include "base/short_string.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <type_traits>

using namespace bv;

static_assert(sizeof(ShortString<80>) == 81);
static_assert(sizeof(ShortString<255>) == 256);
static_assert(alignof(ShortString<64>) == 1);
static_assert(offsetof(ShortString<80>, bytes) == 0);
static_assert(std::is_trivial_v<ShortString<80>>);
static_assert(std::is_standard_layout_v<ShortString<80>>);

namespace {

// A record as stored: fields back to back, no padding.
struct Record
{
    ShortString<3> first;
    ShortString<5> second;
};
static_assert(sizeof(Record) == 10);
static_assert(offsetof(Record, second) == 4);

} // namespace

TEST(ShortString, ReadsRawBytesAndClampsTheStoredLength)
{
    const struct
    {
        QByteArray raw;
        QByteArray value;
    } cases[] = {
        {QByteArray("\x03"
                    "abc\0\0",
                    6),
         "abc"},
        {QByteArray("\x00"
                    "abcde",
                    6),
         ""},
        {QByteArray("\x05"
                    "abcde",
                    6),
         "abcde"},
        {QByteArray("\x06"
                    "abcde",
                    6),
         "abcde"}, // one past the capacity
        {QByteArray("\xff"
                    "abcde",
                    6),
         "abcde"},
        {QByteArray("\x02"
                    "a\0cde",
                    6),
         QByteArray("a\0", 2)}, // embedded zeros are text
    };
    for (const auto &c : cases) {
        ShortString<5> s{};
        std::memcpy(&s, c.raw.constData(), sizeof s);
        EXPECT_EQ(s.value(), c.value) << c.raw.toHex().toStdString();
        EXPECT_EQ(s.length(), c.value.size());
    }
}

TEST(ShortString, AssignCutsAndZeroFills)
{
    Record r;
    std::memset(&r, 0xEE, sizeof r);
    r.second.assign(QByteArray("abcdefgh"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&r), sizeof r), QByteArray("\xEE\xEE\xEE\xEE\x05"
                                                                                   "abcde",
                                                                                   10));
    r.second.assign(QByteArray("xy"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&r.second), sizeof r.second), QByteArray("\x02xy\0\0\0", 6));
    r.first.assign(QByteArray());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&r), 4), QByteArray(4, '\0'));
    EXPECT_EQ(r.second.value(), "xy");

    const ShortString<4> fresh{};
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&fresh), sizeof fresh), QByteArray(5, '\0'));
}

TEST(ShortString, AssignsTextInTheAnsiCodePage)
{
    const struct
    {
        QString text;
        QByteArray stored;
        bool exact;
    } cases[] = {
        {u"caf\u00e9\u20ac"_qs, "caf\xe9\x80", true},
        {u"abcdefg"_qs, "abcde", true}, // cut, nothing replaced
        {u"ab\u0416"_qs, "ab?", false},
        {u"abcd\U0001F600"_qs, "abcd?", false}, // the pair becomes one byte and fits
        {u"abcde\U0001F600"_qs, "abcde", true}, // the pair falls beyond the cut
    };
    for (const auto &c : cases) {
        ShortString<5> s{};
        EXPECT_EQ(s.assign(c.text), c.exact) << c.text.toStdString();
        EXPECT_EQ(s.value(), c.stored) << c.text.toStdString();
    }
    ShortString<5> s{};
    s.assign(u"\u00e9t\u00e9"_qs);
    EXPECT_EQ(s.text(), u"\u00e9t\u00e9"_qs);
}

TEST(ShortString, FreeFunctionsWorkOnFieldsInsideABuffer)
{
    QByteArray buffer(12, '\xAA');
    auto *field = reinterpret_cast<uint8_t *>(buffer.data()) + 2;
    WriteShortString(field, 4, "hello");
    EXPECT_EQ(buffer, QByteArray("\xAA\xAA\x04hell\xAA\xAA\xAA\xAA\xAA\xAA", 12));
    EXPECT_EQ(ReadShortString(field, 4), "hell");
    EXPECT_EQ(ReadShortString(field, 2), "he"); // a smaller capacity clamps the stored 4
    WriteShortString(field, 4, "x");
    EXPECT_EQ(buffer, QByteArray("\xAA\xAA\x01x\0\0\0\xAA\xAA\xAA\xAA\xAA", 12));
}
