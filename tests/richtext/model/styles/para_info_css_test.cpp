/*
 * Pins the CSS text that a paragraph style writes, on its own and against a base style. The helper
 * Css captures the output in a byte array, and the tests compare it whole or search it for one
 * declaration. Without a base, alignment, first line indent, padding and margins are spelled out;
 * with a base, what differs is written, along with options that are set. Padding is taken off the
 * margins, so a change in a border or background can alter the margins although the indents are
 * equal. The fixture fixes the system colours before each test.
 */
#include "richtext/model/styles/para_info.h"

#include "platform/sys_color.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

// The defaults give the plain form: one line, left alignment declared, and the indents written
// here.
QByteArray Css(const TCustomDVParaInfo &style, const TCustomDVParaInfo *base, bool multiline = false,
               bool omitLeftAlignment = false, bool indentsElsewhere = false)
{
    QByteArray bytes;
    // The buffer writes straight into the array, so the result is complete without closing the
    // buffer first.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    style.WriteCSS(buffer, base, multiline, omitLeftAlignment, indentsElsewhere);
    return bytes;
}

class ParaCss : public ::testing::Test
{
protected:
    // Nothing sets the source back afterwards, so it stays in force for tests that run later in
    // the same process.
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

TEST_F(ParaCss, AStyleWithoutBaseDeclaresEverything)
{
    TParaInfo style;
    EXPECT_EQ(Css(style, nullptr),
              QByteArray(" text-align: left; text-indent: 0px; padding: 0px 0px 0px 0px; margin: 0px 0px 0px 0px;"));
    // With multiline each declaration ends in CR LF but keeps its leading space. The last flag
    // drops the alignment, because it is left.
    EXPECT_EQ(Css(style, nullptr, true, true),
              QByteArray(" text-indent: 0px;\r\n padding: 0px 0px 0px 0px;\r\n margin: 0px 0px 0px 0px;\r\n"));

    style.Alignment = dvaJustify;
    style.FirstIndent = 12;
    style.LeftIndent = 30;
    style.RightIndent = 5;
    style.SpaceBefore = 4;
    style.SpaceAfter = 6;
    style.Options = TDVParaOptions{dvpaoNoWrap, dvpaoKeepLinesTogether, dvpaoKeepWithNext};
    // CSS has no triple border, so double is expected in its place.
    style.Border.Style = dvbTriple;
    style.Border.Width = 2;
    style.Border.InternalWidth = 3;
    style.Border.Color = bv::clRed;
    // The left and bottom sides are hidden. Their "none" has to come after the declarations for
    // all four sides, which would otherwise switch them on again.
    style.Border.VisibleBorders.SetValues(false, true, true, false);
    style.Border.BorderOffsets.SetAll(2);
    style.Background.Color = bv::RGBColor(0x12, 0x34, 0x56);
    // The border asks for 2 on each side and the background for 5 at the top. The larger one wins,
    // not the sum, so the top padding is 5. The margins are the spacing less the padding: top 4 -
    // 5 = -1, right 5 - 2 = 3, bottom 6 - 2 = 4, left 30 - 2 = 28.
    style.Background.BorderOffsets.Top = 5;
    EXPECT_EQ(Css(style, nullptr), QByteArray(" text-align: justify; text-indent: 12px;"
                                              " white-space: nowrap; page-break-inside: avoid; page-break-after: avoid;"
                                              " border-color: #ff0000; border-style: double; border-width: 8px;"
                                              " border-bottom: none; border-left: none;"
                                              " background: #123456;"
                                              " padding: 5px 2px 2px 2px;"
                                              " margin: -1px 3px 4px 28px;"));
}

// A right-to-left paragraph declares its reading order, and its alignment even where a left one is otherwise
// left out: readers align a right-to-left paragraph to the right unless told.
TEST_F(ParaCss, ReadingOrderIsDeclaredWithTheAlignmentItNeeds)
{
    TParaInfo rightToLeftBase;
    // Against this base an unspecified reading order has to be written as ltr, since leaving it
    // out would let the base's rtl apply.
    rightToLeftBase.BiDiMode = dvbdRightToLeft;
    const struct
    {
        const char *Name;
        TDVBiDiMode BiDiMode;
        TDVAlignment Alignment;
        const TParaInfo *Base;
        QByteArray Expected;
    } cases[] = {
        {"right to left", dvbdRightToLeft, dvaLeft, nullptr, " direction: rtl; text-align: left; text-indent: 0px;"},
        {"right to left, aligned right", dvbdRightToLeft, dvaRight, nullptr,
         " direction: rtl; text-align: right; text-indent: 0px;"},
        {"left to right stated", dvbdLeftToRight, dvaLeft, nullptr, " direction: ltr; text-indent: 0px;"},
        {"unspecified", dvbdUnspecified, dvaLeft, nullptr, " text-indent: 0px;"},
        {"as the base", dvbdRightToLeft, dvaLeft, &rightToLeftBase, ""},
        {"against a right-to-left base", dvbdUnspecified, dvaLeft, &rightToLeftBase,
         " direction: ltr; text-align: left;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TParaInfo style;
        style.BiDiMode = c.BiDiMode;
        style.Alignment = c.Alignment;
        // What comes before the box declarations (none against a base with the same box).
        const QByteArray css = Css(style, c.Base, false, true);
        // Without a padding declaration the whole text is compared, so the case that equals its
        // base must be entirely empty.
        EXPECT_EQ(css.left(css.contains(" padding") ? css.indexOf(" padding") : css.size()), c.Expected);
    }
}

TEST_F(ParaCss, LineHeightIsAFactorWithTwoDecimals)
{
    TParaInfo style;
    // The hundredths need their leading zero: 105 is 1 and 05, and without the zero it would read
    // as 1.5.
    style.LineSpacing = 105;
    EXPECT_TRUE(Css(style, nullptr).contains(" line-height: 1.05;"));
    style.LineSpacing = 200;
    EXPECT_TRUE(Css(style, nullptr).contains(" line-height: 2.00;"));
    // A plain 100 percent is the normal height and is not declared when there is no base.
    style.LineSpacing = 100;
    EXPECT_FALSE(Css(style, nullptr).contains("line-height"));
    // The 10 is now a distance between lines and no longer a percentage, and line-height has no
    // form for that.
    style.LineSpacingType = dvlsSpaceBetween;
    style.LineSpacing = 10;
    EXPECT_FALSE(Css(style, nullptr).contains("line-height"));
}

TEST_F(ParaCss, LineHeightAgainstABase)
{
    TParaInfo base, style;
    base.LineSpacing = 150;
    style.LineSpacing = 150;
    EXPECT_FALSE(Css(style, &base).contains("line-height"));
    style.LineSpacing = 100;
    // Here 100 percent must be stated, or the base's 1.50 would go on applying.
    EXPECT_TRUE(Css(style, &base).contains(" line-height: 1.00;"));
    style.LineSpacingType = dvlsSpaceBetween;
    style.LineSpacing = 10;
    // The distance itself cannot be expressed, but the base's factor still has to be cancelled.
    EXPECT_TRUE(Css(style, &base).contains(" line-height: normal;"));

    // A base whose spacing CSS cannot express leaves the normal height: a percentage must be declared.
    base.LineSpacingType = dvlsSpaceBetween;
    base.LineSpacing = 10;
    style.LineSpacingType = dvlsPercent;
    style.LineSpacing = 150;
    EXPECT_TRUE(Css(style, &base).contains(" line-height: 1.50;"));
    style.LineSpacing = 100;
    // Such a base declares no line height, so there is nothing for 100 percent to cancel.
    EXPECT_FALSE(Css(style, &base).contains("line-height"));
}

TEST_F(ParaCss, AgainstABaseOnlyDifferencesAreDeclared)
{
    TParaInfo base, style;
    // The other style has none of these options, so each one has to be undone with its neutral
    // value. The equal first line indents and the equal boxes do not appear.
    base.Options = TDVParaOptions{dvpaoNoWrap, dvpaoKeepLinesTogether, dvpaoKeepWithNext};
    base.FirstIndent = 10;
    style.FirstIndent = 10;
    style.Alignment = dvaCenter;
    EXPECT_EQ(Css(style, &base), QByteArray(" text-align: center; white-space: normal; page-break-inside: auto;"
                                            " page-break-after: auto;"));
    // Options that are set are declared whatever the base says.
    EXPECT_EQ(Css(base, &base), QByteArray(" white-space: nowrap; page-break-inside: avoid; page-break-after: avoid;"));
}

TEST_F(ParaCss, ABaseBorderIsSwitchedOffAndItsPaddingUndone)
{
    TParaInfo base, style;
    base.Border.Style = dvbSingle;
    base.Border.Color = bv::clRed;
    base.Border.BorderOffsets.SetAll(4);
    // With a padding of 4 the base has a left margin of 10 - 4 = 6. The style has no padding and
    // needs the full 10, so the margin is declared although the indents are equal.
    base.LeftIndent = 10;
    style.LeftIndent = 10;
    EXPECT_EQ(Css(style, &base), QByteArray(" border: none; padding: 0px 0px 0px 0px; margin: 0px 0px 0px 10px;"));

    // A border in clNone is no border for CSS.
    base.Border.Color = bv::clNone;
    // The base's offsets of 4 no longer count as padding either, so the two boxes agree and no
    // reset is needed.
    EXPECT_EQ(Css(style, &base), QByteArray());
}

TEST_F(ParaCss, ABaseBackgroundPaddingIsUndoneToo)
{
    TParaInfo base, style;
    base.Background.Color = bv::clYellow;
    // Neither style has a border, so only the background and the box are reset.
    base.Background.BorderOffsets.SetAll(5);
    base.LeftIndent = 10;
    style.LeftIndent = 10;
    // The base declares a padding of 5 and a left margin of 5; this style has neither background nor padding.
    EXPECT_EQ(Css(style, &base),
              QByteArray(" background: transparent; padding: 0px 0px 0px 0px; margin: 0px 0px 0px 10px;"));
}

TEST_F(ParaCss, IndentsElsewhereLeaveTheFirstLineAndLeftMarginToTheListWriter)
{
    TParaInfo style;
    style.FirstIndent = 7;
    style.LeftIndent = 20;
    style.SpaceBefore = 3;
    // The indents 7 and 20 must appear nowhere. The margin is split into three separate sides,
    // because the short form would also set the left margin and override the one from the list
    // writer.
    const QByteArray css = Css(style, nullptr, false, false, true);
    EXPECT_EQ(css, QByteArray(" text-align: left; padding: 0px 0px 0px 0px;"
                              " margin-top: 3px; margin-right: 0px; margin-bottom: 0px;"));
}

} // namespace
} // namespace dv
