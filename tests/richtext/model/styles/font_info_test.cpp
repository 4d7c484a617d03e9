/*
 * Checks a font style's defaults, its comparisons, its similarity score and its two ways of
 * copying. A table of single-property changes drives the equality tests: each change must be
 * noticed, and must be forgiven when its property is in the ignore list. Further tests cover the
 * properties that count only under conditions, such as the hover colours of links, next-style
 * numbers and template bookkeeping. Copying is then verified with these same comparisons, so a
 * fault in them can also show up there.
 */
#include "richtext/model/styles/font_info.h"

#include "platform/sys_color.h"
#include "richtext/model/styles/style_switches.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

class FontInfoTest : public ::testing::Test
{
protected:
    // The default text colour is a system colour; fixed values keep the results from depending on
    // the machine.
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

// One change per property of the comparisons; bit is the property's number (-1: none).
struct Change
{
    // Printed with a failed check, as the loops run the same expectations for each change.
    const char *name;
    int bit;
    std::function<void(TFontInfo &)> apply;
};

const std::vector<Change> &FormattingChanges()
{
    // Each entry moves one property away from the value a new style has, so applying it to one of
    // two fresh styles gives exactly one difference. A new formatting property needs an entry here
    // to be covered by the equality and Assign tests.
    static const std::vector<Change> changes = {
        {"Size", dvfiSize, [](TFontInfo &f) { f.Size = 11; }},
        {"Charset", dvfiCharset, [](TFontInfo &f) { f.Charset = 204; }},
        {"Bold", dvfiBold, [](TFontInfo &f) { f.Style.Include(fsBold); }},
        {"Italic", dvfiItalic, [](TFontInfo &f) { f.Style.Include(fsItalic); }},
        {"Underline", dvfiUnderline, [](TFontInfo &f) { f.Style.Include(fsUnderline); }},
        {"StrikeOut", dvfiStrikeout, [](TFontInfo &f) { f.Style.Include(fsStrikeOut); }},
        {"Overline", dvfiOverline, [](TFontInfo &f) { f.StyleEx.Include(dvfsOverline); }},
        {"AllCaps", dvfiAllCaps, [](TFontInfo &f) { f.StyleEx.Include(dvfsAllCaps); }},
        {"FontName", dvfiFontName, [](TFontInfo &f) { f.FontName = "Tahoma"; }},
        {"VShift", dvfiVShift, [](TFontInfo &f) { f.VShift = -30; }},
        {"Color", dvfiColor, [](TFontInfo &f) { f.Color = bv::clRed; }},
        {"BackColor", dvfiBackColor, [](TFontInfo &f) { f.BackColor = bv::clYellow; }},
        {"Jump", dvfiJump, [](TFontInfo &f) { f.Jump = true; }},
        {"Protection", dvfiProtection, [](TFontInfo &f) { f.Protection.Include(dvprStickToBottom); }},
        {"RTFCode", dvfiRTFCode, [](TFontInfo &f) { f.Options.Include(dvteoRTFCode); }},
        {"HTMLCode", dvfiHTMLCode, [](TFontInfo &f) { f.Options.Include(dvteoHTMLCode); }},
        {"CharScale", dvfiCharScale, [](TFontInfo &f) { f.CharScale = 80; }},
        {"CharSpacing", dvfiCharSpacing, [](TFontInfo &f) { f.CharSpacing = 2; }},
        {"BiDiMode", dvfiBiDiMode, [](TFontInfo &f) { f.BiDiMode = dvbdRightToLeft; }},
    };
    return changes;
}

TEST_F(FontInfoTest, DefaultsOfANewStyle)
{
    const TFontInfo f;
    EXPECT_EQ(f.StyleName, "Font Style");
    EXPECT_EQ(f.FontName, "Arial");
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.Color, bv::clWindowText);
    EXPECT_EQ(f.BackColor, bv::clNone);
    EXPECT_EQ(f.Charset, 1);
    EXPECT_EQ(f.JumpCursor, 101);
    EXPECT_EQ(f.CharScale, 100);
    // -1 stands for no style, here and in the two numbers below, because 0 is already a valid
    // style index.
    EXPECT_EQ(f.NextStyleNo, -1);
    EXPECT_EQ(f.BaseStyleNo, -1);
    EXPECT_EQ(f.StyleTemplateId, -1);
    EXPECT_TRUE(f.Standard);
}

TEST_F(FontInfoTest, EveryFormattingPropertyTakesPartInEqualityAndExceptions)
{
    for (const Change &c : FormattingChanges()) {
        TFontInfo a, b;
        c.apply(b);
        EXPECT_FALSE(a.EqualsStyle(b, false, false)) << c.name;
        EXPECT_FALSE(a.EqualsStyleExcept(b, {})) << c.name;
        // Excusing only the changed property must restore equality, which ties its number in the
        // ignore list to the right comparison.
        EXPECT_TRUE(a.EqualsStyleExcept(b, TDVFontInfoProperties{static_cast<TDVFontInfoProperty>(c.bit)})) << c.name;
        EXPECT_TRUE(a.EqualsStyleExcept(b, DVAllFontInfoProperties)) << c.name;
    }
    TFontInfo a, b;
    b.FontName = "ARIAL"; // face names compare ignoring case
    b.BaseStyleNo = 4;    // not compared by EqualsStyle, but by the exceptions test
    b.StyleName = "Other";
    EXPECT_TRUE(a.EqualsStyle(b, false, false));
    EXPECT_FALSE(a.EqualsStyleExcept(b, {}));
    EXPECT_TRUE(a.EqualsStyleExcept(b, {dvfiBaseStyleNo}));
    // With this global switch on, a different name breaks equality, and even the full ignore list
    // does not excuse it. It has to be turned off again at the end, or later tests would compare
    // names too.
    StyleNamesMatter = true;
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    EXPECT_FALSE(a.EqualsStyleExcept(b, DVAllFontInfoProperties));
    StyleNamesMatter = false;
}

TEST_F(FontInfoTest, HyperlinkPropertiesCountOnlyForLinks)
{
    const std::vector<Change> hover = {
        {"HoverColor", dvfiHoverColor, [](TFontInfo &f) { f.HoverColor = bv::clBlue; }},
        {"HoverBackColor", dvfiHoverBackColor, [](TFontInfo &f) { f.HoverBackColor = bv::clBlue; }},
        {"JumpCursor", dvfiJumpCursor, [](TFontInfo &f) { f.JumpCursor = -21; }},
    };
    for (const Change &c : hover) {
        TFontInfo a, b;
        c.apply(b);
        EXPECT_TRUE(a.EqualsStyle(b, false, false)) << c.name;
        EXPECT_TRUE(a.EqualsStyleExcept(b, {})) << c.name;
        // Both styles become links, so Jump itself adds no difference and the hover property or
        // cursor alone decides the result.
        a.Jump = b.Jump = true;
        EXPECT_FALSE(a.EqualsStyle(b, false, false)) << c.name;
        EXPECT_FALSE(a.EqualsStyleExcept(b, {})) << c.name;
        EXPECT_TRUE(a.EqualsStyleExcept(b, TDVFontInfoProperties{static_cast<TDVFontInfoProperty>(c.bit)})) << c.name;
    }
}

TEST_F(FontInfoTest, TextStyleOnlyPropertiesAndReferences)
{
    TFontInfo a, b;
    b.NextStyleNo = 3;
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    // True as the second argument leaves the link to the next style out of the comparison; the
    // exceptions test needs dvfiNextStyleNo for the same effect.
    EXPECT_TRUE(a.EqualsStyle(b, true, false));
    EXPECT_FALSE(a.EqualsStyleExcept(b, {}));
    EXPECT_TRUE(a.EqualsStyleExcept(b, {dvfiNextStyleNo}));

    TFontInfo u;
    u.Unicode = true;
    // Unicode is not covered by that argument, so the styles remain different; only the ignore
    // list can excuse it.
    EXPECT_FALSE(a.EqualsStyle(u, true, false));
    EXPECT_TRUE(a.EqualsStyleExcept(u, {dvfiUnicode}));

    // Template bookkeeping is compared always, whatever the ignore list says.
    TFontInfo t, m;
    t.StyleTemplateId = 5;
    m.ModifiedProperties.Include(dvfiSize);
    for (const TFontInfo *other : {&t, &m}) {
        // Both flags are on here, and still neither the template number nor the set of modified
        // properties is skipped.
        EXPECT_FALSE(a.EqualsStyle(*other, true, true));
        EXPECT_FALSE(a.EqualsStyleExcept(*other, DVAllFontInfoProperties));
    }
}

TEST_F(FontInfoTest, EqualsStyleMappedComparesTheNextStyleThroughTheMapping)
{
    // The position is the incoming style number and the value is the number in the target: 0
    // becomes 7 and 1 becomes 2. The method is called on the incoming style, so only its link is
    // translated and the existing 2 is taken as it stands.
    TDVIntegerList mapping;
    mapping.Add(7);
    mapping.Add(2);
    TFontInfo existing;
    existing.NextStyleNo = 2;

    TFontInfo incoming;
    incoming.NextStyleNo = 1; // maps to 2
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping));
    incoming.NextStyleNo = 0; // maps to 7
    EXPECT_FALSE(incoming.EqualsStyleMapped(existing, mapping));
    // An incoming style without a next style matches whatever the existing one has.
    incoming.NextStyleNo = -1;
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping));
    incoming.NextStyleNo = 5; // not mapped yet: cleared, and counts as equal
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping));
    EXPECT_EQ(incoming.NextStyleNo, -1);
    EXPECT_EQ(existing.NextStyleNo, 2);
    // NextStyleNo is -1 by now and cannot cause a difference, so the failure comes from the size.
    incoming.Size = 20;
    EXPECT_FALSE(incoming.EqualsStyleMapped(existing, mapping));
}

TEST_F(FontInfoTest, SimilarityOfIdenticalPlainStylesAndOfDifferences)
{
    TFontInfo a, b;
    // The full score of two identical styles that are not links. The cases below subtract from it
    // what each difference costs, so changing one weight in the scoring shifts several
    // expectations.
    EXPECT_EQ(a.SimilarityTo(b), 615300);

    b.Protection.Include(dvprModifyProtect);
    EXPECT_EQ(a.SimilarityTo(b), 615300 - 100000);

    TFontInfo c;
    c.Charset = 204; // one side DEFAULT_CHARSET: 12500 instead of 50000
    EXPECT_EQ(a.SimilarityTo(c), 615300 - 37500);
    TFontInfo d, e;
    d.Charset = 0;
    e.Charset = 204;
    // Neither side has the default charset 1, so the whole 50000 is lost; above, 12500 of it was
    // kept and only 37500 was lost.
    EXPECT_EQ(d.SimilarityTo(e), 615300 - 50000);

    TFontInfo bold;
    bold.Style.Include(fsBold); // bold differs and the plain test differs
    EXPECT_EQ(a.SimilarityTo(bold), 615300 - 100000);

    // Links add the cursor and half of each hover colour score (clNone against clNone: 3 * weight + bonus),
    // each half truncated: 5000 + 12999 / 2 + 80000 / 2.
    TFontInfo l1, l2;
    l1.Jump = l2.Jump = true;
    EXPECT_EQ(l1.SimilarityTo(l2), 615300 + 5000 + 6499 + 40000);
    l2.HoverColor = bv::clRed; // clNone against a colour scores 0
    // The red hover colour loses its 6499, while the cursor's 5000 and the 40000 of the unchanged
    // hover background remain.
    EXPECT_EQ(l1.SimilarityTo(l2), 615300 + 5000 + 40000);
}

TEST_F(FontInfoTest, AssignAndCopyProperties)
{
    TFontInfo source;
    // Applying all the changes leaves the source with no formatting property at its default, so
    // anything Assign misses shows in the comparisons. Jump is among them, which makes HoverColor
    // count as well.
    for (const Change &c : FormattingChanges())
        c.apply(source);
    source.HoverColor = bv::clBlue;
    source.NextStyleNo = 4;
    source.Unicode = true;
    source.ModifiedProperties.Include(dvfiColor);
    source.StyleName = "Link";
    source.StyleTemplateId = 9;

    TFontInfo copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.EqualsStyle(source, false, false));
    EXPECT_TRUE(copy.EqualsStyleExcept(source, {}));
    EXPECT_EQ(copy.StyleName, "Link");

    TFontInfo partial;
    // Unicode and NextStyleNo are asked for and differ in the source, but CopyProperties does not
    // take them over: the expected style below has neither.
    partial.CopyProperties(source, {dvfiBold, dvfiAllCaps, dvfiColor, dvfiRTFCode, dvfiUnicode, dvfiNextStyleNo,
                                    dvfiBaseStyleNo, dvfiCustom});
    TFontInfo expected;
    expected.Style.Include(fsBold);
    expected.StyleEx.Include(dvfsAllCaps);
    expected.Color = bv::clRed;
    expected.Options.Include(dvteoRTFCode);
    EXPECT_TRUE(partial.EqualsStyleExcept(expected, {}));

    TFontInfo all;
    all.CopyProperties(source, DVAllFontInfoProperties);
    // The excused pair is what CopyProperties skips even with the full list. The remaining
    // difference is ModifiedProperties and StyleTemplateId, which it does not copy either; once
    // both are set by hand, the styles match.
    EXPECT_FALSE(all.EqualsStyleExcept(source, {dvfiUnicode, dvfiNextStyleNo})); // template bookkeeping differs
    all.ModifiedProperties = source.ModifiedProperties;
    all.StyleTemplateId = source.StyleTemplateId;
    EXPECT_TRUE(all.EqualsStyleExcept(source, {dvfiUnicode, dvfiNextStyleNo}));
    EXPECT_FALSE(all.Unicode);
    EXPECT_EQ(all.NextStyleNo, -1);
}

} // namespace
} // namespace dv
