/*
 * Checks the border object of a paragraph: the total and CSS widths that follow from its style,
 * the comparing and copying of chosen properties, the similarity score and the key/value form.
 * Most tests build a border from style, line width and inner gap, change one aspect and compare
 * the result with an exact value. The same property flags steer both comparing and copying, so one
 * table of changes exercises the two together. Scores involve colours, hence the fixture that
 * fixes the system colours first.
 */
#include "richtext/model/draw/border.h"

#include "platform/sys_color.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Colour, offsets and visible sides keep the constructor's values. The tests below rely on these
// being black, equal offsets and four visible sides.
TDVBorder MakeBorder(TDVBorderStyle style, int32_t width, int32_t internalWidth)
{
    TDVBorder b;
    b.Style = style;
    b.Width = width;
    b.InternalWidth = internalWidth;
    return b;
}

TEST(TDVBorder, TotalWidthAndCssWidthByStyle)
{
    struct Case
    {
        TDVBorderStyle style;
        int32_t total, css;
        const char *cssName;
    };
    // With width 2 and gap 3 a double border takes 2 + 3 + 2 = 7, a triple one 2 + 3 + 2 + 3 + 2 =
    // 12, and the thick styles 2 + 3 + 4 = 9. The cast value 6 stands for a style without a name:
    // it must give zero widths and an empty CSS name.
    const Case cases[] = {
        {dvbNone, 0, 0, "none"},       {dvbSingle, 2, 2, "solid"},       {dvbDouble, 7, 5, "double"},
        {dvbTriple, 12, 8, "double"},  {dvbThickInside, 9, 6, "double"}, {dvbThickOutside, 9, 6, "double"},
        {TDVBorderStyle(6), 0, 0, ""},
    };
    for (const Case &c : cases) {
        const TDVBorder b = MakeBorder(c.style, 2, 3);
        EXPECT_EQ(b.GetTotalWidth(), c.total) << int(c.style);
        EXPECT_EQ(CSSBorderWidth(b), c.css) << int(c.style);
        EXPECT_EQ(CSSBorderStyleName(c.style), QString::fromLatin1(c.cssName)) << int(c.style);
    }
    // An odd width shows the integer division, which drops the half.
    EXPECT_EQ(CSSBorderWidth(MakeBorder(dvbThickInside, 3, 0)), 4); // 9 div 2
}

TEST(TDVBorder, MatchesExceptIgnoresExactlyTheListedParts)
{
    const TDVBorder base = MakeBorder(dvbSingle, 1, 1);
    struct Change
    {
        TDVParaInfoProperty bit;
        void (*apply)(TDVBorder &);
    };
    // Each entry pairs a flag with a change to the one property it covers. The new value must
    // differ from the base border, or the checks below would prove nothing.
    const Change changes[] = {
        {dvpiBorder_Color, [](TDVBorder &b) { b.Color = bv::clRed; }},
        {dvpiBorder_Style, [](TDVBorder &b) { b.Style = dvbDouble; }},
        {dvpiBorder_Width, [](TDVBorder &b) { b.Width = 4; }},
        {dvpiBorder_InternalWidth, [](TDVBorder &b) { b.InternalWidth = 4; }},
        {dvpiBorder_BO_Left, [](TDVBorder &b) { b.BorderOffsets.Left = 4; }},
        {dvpiBorder_BO_Top, [](TDVBorder &b) { b.BorderOffsets.Top = 4; }},
        {dvpiBorder_BO_Right, [](TDVBorder &b) { b.BorderOffsets.Right = 4; }},
        {dvpiBorder_BO_Bottom, [](TDVBorder &b) { b.BorderOffsets.Bottom = 4; }},
        {dvpiBorder_Vis_Left, [](TDVBorder &b) { b.VisibleBorders.Left = false; }},
        {dvpiBorder_Vis_Top, [](TDVBorder &b) { b.VisibleBorders.Top = false; }},
        {dvpiBorder_Vis_Right, [](TDVBorder &b) { b.VisibleBorders.Right = false; }},
        {dvpiBorder_Vis_Bottom, [](TDVBorder &b) { b.VisibleBorders.Bottom = false; }},
    };
    for (const Change &c : changes) {
        TDVBorder changed = base;
        c.apply(changed);
        // Makes sure the change is real before the masks are tried.
        EXPECT_FALSE(base.IsEqual(changed)) << int(c.bit);
        // Ignoring all properties but the changed one must still find the difference, while
        // ignoring just that one must hide it.
        EXPECT_FALSE(base.MatchesExcept(changed, dvpiAllProperties & ~ParaProperty(c.bit))) << int(c.bit);
        EXPECT_TRUE(base.MatchesExcept(changed, ParaProperty(c.bit))) << int(c.bit);

        TDVBorder copy = base;
        // Copying everything but the changed property leaves the copy equal to the base. Adding
        // that single property then completes it.
        copy.CopyProperties(changed, dvpiAllProperties & ~ParaProperty(c.bit));
        EXPECT_TRUE(copy.IsEqual(base)) << int(c.bit);
        copy.CopyProperties(changed, ParaProperty(c.bit));
        EXPECT_TRUE(copy.IsEqual(changed)) << int(c.bit);
    }
}

TEST(TDVBorder, AssignCopiesEverythingAndRefusesOtherClasses)
{
    TDVBorder source = MakeBorder(dvbTriple, 3, 2);
    source.Color = bv::clBlue;
    source.BorderOffsets.Top = 5;
    source.VisibleBorders.Right = false;
    TDVBorder dest;
    dest.Assign(source);
    EXPECT_TRUE(dest.IsEqual(source));
    // A rectangle is no border, so the assignment throws and does not convert.
    EXPECT_THROW(dest.Assign(TDVRect()), EConvertError);
}

// System colours can differ between desktops, and the scores depend on colour, so they are pinned
// to the Windows defaults before each test.
class BorderSimilarity : public ::testing::Test
{
protected:
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

TEST_F(BorderSimilarity, ScoresSharedSidesAndPunishesSidesOfOneBorderOnly)
{
    EXPECT_EQ(TDVBorder().SimilarityTo(TDVBorder()), 80000); // four sides with neither line

    // Equal single borders on all four sides: (equal colours 3000 (no channel difference, the brightness
    // bonus) + 1000 + 1000 + 1000 for widths and style) x 4, then 100 per side for equal offsets.
    const TDVBorder single = MakeBorder(dvbSingle, 1, 1);
    EXPECT_EQ(single.SimilarityTo(single), (3000 + 3000) * 4 + 400);

    // A border against none: every side drawn by one only.
    EXPECT_EQ(single.SimilarityTo(TDVBorder()), -80000);

    // Only the left side in common; the other three are drawn by the single border alone.
    TDVBorder leftOnly = single;
    leftOnly.VisibleBorders.SetValues(true, false, false, false);
    // The left side earns 6000 and its equal offset 100, while three unshared sides cost 20000
    // each, which makes -53900. Offsets of the unshared sides earn nothing.
    EXPECT_EQ(single.SimilarityTo(leftOnly), (3000 + 3000) - 60000 + 100);

    // Colours apart cost per channel: red against black loses 3333 on the red channel.
    TDVBorder red = single;
    red.Color = bv::clRed;
    // Red is bright and black dark, so the brightness bonus is lost too.
    EXPECT_EQ(single.SimilarityTo(red), (-3333 + 3000) * 4 + 400);
}

TEST(TDVBorder, KeyValueFormUnderTheParagraphPattern)
{
    TDVMemIniFile ini;
    TDVBorder().WriteToIni(ini, "P", "Border%s");
    // A border with default values writes no keys at all.
    EXPECT_TRUE(ini.Keys("P").isEmpty());

    TDVBorder b = MakeBorder(dvbDouble, 2, 1);
    b.Color = bv::clRed;
    b.BorderOffsets.Left = 3;
    b.VisibleBorders.Bottom = false;
    b.WriteToIni(ini, "P", "Border%s");
    // The pattern's %s is replaced by the property name. The inner gap of 1 leaves no key, so the
    // border read back must get that 1 without help from the file.
    EXPECT_EQ(ini.Keys("P"),
              (QStringList{"BorderWidth", "BorderStyle", "BorderColor", "BorderOffsetsLeft", "BorderVisibleBottom"}));

    TDVBorder back;
    back.ReadFromIni(ini, "P", "Border%s");
    EXPECT_TRUE(back.IsEqual(b));
}

} // namespace
} // namespace dv
