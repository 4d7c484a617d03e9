#include "richtext/model/writers/rtf_text.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(RTFText, EscapesBracesBackslashesAndBytesOutsideAscii)
{
    struct Case
    {
        QByteArray Text;
        bool RTFCode;
        bool Special;
        QByteArray Expected;
    };
    const Case cases[] = {
        {"a{b}\\c", false, true, "a\\{b\\}\\\\c"},
        {"a{b}\\c", true, true, "a{b}\\c"},
        {"caf\xE9", false, true, "caf\\'e9"},
        {"tab\there\r\n", false, true, "tab\\'09here\\'0d\\'0a"},
        {"\x95 x\xA0y", false, true, "\\bullet  x\\~y"},
        {"\x95\xA0", false, false, "\\'95\\'a0"},
        {"{\\par}", false, false, "\\{\\\\par\\}"},
        {"\x7F", false, false, "\x7F"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFEscapeText(c.Text, c.RTFCode, c.Special), c.Expected) << c.Text.toStdString();
}

TEST(RTFText, FieldStringsStyleNamesAndBookmarks)
{
    EXPECT_EQ(RTFEscapeFieldString("C:\\a{b"), "C:\\\\\\\\a\\{b");
    EXPECT_EQ(RTFEscapeFieldString("http://x/\xE9"), "http://x/\\'e9");
    EXPECT_EQ(RTFEscapeStyleName("A\\b{c}\xE9"), "A_b_c_\\'e9");
    EXPECT_EQ(RTFBookmarkName("my mark-1\xE9}"), "my_mark_1__");
}

// In a double-byte code page only a character of one byte is a backslash or a brace: the second byte of a
// Shift-JIS character stays, and both bytes are hex escapes.
TEST(RTFText, StyleNamesKeepDoubleByteCharacters)
{
    const struct
    {
        const char *Name;
        QByteArray Text;
        int CodePage;
        QByteArray Expected;
    } cases[] = {
        // "表" 0x95 0x5C, "能" 0x94 0x5C, "倍" 0x94 0x7B, "党" 0x93 0x7D.
        {"second bytes 0x5C, 0x7B, 0x7D", "\x95\x5C\x94\x5C\x94\x7B\x93\x7D", 932,
         "\\'95\\'5c\\'94\\'5c\\'94\\'7b\\'93\\'7d"},
        {"single-byte specials around them", "{\x95\x5C}\\", 932, "_\\'95\\'5c__"},
        {"a lead byte at the end", "a\x95", 932, "a\\'95"},
        // In a one-byte code page every such byte is a character of its own.
        {"Windows-1252", "\x95\x5C\x7B", 1252, "\\'95__"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RTFEscapeStyleName(c.Text, c.CodePage), c.Expected) << c.Name;
}

QByteArray Units(std::initializer_list<char16_t> units)
{
    QByteArray out;
    for (const char16_t unit : units) {
        out.append(static_cast<char>(unit & 0xFF));
        out.append(static_cast<char>(unit >> 8));
    }
    return out;
}

TEST(RTFText, UnicodeText)
{
    // A CJK character with its two-byte GBK form for readers without Unicode; the \uc in force comes back.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u4E2D'}), 936, false, true, 1), "\\uc2\\u20013 \\'d6\\'d0\\uc1 ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\u4E2D'}), 936, false, false, 0), "\\u20013 ");
    // Without duplicates under \uc1 (the list table) the character announces that nothing follows it.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u2022'}), 1252, false, false, 1), "\\uc0\\u8226 \\uc1 ");
    // One-byte forms need no \uc change; units above 0x7FFF are negative.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u00E9'}), 1252, false, true, 1), "\\u233 \\'e9");
    EXPECT_EQ(RTFUnicodeText(Units({u'\uFF01'}), 1252, false, false, 0), "\\u-255 ");
    // A Shift-JIS form whose second byte is a backslash stays two hex escapes.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u8868', u'\u8868'}), 932, false, true, 1),
              "\\uc2\\u-30616 \\'95\\'5c\\u-30616 \\'95\\'5c\\uc1 ");
    // A surrogate pair is one character: its form follows the second unit.
    EXPECT_EQ(RTFUnicodeText(Units({0xD83D, 0xDE00}), 1252, false, true, 1), "\\uc0\\u-10179 \\uc1\\u-8704 \\'3f");
    // ASCII is escaped text; the typographic characters are keywords unless the text is RTF code.
    EXPECT_EQ(RTFUnicodeText(Units({u'{', u'a', u'\\'}), 1252, false, false, 0), "\\{a\\\\");
    EXPECT_EQ(RTFUnicodeText(Units({u'{', u'\u2014'}), 1252, true, false, 0), "{\\u8212 ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\u2013', u'\u2014', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u00A0',
                                    u'\u00AD', u'\u0095'}),
                             1252, false, true, 1),
              "\\endash \\emdash \\lquote \\rquote \\ldblquote \\rdblquote \\~\\-\\bullet ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\0', u'\n'}), 1252, false, true, 1), "\\u0 \\'0a");
}

// Shift-JIS characters whose bytes other readers misread when escaped one by one: second bytes 0x5C (a
// backslash), 0x7B and 0x7D (braces), 0x95 (the bullet byte) and 0xA0 (the non-breaking space byte), and 0x95
// as a first byte.
const QByteArray ShiftJISText = "\x95\x5c\x94\x5c\x83\x5c\x97\x5c\x90\x5c" // 表 能 ソ 予 申
                                "\x94\x7b\x93\x7d\x8a\x95\x98\xa0\x95\xb6" // 倍 党 兜 丐 文
                                "a\\";

TEST(RTFText, DoubleByteCharactersKeepTheirSecondByte)
{
    // The Windows page and the Mac Japanese page alike.
    for (const int codePage : {932, 10001}) {
        EXPECT_EQ(
            RTFEscapeText(ShiftJISText, false, true, codePage),
            "\\'95\\'5c\\'94\\'5c\\'83\\'5c\\'97\\'5c\\'90\\'5c\\'94\\'7b\\'93\\'7d\\'8a\\'95\\'98\\'a0\\'95\\'b6a\\\\")
            << codePage;
        // A lead byte at the end of the text has no second byte; it is no bullet either.
        EXPECT_EQ(RTFEscapeText("a\x95", false, true, codePage), "a\\'95") << codePage;
    }
    // In a single-byte code page the same bytes are characters of their own.
    EXPECT_EQ(RTFEscapeText("\x95\x5c", false, true, 1252), "\\bullet \\\\");
}

TEST(RTFText, CodePageTextIsUnicodeWithItsBytesAfter)
{
    struct Case
    {
        QByteArray Text;
        int CodePage;
        int UCValue;
        QByteArray Expected;
    };
    const Case cases[] = {
        // 表 and 倍: \uN, then both bytes for readers without Unicode.
        {"\x95\x5c\x94\x7b{", 932, 0, "\\uc2\\u-30616 \\'95\\'5c\\u20493 \\'94\\'7b\\{\\uc0 "},
        {"\x95\x5c", 932, 2, "\\u-30616 \\'95\\'5c"},
        // Cyrillic, Mac Roman and GB2312 text.
        {"\xC0"
         "b",
         1251, 0, "\\uc1\\u1040 \\'c0b\\uc0 "},
        {"\x8E", 10000, 1, "\\u233 \\'8e"},
        {"\xD6\xD0", 936, 1, "\\uc2\\u20013 \\'d6\\'d0\\uc1 "},
        {"plain", 1251, 0, "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFCodePageText(c.Text, c.CodePage, false, c.UCValue), c.Expected) << c.Text.toStdString();
}

} // namespace
} // namespace dv
