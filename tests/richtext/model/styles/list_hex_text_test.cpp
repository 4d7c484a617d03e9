/*
 * Checks the conversion of bytes and UTF-16 text to hexadecimal digits and back. Writing gives
 * upper case, reading takes either case, and bad input gives a shorter or empty result instead of
 * an error.
 */
#include "richtext/model/styles/list_hex_text.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(HexText, BytesRoundTripInUpperCase)
{
    // The explicit length is needed because the first byte is zero and would otherwise end the
    // string.
    const QByteArray bytes("\x00\x0a\xb7\xff", 4);
    EXPECT_EQ(StringToHex(bytes), QByteArray("000AB7FF"));
    EXPECT_EQ(HexToString("000AB7FF"), bytes);
    EXPECT_EQ(HexToString("0a1B"), QByteArray("\x0a\x1b"));
    EXPECT_EQ(StringToHex({}), QByteArray());
}

TEST(HexText, BadByteTextIsCutShort)
{
    EXPECT_EQ(HexToString("0A1"), QByteArray());       // odd length
    EXPECT_EQ(HexToString("0G12"), QByteArray());      // the first pair is no number
    EXPECT_EQ(HexToString("410G42"), QByteArray("A")); // decoding stops at the bad pair
}

TEST(HexText, WideTextUsesFourDigitsPerUnit)
{
    const QString text = QStringLiteral("AB\u2022");
    EXPECT_EQ(WideStringToHex(text), QByteArray("004100422022"));
    EXPECT_EQ(HexToWideString("004100422022"), text);
    EXPECT_EQ(HexToWideString("0041004"), QString()); // seven digits
    EXPECT_EQ(HexToWideString("0041zz420042"), QStringLiteral("A"));
    // Two units forming a surrogate pair decode to one character.
    EXPECT_EQ(HexToWideString("d83dde00"), QString::fromUtf16(u"\U0001F600"));
}

} // namespace
} // namespace dv
