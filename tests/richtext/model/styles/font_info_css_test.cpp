/*
 * Pins the exact CSS text a font style produces, down to spaces, order and line ends. Without a
 * base style WriteCSS describes the style in full; with one it writes what differs from the base,
 * plus a few declarations that a browser's own defaults make necessary. The CSS helper collects
 * the output in memory, and colour formatting is tested first because the declarations depend on
 * it.
 */
#include "richtext/model/styles/font_info.h"

#include "platform/sys_color.h"
#include "richtext/model/styles/html_color.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

class FontInfoCSSTest : public ::testing::Test
{
protected:
    // Fixes the values behind system colours such as clWindowText and clBtnFace; otherwise the
    // expected texts would depend on the desktop settings of the machine.
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }

    static QByteArray CSS(const TFontInfo &style, const TFontInfo *base, bool multiline, bool utf8 = false)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        style.WriteCSS(buffer, base, multiline, utf8);
        return buffer.data();
    }
};

TEST_F(FontInfoCSSTest, HtmlColours)
{
    EXPECT_EQ(FormatHTMLColor(bv::RGBColor(0x12, 0xAB, 0x0F)), "#12ab0f");
    EXPECT_EQ(FormatHTMLColor(bv::clWindowText), "#000000");
    EXPECT_EQ(FormatHTMLColor(bv::clBtnFace), "#d4d0c8"); // resolved, not its raw bytes
    EXPECT_EQ(FormatHTMLColor(bv::clNone), "");
    EXPECT_EQ(FormatHTMLColor(bv::clRed, true), "\"#ff0000\"");
    EXPECT_EQ(FormatCSSColor(bv::clNone), "transparent");
}

TEST_F(FontInfoCSSTest, ADefaultStyleWithoutBase)
{
    const TFontInfo style;
    EXPECT_EQ(CSS(style, nullptr, false), " font-size: 10pt; font-family: 'Arial'; font-style: normal; "
                                          "font-weight: normal; color: #000000; background-color: transparent; "
                                          "text-decoration: none;");
    // Besides ending each declaration with a line break, the multiline form drops the transparent
    // background when there is no base. The single-line form above keeps it.
    EXPECT_EQ(CSS(style, nullptr, true), " font-size: 10pt;\r\n font-family: 'Arial';\r\n font-style: normal;\r\n"
                                         " font-weight: normal;\r\n color: #000000;\r\n text-decoration: none;\r\n");
}

TEST_F(FontInfoCSSTest, EveryDeclarationOfAStyleWithoutBase)
{
    TFontInfo style;
    style.Size = 14;
    style.FontName = QString::fromUtf8("Caf\u00e9");
    // Underline, strikeout and overline come from two different sets but must share one
    // text-decoration, because a second declaration would override the first in CSS.
    style.Style = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    style.StyleEx = {dvfsOverline, dvfsAllCaps};
    style.Color = bv::clRed;
    style.BackColor = bv::clYellow;
    style.CharSpacing = -1;
    // The sign alone decides the alignment: 20 gives super and the -1 further down gives sub, with
    // no amount written.
    style.VShift = 20;
    EXPECT_EQ(CSS(style, nullptr, false, true),
              " font-size: 14pt; font-family: 'Caf\xc3\xa9'; font-style: italic; font-weight: bold; color: #ff0000;"
              " letter-spacing: -1px; text-transform: uppercase; background-color: #ffff00; vertical-align: super;"
              " text-decoration: underline line-through overline;");
    EXPECT_TRUE(CSS(style, nullptr, false, false).contains("font-family: 'Caf\xe9';"));

    style.FontName = "symbol";
    style.VShift = -1;
    const QByteArray css = CSS(style, nullptr, false);
    EXPECT_TRUE(css.contains(" font-family: 'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial';"));
    EXPECT_TRUE(css.contains(" vertical-align: sub;"));
}

TEST_F(FontInfoCSSTest, OnlyDifferencesFromTheBase)
{
    TFontInfo base;
    base.StyleEx.Include(dvfsAllCaps);
    base.VShift = 5;
    TFontInfo style;
    // Differs from the base's Arial in case only, so no font-family is expected.
    style.FontName = "ARIAL";
    style.Style.Include(fsBold);
    style.BackColor = base.BackColor;
    EXPECT_EQ(CSS(style, &base, false), " font-weight: bold; text-transform: none; vertical-align: ;");

    TFontInfo same;
    same.Assign(base);
    EXPECT_EQ(CSS(same, &base, true), "");
    // A link without underline overrides the browser's underline even when the base has none.
    same.Jump = true;
    EXPECT_EQ(CSS(same, &base, false), " text-decoration: none;");
    same.BackColor = bv::clAqua;
    // A zero spacing is normally left out, but here it has to be written as 0px to cancel the 3 of
    // the base.
    same.CharSpacing = 0;
    base.BackColor = bv::clRed;
    base.CharSpacing = 3;
    EXPECT_EQ(CSS(same, &base, false), " letter-spacing: 0px; background-color: #00ffff; text-decoration: none;");
    same.BackColor = bv::clNone;
    EXPECT_TRUE(CSS(same, &base, true).contains(" background-color: transparent;\r\n"));
}

} // namespace
} // namespace dv
