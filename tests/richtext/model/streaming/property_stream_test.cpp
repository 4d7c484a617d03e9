/*
 * Checks the encoding of single values in property streams: a type byte followed by a payload with
 * its low byte first. Encode and Decode wrap the writer and the reader, and the tests compare
 * exact bytes as well as the values read back. The later tests feed the reader cut, impossible or
 * too deeply nested input and expect EDVStreamError instead of a partial result.
 */
#include "richtext/model/streaming/property_stream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dv {
namespace {

// Takes ints so that bytes above 127, such as 0x80, can be listed without a cast; each is narrowed
// to char here.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

QByteArray Encode(const TDVStreamValue &value)
{
    TDVPropertyStreamWriter writer;
    writer.WriteValue(value);
    return writer.Data();
}

// Reads one value and also requires that no bytes are left over, so a reader that stops too early
// fails the calling test.
TDVStreamValue Decode(const QByteArray &bytes)
{
    TDVPropertyStreamReader reader(bytes);
    TDVStreamValue value = reader.ReadValue();
    EXPECT_TRUE(reader.AtEnd());
    return value;
}

TEST(PropertyStream, IntegersTakeTheSmallestType)
{
    // The types are signed, which sets the limits: -128 still fits one byte, but 128 needs type 3
    // with 80 00. In the same way 32768 moves up to type 4, and a value beyond 32 bits to type 19
    // with eight bytes.
    const struct
    {
        int64_t value;
        QByteArray bytes;
    } cases[] = {
        {0, Bytes({2, 0})},
        {-128, Bytes({2, 0x80})},
        {128, Bytes({3, 0x80, 0})},
        {-32768, Bytes({3, 0, 0x80})},
        {32768, Bytes({4, 0, 0x80, 0, 0})},
        {-2147483640, Bytes({4, 8, 0, 0, 0x80})},
        {0x100000000LL, Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0})},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Encode(TDVStreamValue::Integer(c.value)), c.bytes) << c.value;
        const TDVStreamValue back = Decode(c.bytes);
        EXPECT_TRUE(back.IsInteger());
        EXPECT_EQ(back.Int, c.value);
    }
}

TEST(PropertyStream, StringsIdentsSetsAndBinary)
{
    EXPECT_EQ(Encode(TDVStreamValue::String("Arial")), Bytes({6, 5, 'A', 'r', 'i', 'a', 'l'}));
    const QByteArray longText(300, 'x');
    // A length of 300 does not fit the single length byte of type 6, so type 12 is used with a
    // four-byte length: 300 is 0x12C, stored as 2C 01 00 00.
    EXPECT_EQ(Encode(TDVStreamValue::String(longText)), Bytes({12, 0x2C, 1, 0, 0}) + longText);
    // The count is in 16-bit units, not bytes: two units, 0416 and 0061, take four bytes.
    EXPECT_EQ(Encode(TDVStreamValue::WideString(QString::fromUtf8("\u0416a"))),
              Bytes({18, 2, 0, 0, 0, 0x16, 4, 'a', 0}));
    EXPECT_EQ(Encode(TDVStreamValue::Ident("clRed")), Bytes({7, 5, 'c', 'l', 'R', 'e', 'd'}));
    EXPECT_EQ(Encode(TDVStreamValue::Boolean(true)), Bytes({9}));
    EXPECT_EQ(Encode(TDVStreamValue::Boolean(false)), Bytes({8}));
    EXPECT_EQ(Encode(TDVStreamValue::Set({"fsBold", "fsItalic"})),
              Bytes({11, 6, 'f', 's', 'B', 'o', 'l', 'd', 8, 'f', 's', 'I', 't', 'a', 'l', 'i', 'c', 0}));
    // A set has no count; an empty name ends it, so an empty set is just its type and that zero.
    EXPECT_EQ(Encode(TDVStreamValue::Set({})), Bytes({11, 0}));
    EXPECT_EQ(Encode(TDVStreamValue::Binary("\x01\x02")), Bytes({10, 2, 0, 0, 0, 1, 2}));

    EXPECT_EQ(Decode(Bytes({18, 2, 0, 0, 0, 0x16, 4, 'a', 0})).Text(), QString::fromUtf8("\u0416a"));
    // Type 20 holds UTF-8 and counts bytes, so the length is 2 for a single character.
    EXPECT_EQ(Decode(Bytes({20, 2, 0, 0, 0, 0xD0, 0x96})).Text(), QString::fromUtf8("\u0416"));
    EXPECT_EQ(Decode(Bytes({6, 1, 0xE9})).Text(), QString::fromUtf8("\u00e9")); // the ANSI code page
    EXPECT_EQ(Decode(Bytes({11, 6, 'f', 's', 'B', 'o', 'l', 'd', 0})).SetMembers, QList<QByteArray>{"fsBold"});
    // An integer has no text form, so Text() must throw and not return an empty string.
    EXPECT_THROW(Decode(Bytes({2, 1})).Text(), EDVStreamError);
}

TEST(PropertyStream, FloatingPointTypes)
{
    // An extended is eight mantissa bytes, with the leading 1 stored, then sign and exponent with
    // a bias of 16383. So 1.0 ends in 3FFF, and -2.5, which is -1.25 * 2, has mantissa A0 and ends
    // in C000.
    EXPECT_EQ(DoubleToExtended(1.0), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    EXPECT_EQ(DoubleToExtended(-2.5), Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}));
    EXPECT_EQ(DoubleToExtended(0.0), QByteArray(10, '\0'));
    // -3e-310 is below the normal range of a double but normal as an extended, so it takes a path
    // of its own both ways and must still come back exactly.
    for (double v : {1.0, -2.5, 0.1, 1e300, -3e-310, 123456.789, 0.0})
        EXPECT_EQ(ExtendedToDouble(DoubleToExtended(v)), v) << v;
    EXPECT_TRUE(std::isinf(ExtendedToDouble(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}))));
    EXPECT_TRUE(std::isinf(ExtendedToDouble(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F})))); // beyond double

    EXPECT_EQ(Decode(Encode(TDVStreamValue::Extended(0.75))).Float, 0.75);
    EXPECT_EQ(Decode(Bytes({15, 0, 0, 0xC0, 0x3F})).Float, 1.5);             // single
    EXPECT_EQ(Decode(Bytes({17, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})).Float, 1.0); // date
    // Currency is kept as the stored integer, in ten-thousandths, and is not converted to Float.
    EXPECT_EQ(Decode(Bytes({16, 0x10, 0x27, 0, 0, 0, 0, 0, 0})).Int, 10000); // currency 1.0
}

TEST(PropertyStream, ListsCollectionsAndPropertyLists)
{
    // A collection of two items; the second carries an order number, as some writers put it.
    const QByteArray bytes = Bytes({14, 1, 4, 'S', 'i', 'z', 'e', 2, 12, 0, 2, 5, 1, 0, 0});
    // After the type 14, the first item is 1, the property Size with the 8-bit integer 12, and a
    // closing 0. The second is the order number 2 5 followed by an empty list 1 0, and the last 0
    // ends the collection.
    const TDVStreamValue value = Decode(bytes);
    ASSERT_EQ(value.Type, vaCollection);
    ASSERT_EQ(value.Items.size(), 2u);
    ASSERT_EQ(value.Items[0].Properties.size(), 1u);
    EXPECT_EQ(value.Items[0].Properties[0].Name, "Size");
    EXPECT_EQ(value.Items[0].Properties[0].Value.Int, 12);
    EXPECT_EQ(value.Items[1].Order, 5);
    EXPECT_TRUE(value.Items[1].Properties.empty());
    // Writing must give the same bytes, so the order number is kept where it was read and not
    // added to the first item.
    EXPECT_EQ(Encode(value), bytes);

    TDVStreamValue list;
    list.Type = vaList;
    list.List = {TDVStreamValue::Integer(1), TDVStreamValue::Ident("x")};
    EXPECT_EQ(Encode(list), Bytes({1, 2, 1, 7, 1, 'x', 0}));
    EXPECT_EQ(Decode(Encode(list)).List.size(), 2u);
}

TEST(PropertyStream, RefusesEveryTruncationOfAValidStream)
{
    TDVPropertyStreamWriter writer;
    TDVStreamValue collection;
    collection.Type = vaCollection;
    // The item has no order number, and its properties use differently shaped payloads, so the
    // cuts below fall inside lengths, contents and terminators alike.
    collection.Items.push_back({std::nullopt,
                                {{"Name", TDVStreamValue::String("Arial")},
                                 {"Wide", TDVStreamValue::WideString("ab")},
                                 {"Style", TDVStreamValue::Set({"fsBold"})},
                                 {"Big", TDVStreamValue::Integer(1 << 20)},
                                 {"F", TDVStreamValue::Extended(2.0)},
                                 {"Data", TDVStreamValue::Binary("xyz")}}});
    writer.WriteValue(collection);
    const QByteArray full = writer.Data();
    for (qsizetype n = 0; n < full.size(); ++n) {
        TDVPropertyStreamReader reader(QByteArrayView(full).first(n));
        EXPECT_THROW(reader.ReadValue(), EDVStreamError) << n;
    }
    // The uncut stream must be readable, which shows that the failures above come from the cutting
    // alone.
    TDVPropertyStreamReader reader(full);
    EXPECT_NO_THROW(reader.ReadValue());
}

TEST(PropertyStream, RefusesImpossibleLengthsTypesAndNesting)
{
    // The message is compared as well, to tell data that runs out from data that is malformed.
    const auto refuses = [](const QByteArray &bytes, const char *message) {
        TDVPropertyStreamReader reader(bytes);
        try {
            reader.ReadValue();
            ADD_FAILURE() << "accepted " << bytes.toHex().constData();
        } catch (const EDVStreamError &e) {
            EXPECT_STREQ(e.what(), message) << bytes.toHex().constData();
        }
    };
    refuses(Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), "Stream read error");    // 2 GB claimed
    refuses(Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}), "Invalid stream format");     // negative length
    refuses(Bytes({18, 0x00, 0x00, 0x00, 0x40, 'a', 0}), "Stream read error"); // count * 2 overflows 32 bits
    refuses(Bytes({10, 5, 0, 0, 0, 1, 2}), "Stream read error");
    refuses(Bytes({6, 3, 'a'}), "Stream read error");
    refuses(Bytes({21}), "Invalid stream format");
    refuses(Bytes({14, 2, 1, 0}), "Invalid stream format"); // an item must be a list after its order number
    // A collection item can begin with an integer or a list; type 6 is a string and fits neither.
    refuses(Bytes({14, 6, 0}), "Invalid stream format");

    QByteArray deep;
    // Opens MaxNesting + 1 lists, one too many, and the null bytes appended afterwards close every
    // one of them.
    for (int i = 0; i <= TDVPropertyStreamReader::MaxNesting; ++i)
        deep.append(char(vaList));
    deep.append(QByteArray(TDVPropertyStreamReader::MaxNesting + 1, char(vaNull)));
    refuses(deep, "Property stream is nested too deeply");
    // Without its first and last byte the stream has exactly MaxNesting lists, which is still
    // allowed.
    TDVPropertyStreamReader shallow(deep.mid(1, deep.size() - 2));
    EXPECT_NO_THROW(shallow.ReadValue());
}

TEST(PropertyStream, NamesLongerThan255BytesCannotBeWritten)
{
    TDVPropertyStreamWriter writer;
    // The length of a name is a single byte, so 256 cannot be stored. An empty name would be a
    // lone zero, which a reader takes for the end of the property list.
    EXPECT_THROW(writer.WriteProperties({{QByteArray(256, 'n'), TDVStreamValue::Integer(1)}}), EDVStreamError);
    EXPECT_THROW(writer.WriteProperties({{QByteArray(), TDVStreamValue::Integer(1)}}), EDVStreamError);
}

} // namespace
} // namespace dv
