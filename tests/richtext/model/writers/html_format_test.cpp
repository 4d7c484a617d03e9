/*
 * Checks the helpers that turn single values into HTML: attribute values, font sizes, charset
 * names, URL escapes, Symbol characters and the tags or CSS for a font. The first tests run tables
 * of input and expected text through free functions and need no document. The font tests share a
 * fixture with a surrounding font, Base, and a font to be written, Font; opening and closing tags
 * are checked in pairs, since the closing call must undo exactly what the opening one wrote.
 */
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/list_marker_font.h"
#include "richtext/model/writers/html_font_tags.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_symbol.h"

#include "platform/sys_color.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

TEST(HTMLFormat, AttributeValuesAreQuotedOnlyInXHTMLOfTheCSSDialect)
{
    // Quotes are added only when the XHTML option and the CSS dialect come together. A value
    // already enclosed in quotes is left alone, but a lone quote character is not a pair and gets
    // wrapped. The form without a value repeats the name as its value and wraps it without that
    // test, so "q" ends up in doubled quotes.
    const struct
    {
        QByteArray Text;
        uint16_t Options;
        bool CSS;
        QByteArray Value;
        QByteArray WithoutValue;
    } cases[] = {
        {"dvts1", 0, true, "dvts1", "dvts1"},
        {"dvts1", dvsoXHTML, false, "dvts1", "dvts1"},
        {"dvts1", dvsoXHTML, true, "\"dvts1\"", "dvts1=\"dvts1\""},
        {"\"q\"", dvsoXHTML, true, "\"q\"", "\"q\"=\"\"q\"\""},
        {"\"", dvsoXHTML, true, "\"\"\"", "\"=\"\"\""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatHTMLAttrValue(c.Text, c.Options, c.CSS), c.Value) << c.Text.constData();
        EXPECT_EQ(HTMLAttributeWithoutValue(c.Text, c.Options, c.CSS), c.WithoutValue) << c.Text.constData();
    }
    EXPECT_EQ(HTMLQuotedAttributeText("a\"b\"c"), "a&quot;b&quot;c");
}

TEST(HTMLFormat, FontSizesCharsetsAndURLEscapes)
{
    // The pairs sit on both sides of each step: 8 points is still size 1 and 9 is size 2, 18 is 5
    // and 19 is 6, and from 25 upwards the size stays 7.
    const std::pair<int, int> sizes[] = {{1, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {12, 3}, {13, 4},
                                         {14, 4}, {15, 5}, {18, 5}, {19, 6}, {24, 6}, {25, 7}, {72, 7}};
    for (const auto &[points, size] : sizes)
        EXPECT_EQ(HTMLFontSize(points), size) << points;
    EXPECT_EQ(HTMLCharsetName(204), "Windows-1251");
    EXPECT_EQ(HTMLCharsetName(128), "shift_jis");
    EXPECT_EQ(HTMLCharsetName(255), "ascii");
    EXPECT_EQ(HTMLCharsetName(0), "");
    EXPECT_EQ(HTMLCharsetName(1), "");
    // A percent sign without two hexadecimal digits after it is kept and reading goes on with the
    // next character. In "%%41" the first sign therefore stays and the rest becomes "A".
    const std::pair<QByteArray, QByteArray> urls[] = {{"a%20b", "a b"}, {"%2f%2F", "//"},   {"100%", "100%"},
                                                      {"%4", "%4"},     {"%zz%41", "%zzA"}, {"%%41", "%A"}};
    for (const auto &[text, decoded] : urls)
        EXPECT_EQ(DecodeURLEscapes(text), decoded) << text.constData();
}

TEST(HTMLFormat, SymbolFontCharacters)
{
    // Each byte is mapped on its own: to an entity, to a plain character, to "?" or to nothing at
    // all, as for 7F, 90 and A0. Characters special to HTML are still escaped.
    const struct
    {
        QByteArray Text;
        QByteArray Html;
    } cases[] = {
        {"a", "&alpha;"}, {"\xE2", "&reg;"},    {"\xD2", "&reg;"}, {"J", "&#977;"},          {"!", "!"},
        {"'", "?"},       {"\x7F\x90\xA0", ""}, {"\x1F\xFF", ""},  {"<&>", "&lt;&amp;&gt;"}, {"\xE8\xFD", "\\}"},
        {"\xB0", "\xB0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HTMLSymbolFontText(c.Text, false, false), c.Html) << c.Text.toHex().constData();
    // UTF-16 units of the private area stand for the same codes; the degree sign in UTF-8.
    const char16_t units[] = {0xF061, 0x0062, 0xF0B0};
    // The length is given because the unit 0x0062 contains a zero byte, at which a plain C string
    // would end.
    const QByteArray utf16(reinterpret_cast<const char *>(units), sizeof units);
    EXPECT_EQ(HTMLSymbolFontText(utf16, true, true), "&alpha;&beta;\xC2\xB0");
}

class HTMLFontTagsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected strings contain literal colours, so system colours must not depend on the
        // machine running the test.
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        Base.Size = 12;
    }
    // The fixture is built anew for each test, so a test may change both fonts freely.
    TFontInfo Base;
    TFontInfo Font;
};

TEST_F(HTMLFontTagsTest, RelativeTagsSayOnlyWhatDiffers)
{
    EXPECT_EQ(HTMLOpenFontTags(Base, Base, THTMLFontTags::Relative, 0), "");
    EXPECT_EQ(HTMLCloseFontTags(Base, Base, THTMLFontTags::Relative), "");
    Font.Size = 10;
    EXPECT_EQ(HTMLOpenFontTags(Font, Base, THTMLFontTags::Relative, 0), "<font size=2>");
    EXPECT_EQ(HTMLCloseFontTags(Font, Base, THTMLFontTags::Relative), "</font>");
    // Font names compare without case; styles the base has and the font lacks are closed and reopened.
    Font.Size = 12;
    // Only the case of the name differs, so no font tag is written. The base's underline and bold
    // are closed before italic, strikeout and sup open, and the closing tags run through the same
    // steps backwards.
    Font.FontName = QStringLiteral("ARIAL");
    Base.Style = TFontStyles{fsBold, fsUnderline};
    Font.Style = TFontStyles{fsItalic, fsStrikeOut};
    Font.VShift = 20;
    EXPECT_EQ(HTMLOpenFontTags(Font, Base, THTMLFontTags::Relative, 0), "</u></b><i><s><sup>");
    EXPECT_EQ(HTMLCloseFontTags(Font, Base, THTMLFontTags::Relative), "</sup></s></i><b><u>");
    Font.FontName = QStringLiteral("Courier \"New\"");
    Font.Color = bv::clRed;
    // The size equals the base's and is left out; quotes in the font name are escaped to keep the
    // attribute whole.
    EXPECT_TRUE(HTMLOpenFontTags(Font, Base, THTMLFontTags::Relative, 0)
                    .startsWith("<font color=\"#ff0000\" face=\"Courier &quot;New&quot;\"></u></b>"));
}

TEST_F(HTMLFontTagsTest, AbsoluteTagsSayEverything)
{
    // Comparing Base with itself gives nothing in relative mode, so every tag here comes from the
    // absolute mode.
    Base.Style = TFontStyles{fsBold, fsStrikeOut};
    Base.VShift = -5;
    EXPECT_EQ(HTMLOpenFontTags(Base, Base, THTMLFontTags::Absolute, 0),
              "<font size=3 color=\"#000000\" face=\"Arial\"><b><s><sub>");
    EXPECT_EQ(HTMLCloseFontTags(Base, Base, THTMLFontTags::Absolute), "</sub></s></b></font>");
    Base.FontName = QString::fromUtf8("Caf\xC3\xA9");
    EXPECT_TRUE(HTMLOpenFontTags(Base, Base, THTMLFontTags::Absolute, dvsoUTF8).contains("face=\"Caf\xC3\xA9\""));
}

TEST_F(HTMLFontTagsTest, MarkerFontsAgainstTheirTextStyle)
{
    TDVMarkerFont marker;
    marker.SetSize(12);
    marker.Name = QStringLiteral("Wingdings");
    marker.Style = bv::platform::fsBold;
    // The face differs from Arial but is written only when the flag is true; the size matches and
    // is left out.
    EXPECT_EQ(HTMLOpenMarkerFontTags(marker, Base, false, 0), "<b>");
    EXPECT_EQ(HTMLCloseMarkerFontTags(marker, Base, false), "</b>");
    EXPECT_EQ(HTMLOpenMarkerFontTags(marker, Base, true, 0), "<font face=\"Wingdings\"><b>");
    EXPECT_EQ(HTMLCloseMarkerFontTags(marker, Base, true), "</b></font>");
    marker.Style = bv::platform::fsItalic | bv::platform::fsUnderline | bv::platform::fsStrikeOut;
    marker.Color = bv::clBlue;
    // In CSS, Wingdings is replaced by a list of Unicode fonts, while Tahoma below keeps its own
    // name. With the first flag false no family is written.
    EXPECT_EQ(HTMLMarkerFontCSS(marker, true, false),
              "font-style: italic; font-size: 12pt; font-family: 'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial'; "
              "text-decoration: underline line-through; color: #0000ff;");
    marker.Name = QStringLiteral("Tahoma");
    marker.Style = 0;
    EXPECT_EQ(HTMLMarkerFontCSS(marker, true, false), "font-size: 12pt; font-family: 'Tahoma'; color: #0000ff;");
    EXPECT_EQ(HTMLMarkerFontCSS(marker, false, false), "font-size: 12pt; color: #0000ff;");
}

} // namespace
} // namespace dv::testing
