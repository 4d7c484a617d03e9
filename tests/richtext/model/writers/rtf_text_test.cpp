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
    // A CJK character with its two-byte GBK form for readers without Unicode.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u4E2D'}), 936, false, true), "\\uc2\\u20013 \\'d6\\'d0\\uc1 ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\u4E2D'}), 936, false, false), "\\u20013 ");
    // One-byte forms need no \uc change; units above 0x7FFF are negative.
    EXPECT_EQ(RTFUnicodeText(Units({u'\u00E9'}), 1252, false, true), "\\u233 \\'e9");
    EXPECT_EQ(RTFUnicodeText(Units({u'\uFF01'}), 1252, false, false), "\\u-255 ");
    // ASCII is escaped text; the typographic characters are keywords unless the text is RTF code.
    EXPECT_EQ(RTFUnicodeText(Units({u'{', u'a', u'\\'}), 1252, false, false), "\\{a\\\\");
    EXPECT_EQ(RTFUnicodeText(Units({u'{', u'\u2014'}), 1252, true, false), "{\\u8212 ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\u2013', u'\u2014', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u00A0',
                                    u'\u00AD', u'\u0095'}),
                             1252, false, true),
              "\\endash \\emdash \\lquote \\rquote \\ldblquote \\rdblquote \\~\\-\\bullet ");
    EXPECT_EQ(RTFUnicodeText(Units({u'\0', u'\n'}), 1252, false, true), "\\u0 \\'0a");
}

} // namespace
} // namespace dv
