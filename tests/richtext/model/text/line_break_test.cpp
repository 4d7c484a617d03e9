#include "richtext/model/text/line_break.h"

#include <QString>
#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(UnicodeLineBreakClass, FollowsTheClassTable)
{
    const std::pair<char16_t, TDVLineBreakClass> cases[] = {
        {0x0000, lbCM}, {0x0008, lbCM}, {0x0009, lbBA}, {0x000A, lbAL}, {0x000D, lbAL}, {0x0020, lbAL}, {0x0021, lbEX},
        {0x0022, lbQU}, {0x0028, lbOP}, {0x0029, lbCL}, {0x002C, lbIS}, {0x002D, lbHY}, {0x002F, lbSY}, {0x0030, lbNU},
        {0x0039, lbNU}, {0x0041, lbAL}, {0x00A0, lbGL}, {0x00AD, lbBA}, {0x00B4, lbBB}, {0x0E01, lbAL}, {0x2014, lbB2},
        {0x200B, lbZW}, {0x200C, lbCM}, {0x2024, lbIN}, {0x2060, lbGL}, {0x3001, lbCL}, {0x3041, lbNS}, {0x3042, lbID},
        {0x4E00, lbID}, {0x9FA5, lbID}, {0x9FA6, lbAL}, {0xAC00, lbID}, {0xD800, lbAL}, {0xE000, lbAL}, {0xFEFF, lbGL},
        {0xFFE6, lbPR}, {0xFFFB, lbCM}, {0xFFFD, lbAL}, {0xFFFF, lbAL},
    };
    for (const auto &[unit, expected] : cases)
        EXPECT_EQ(UnicodeLineBreakClass(unit), expected) << std::hex << int(unit);
}

int Break(const QString &text, int index, bool atEnd = false)
{
    return FindUnicodeBreak(reinterpret_cast<const char16_t *>(text.utf16()), index, atEnd);
}

TEST(FindUnicodeBreak, SearchesBackForABreakOpportunity)
{
    struct Case
    {
        const char16_t *text;
        int index;
        bool atEnd;
        int expected;
    } cases[] = {
        {u"abc def", 5, false, 3},   // the line keeps "abc "
        {u"abc def", 4, false, 3},   // the space before the first word that does not fit stays too
        {u"abc   def", 7, false, 5}, // all spaces before the break stay, up to but not including index
        {u"(abc", 2, false, -1},     // OP forbids a break after it; AL-AL needs a space
        {u"abcdef", 4, false, -1},
        {u"abc-def", 5, false, 3},             // after a hyphen
        {u"abc def ", 7, true, 3},             // a space at the end counts as the character before it
        {u"a ", 1, true, -1},                  // ... and index 0 leaves no break
        {u"\u4E00\u4E01\u4E02", 2, false, 1},  // between ideographs
        {u"\u4E00\u200B\u4E01", 2, false, 1},  // after a zero width space
        {u"\u4E00\u200B\u4E01", 1, false, -1}, // never before it
        {u"abc)def", 5, false, 3},             // after a closing parenthesis
        {u"1,5", 2, false, -1},                // no break inside a number
        {u"ab) def", 5, false, 3},
        {u"1,5 mm", 4, false, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Break(QString::fromUtf16(c.text), c.index, c.atEnd), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " " << c.index;
}

} // namespace
} // namespace dv
