/*
 * Saves font styles to an in-memory ini file and reads them back. Key names are built from a
 * pattern in which %s stands for the property's own name, so many styles can share a section.
 * Writing leaves out most defaults, and reading fills absent keys with defaults, so the two sides
 * must agree on them.
 */
#include "richtext/model/styles/font_info.h"

#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(FontInfoIni, ADefaultStyleWritesOnlyNameFaceAndJump)
{
    TDVMemIniFile ini;
    TFontInfo().WriteToIni(ini, "Styles", "%s");
    // These three keys are written whatever their values; the others appear only when they differ
    // from the default.
    EXPECT_EQ(ini.Keys("Styles"), (QStringList{"StyleName", "Name", "Jump"}));
    EXPECT_EQ(ini.ReadString("Styles", "Jump", ""), "No");
}

TEST(FontInfoIni, AnEmptySectionGivesDefaultsAndTheCallersJump)
{
    TDVMemIniFile ini;
    TFontInfo style;
    style.Size = 30;
    style.Style.Include(fsBold);
    style.NextStyleNo = 4;
    style.ModifiedProperties.Include(dvfiSize);
    style.StyleTemplateId = 3;
    // The last two arguments are the cursor and the Jump state to use when the section has no such
    // keys. Reading also resets what was set before: Size goes from 30 to 10, bold is cleared and
    // NextStyleNo returns to -1.
    style.ReadFromIni(ini, "Empty", "%s", 102, true);
    EXPECT_TRUE(style.Jump);
    EXPECT_EQ(style.JumpCursor, 102);
    TFontInfo expected;
    expected.Jump = true;
    expected.JumpCursor = 102;
    expected.ModifiedProperties.Include(dvfiSize); // left as it was, as is StyleTemplateId
    expected.StyleTemplateId = 3;
    EXPECT_TRUE(style.EqualsStyle(expected, false, false));
    EXPECT_EQ(style.StyleName, "Font Style");
}

TEST(FontInfoIni, EveryPropertyRoundTripsUnderAPattern)
{
    TFontInfo style;
    style.StyleName = "Link";
    style.BaseStyleNo = 2;
    style.Standard = false;
    style.FontName = "Tahoma";
    style.Jump = true;
    style.JumpCursor = -21;
    style.Size = 8;
    style.Color = bv::clRed;
    style.BackColor = bv::clBtnFace;
    style.HoverBackColor = bv::clYellow;
    style.HoverColor = bv::clBlue;
    style.Charset = 204;
    style.CharScale = 90;
    style.CharSpacing = -2;
    style.BiDiMode = dvbdRightToLeft;
    style.Style = {fsBold, fsUnderline, fsStrikeOut, fsItalic};
    style.StyleEx = {dvfsOverline, dvfsAllCaps};
    style.Protection = {dvprModifyProtect, dvprStickToBottom};
    style.Options = {dvteoRTFCode, dvteoHTMLCode};
    style.VShift = -40;
    style.NextStyleNo = 6;
    style.Unicode = true;

    TDVMemIniFile ini;
    style.WriteToIni(ini, "S", "Style1%s");
    // The members of Style, StyleEx and Options get one key each, while Protection is stored as a
    // single number. The prefix Style1 comes from the pattern.
    EXPECT_EQ(ini.Keys("S"),
              (QStringList{"Style1StyleName",      "Style1BaseStyleNo", "Style1Standard",   "Style1Name",
                           "Style1Jump",           "Style1Size",        "Style1Color",      "Style1BackColor",
                           "Style1HoverBackColor", "Style1HoverColor",  "Style1JumpCursor", "Style1Charset",
                           "Style1CharScale",      "Style1CharSpacing", "Style1BiDiMode",   "Style1Bold",
                           "Style1Underline",      "Style1StrikeOut",   "Style1Italic",     "Style1Overline",
                           "Style1Caps",           "Style1Protection",  "Style1RTFCode",    "Style1HTMLCode",
                           "Style1VShift",         "Style1NextStyleNo", "Style1Unicode"}));
    EXPECT_EQ(ini.ReadString("S", "Style1Standard", ""), "0");
    // Colours are stored as signed 32-bit decimals: clBtnFace is 0x8000000F, which is -2147483648
    // + 15.
    EXPECT_EQ(ini.ReadString("S", "Style1BackColor", ""), "-2147483633");

    TFontInfo read;
    // The fallbacks 101 and false differ from the stored -21 and true, so a missed key would show
    // up in the comparisons.
    read.ReadFromIni(ini, "S", "Style1%s", 101, false);
    EXPECT_TRUE(read.EqualsStyle(style, false, false));
    EXPECT_TRUE(read.EqualsStyleExcept(style, {}));
    EXPECT_EQ(read.StyleName, "Link");
    EXPECT_FALSE(read.Standard);
}

TEST(FontInfoIni, SingleSymbolsAddProtectionAndProtectionIsMasked)
{
    TDVMemIniFile ini;
    ini.WriteString("S", "SingleSymbols", "yes");
    // A leading $ marks a hexadecimal number. It supplies the two stick options here, its bits
    // that name no option are dropped, and SingleSymbols adds dvprStyleProtect and
    // dvprDoNotAutoSwitch.
    ini.WriteString("S", "Protection", "$FF01");
    ini.WriteString("S", "Jump", "maybe");
    TFontInfo style;
    style.ReadFromIni(ini, "S", "%s", 102, true);
    EXPECT_EQ(style.Protection,
              (TDVProtectOptions{dvprStyleProtect, dvprDoNotAutoSwitch, dvprStickToTop, dvprStickToBottom}));
    EXPECT_FALSE(style.Jump); // a key that is there but not "Yes"
    // Since the style is no link, the cursor is the default 101 and not the caller's 102.
    EXPECT_EQ(style.JumpCursor, 101);
}

} // namespace
} // namespace dv
