/*
 * Checks how item text becomes HTML, from 8-bit text and from UTF-16 written as entities or as
 * UTF-8. The last argument marks text that is HTML already, whose tags must survive.
 */
#include "richtext/model/writers/html_text.h"

#include "writer_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

TEST(HTMLText, EightBitText)
{
    // In a run of blanks only the last stays plain.
    EXPECT_EQ(HTMLEscapeText("a   b", false), "a&nbsp;&nbsp; b");
    EXPECT_EQ(HTMLEscapeText("<script>x&y</script>", false), "&lt;script&gt;x&amp;y&lt;/script&gt;");
    EXPECT_EQ(HTMLEscapeText("&lt;b>  ", true), "&lt;b>  ");
    EXPECT_EQ(HTMLEscapeText("caf\xE9 ", false), "caf\xE9 ");
}

TEST(HTMLText, UnicodeAsEntities)
{
    EXPECT_EQ(HTMLUnicodeEntities(Utf16(QStringLiteral(u"caf\u00E9")), false), "caf&#233;");
    // Blanks: first and last are no-break spaces, runs alternate.
    EXPECT_EQ(HTMLUnicodeEntities(Utf16(QStringLiteral(" a    b ")), false), "&nbsp;a &nbsp; &nbsp;b&nbsp;");
    EXPECT_EQ(HTMLUnicodeEntities(Utf16(QStringLiteral(u"<i>\u00A0\u4E2D\"")), false), "&lt;i&gt;&nbsp;&#20013;\"");
    EXPECT_EQ(HTMLUnicodeEntities(Utf16(QStringLiteral(u"<i> \u00A0\u4E2D")), true), "<i> &nbsp;&#20013;");
}

TEST(HTMLText, UnicodeAsUTF8)
{
    EXPECT_EQ(HTMLUnicodeUTF8(Utf16(QStringLiteral(u"\u00E9")), false), "\xC3\xA9");
    // The surrogate pair of U+1F600 becomes one sequence of four bytes.
    EXPECT_EQ(HTMLUnicodeUTF8(Utf16(QStringLiteral(u"a  <&>\u00A0\U0001F600")), false),
              "a &nbsp;&lt;&amp;&gt;&nbsp;\xF0\x9F\x98\x80");
    // In ready HTML the no-break space stays a character, bytes C2 A0, though the entity form
    // above still writes it as an entity.
    EXPECT_EQ(HTMLUnicodeUTF8(Utf16(QStringLiteral(u"<b>\u00A0</b>")), true), "<b>\xC2\xA0</b>");
}

} // namespace
} // namespace dv::testing
