/*
 * Exercises the paragraph style as a value: assignment, several kinds of equality, copying of
 * chosen properties, similarity scores, translation of references after a merge, and the key-value
 * form. The tests change default styles a little and compare them, while MakeDistinct supplies a
 * style with many changed values where a whole style is moved. Comparing with exceptions and
 * copying use the same property bits, so one table of changes drives both. StyleNamesMatter is a
 * global switch that one test turns on and has to turn off again, because the other comparisons
 * count on names being ignored.
 */
#include "richtext/model/styles/para_info.h"

#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/style_ini.h"
#include "richtext/model/styles/style_switches.h"

#include "platform/sys_color.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

// A paragraph style that differs from the defaults in every property.
void MakeDistinct(TParaInfo &style)
{
    style.FirstIndent = -12;
    style.LeftIndent = 24;
    style.RightIndent = 8;
    style.SpaceBefore = 4;
    style.SpaceAfter = 6;
    // The spacing type is left alone, so this is 150 percent. The key-value test switches the type
    // itself.
    style.LineSpacing = 150;
    style.Alignment = dvaJustify;
    style.Options = TDVParaOptions{dvpaoKeepWithNext, dvpaoReadOnly};
    style.BiDiMode = dvbdRightToLeft;
    style.Border.Style = dvbDouble;
    style.Border.Color = bv::clRed;
    style.Border.BorderOffsets.SetAll(3);
    style.Background.Color = bv::clYellow;
    // Add hands back the new tab stop for further setting. The tab stop belongs to the collection,
    // so nobody here deletes it.
    TDVTabInfo *tab = style.Tabs.Add();
    tab->SetPosition(96);
    tab->SetLeader(QStringLiteral("."));
    style.NextParaNo = 2;
    style.DefStyleNo = 3;
    // These sets are stored data of their own and are not worked out from the changes above: the
    // left indent is named here, the other indents are not.
    style.ModifiedProperties1 = TDVParaInfoProperties1{dvpiLeftIndent};
    style.ModifiedProperties2 = TDVParaInfoProperties2{dvpiTabs};
    style.StyleName = QStringLiteral("Quote");
    style.BaseStyleNo = 0;
}

TEST(TParaInfo, DefaultsAndAssign)
{
    TParaInfo style;
    EXPECT_EQ(style.StyleName, QStringLiteral("Paragraph Style"));
    EXPECT_EQ(style.LineSpacing, 100);
    // References to other styles use -1 for "none", as 0 is a valid style number.
    EXPECT_EQ(style.NextParaNo, -1);
    EXPECT_EQ(style.DefStyleNo, -1);
    EXPECT_EQ(style.Border.Style, dvbNone);
    EXPECT_EQ(style.Background.Color, bv::clNone);

    TParaInfo source;
    MakeDistinct(source);
    style.Assign(source);
    // The first flag is false, so the links to other styles take part in the comparison.
    EXPECT_TRUE(style.EqualsStyle(source, false, false));
    // The name is checked separately because EqualsStyle passes over names while StyleNamesMatter
    // is off.
    EXPECT_EQ(style.StyleName, QStringLiteral("Quote"));
    EXPECT_EQ(style.BaseStyleNo, 0);
    // The pointers must differ: each collection has tab stops of its own, so changing one style
    // later does not alter the other.
    EXPECT_NE(style.Tabs[0], source.Tabs[0]);

    TDVTabInfos tabs;
    // A tab collection is not a paragraph style, and Assign reports the mismatch with an
    // exception.
    EXPECT_THROW(style.Assign(tabs), EConvertError);
}

TEST(TParaInfo, ReferencesCountUnlessIgnored)
{
    TParaInfo a, b;
    b.DefStyleNo = 4;
    // The first flag tells the comparison to ignore NextParaNo and DefStyleNo.
    EXPECT_TRUE(a.EqualsStyle(b, true, false));
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    // Each link goes back to -1 before the next is set, so that a single difference is tested at a
    // time.
    b.DefStyleNo = -1;
    b.NextParaNo = 1;
    EXPECT_TRUE(a.EqualsStyle(b, true, false));
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    b.NextParaNo = -1;
    b.StyleTemplateId = 5;
    // The template id is not one of the ignored links, so it counts even with the flag on.
    EXPECT_FALSE(a.EqualsStyle(b, true, false));

    TParaInfo named;
    named.StyleName = QStringLiteral("Other");
    EXPECT_TRUE(a.EqualsStyle(named, false, false));
    // The switch is global and is turned off again below. The checks between are EXPECT and not
    // ASSERT, so a failure does not leave the test before the reset.
    StyleNamesMatter = true;
    EXPECT_FALSE(a.EqualsStyle(named, false, false));
    // Even with every property bit ignored the name still decides, because it has no bit of its
    // own.
    EXPECT_FALSE(a.EqualsStyleExcept(named, dvpiAllProperties));
    StyleNamesMatter = false;
}

TEST(TParaInfo, EqualityWithExceptionsLooksOnlyAtPropertiesNotIgnored)
{
    // A row pairs one property bit with a change that touches just that property of a default
    // style. A new property bit needs a row here to be covered by both the comparison and the copy
    // checks.
    struct Case
    {
        TDVParaInfoProperty bit;
        std::function<void(TParaInfo &)> change;
    };
    const Case cases[] = {
        {dvpiFirstIndent, [](TParaInfo &s) { s.FirstIndent = 5; }},
        {dvpiLeftIndent, [](TParaInfo &s) { s.LeftIndent = 5; }},
        {dvpiRightIndent, [](TParaInfo &s) { s.RightIndent = 5; }},
        {dvpiSpaceBefore, [](TParaInfo &s) { s.SpaceBefore = 5; }},
        {dvpiSpaceAfter, [](TParaInfo &s) { s.SpaceAfter = 5; }},
        {dvpiAlignment, [](TParaInfo &s) { s.Alignment = dvaCenter; }},
        {dvpiNextParaNo, [](TParaInfo &s) { s.NextParaNo = 1; }},
        {dvpiDefStyleNo, [](TParaInfo &s) { s.DefStyleNo = 1; }},
        {dvpiLineSpacing, [](TParaInfo &s) { s.LineSpacing = 120; }},
        {dvpiLineSpacingType, [](TParaInfo &s) { s.LineSpacingType = dvlsSpaceBetween; }},
        {dvpiBackground_Color, [](TParaInfo &s) { s.Background.Color = bv::clRed; }},
        {dvpiBorder_Width, [](TParaInfo &s) { s.Border.Width = 3; }},
        {dvpiNoWrap, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoNoWrap}; }},
        {dvpiReadOnly, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoReadOnly}; }},
        {dvpiStyleProtect, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoStyleProtect}; }},
        {dvpiDoNotWantReturns, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoDoNotWantReturns}; }},
        {dvpiKeepLinesTogether, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoKeepLinesTogether}; }},
        {dvpiKeepWithNext, [](TParaInfo &s) { s.Options = TDVParaOptions{dvpaoKeepWithNext}; }},
        {dvpiTabs, [](TParaInfo &s) { s.Tabs.Add(); }},
        {dvpiBiDiMode, [](TParaInfo &s) { s.BiDiMode = dvbdLeftToRight; }},
    };
    const TParaInfo base;
    for (const Case &c : cases) {
        TParaInfo changed;
        c.change(changed);
        // Everything except the one bit is ignored, so the comparison has to notice the change.
        // The next line ignores only that bit and must find the styles equal. The number printed
        // on failure identifies the row.
        EXPECT_FALSE(base.EqualsStyleExcept(changed, dvpiAllProperties & ~ParaProperty(c.bit))) << int(c.bit);
        EXPECT_TRUE(base.EqualsStyleExcept(changed, ParaProperty(c.bit))) << int(c.bit);

        // Copying the one property makes the styles equal again, copying all but it does not.
        TParaInfo copy;
        // The copied properties are at their defaults in both styles, so this copy brings no
        // change and the one difference remains.
        copy.CopyProperties(changed, dvpiAllProperties & ~ParaProperty(c.bit));
        // The two links have bits for comparing, but copying is not expected to carry them over,
        // so the styles would never become equal and the rows skip this part.
        const bool copiesNothing = c.bit == dvpiNextParaNo || c.bit == dvpiDefStyleNo;
        if (!copiesNothing) {
            EXPECT_FALSE(copy.EqualsStyle(changed, false, false)) << int(c.bit);
            copy.CopyProperties(changed, ParaProperty(c.bit));
            EXPECT_TRUE(copy.EqualsStyle(changed, false, false)) << int(c.bit);
        }
    }

    // The template bookkeeping has no bit: it always counts.
    TParaInfo modified;
    modified.ModifiedProperties2 = TDVParaInfoProperties2{dvpiTabs};
    EXPECT_FALSE(base.EqualsStyleExcept(modified, dvpiAllProperties));
}

TEST(TParaInfo, CopyingTheTabsBitReplacesEveryTabStopAndNothingElse)
{
    TParaInfo source, target;
    MakeDistinct(source);
    // The source now has two tab stops, 96 and 200, and the target gets three. The surplus one has
    // to disappear, which a mere overwrite by index would miss.
    source.Tabs.Add()->SetPosition(200);
    target.Tabs.Add()->SetPosition(10);
    target.Tabs.Add()->SetPosition(20);
    target.Tabs.Add()->SetPosition(30);
    target.CopyProperties(source, ParaProperty(dvpiTabs));
    EXPECT_TRUE(target.Tabs.IsEqual(source.Tabs));
    TParaInfo defaults;
    // The source differs from the defaults in many properties, so this shows that none but the
    // tabs came across.
    EXPECT_TRUE(target.EqualsStyleExcept(defaults, ParaProperty(dvpiTabs)));
}

TEST(TParaInfo, MappedEqualityFollowsTheNextParagraphStyleThroughTheMapping)
{
    TParaInfo existing;
    // This number already refers to the receiving collection, whereas the incoming style counts in
    // its own collection. The mapping leads from the second numbering to the first.
    existing.NextParaNo = 5;
    TParaInfo incoming;
    incoming.DefStyleNo = 9; // not compared here: the merge translates it afterwards

    TDVIntegerList mapping;
    mapping.Add(0);
    mapping.Add(5);
    // An incoming style without a next style agrees with whatever the existing one has, here 5.
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping)); // NextParaNo -1 agrees
    incoming.NextParaNo = 1;
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping)); // mapping[1] is 5
    incoming.NextParaNo = 0;
    // Entry 0 of the mapping is 0, which is not the existing style's 5.
    EXPECT_FALSE(incoming.EqualsStyleMapped(existing, mapping));
    incoming.NextParaNo = 2; // not mapped yet: cleared, and agrees
    EXPECT_TRUE(incoming.EqualsStyleMapped(existing, mapping));
    // The comparison changes the style it is called on: index 2 lies beyond the two entries, so
    // the link is reset to -1. Callers must expect this side effect, while the style passed in
    // stays as it was.
    EXPECT_EQ(incoming.NextParaNo, -1);
    EXPECT_EQ(existing.NextParaNo, 5);
}

TEST(TParaInfo, Similarity)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TParaInfo a, b;
    // Indents 5 x 1000, both backgrounds clNone (80000 + 4 x 100), both without border (4 x 20000),
    // alignment 50000, reading order 10000, options 113000, line spacing 5000.
    const int32_t identical = 5000 + 80400 + 80000 + 50000 + 10000 + 113000 + 5000;
    // The parts add up to 343400, the reference for the other expectations.
    EXPECT_EQ(a.SimilarityTo(b), identical);

    b.LineSpacingType = dvlsSpaceBetween;
    b.LineSpacing = 0; // neither adds space: no penalty, no score
    EXPECT_EQ(a.SimilarityTo(b), identical - 5000);
    b.LineSpacing = 4;
    // Now one style adds space and the other does not. Besides the lost 5000 there is a penalty of
    // 20000, which leaves 318400.
    EXPECT_EQ(a.SimilarityTo(b), identical - 5000 - 20000);

    TParaInfo c;
    c.Options = TDVParaOptions{dvpaoReadOnly};
    c.LeftIndent = 0;
    c.Alignment = dvaRight;
    // The differing read-only option costs 100000 and the differing alignment its 50000, which
    // leaves 193400. The left indent of 0 is the default and has no effect.
    EXPECT_EQ(a.SimilarityTo(c), identical - 100000 - 50000);

    TParaInfo d;
    d.LeftIndent = 15;
    TParaInfo e;
    e.LeftIndent = 10;
    // The asked style is the reference: 15 against 10 scores 1000 - 333, 10 against 15 scores 500.
    EXPECT_EQ(d.SimilarityTo(e), identical - 1000 + 667);
    EXPECT_EQ(e.SimilarityTo(d), identical - 1000 + 500);
}

TEST(TParaInfo, ExtraLineSpacing)
{
    TParaInfo style;
    EXPECT_FALSE(style.HasExtraLineSpacing());
    style.LineSpacing = 90;
    // Less than 100 percent counts as extra spacing too, since the test is for a departure from
    // normal and not for more room.
    EXPECT_TRUE(style.HasExtraLineSpacing());
    style.LineSpacingType = dvlsSpaceBetween;
    // The same 90 is now read as a distance, where 0 is the neutral value and not 100.
    EXPECT_TRUE(style.HasExtraLineSpacing());
    style.LineSpacing = 0;
    EXPECT_FALSE(style.HasExtraLineSpacing());
}

TEST(TParaInfo, MergeTranslatesAddedReferences)
{
    TDVIntegerList textMapping;
    // Position is the incoming text style number and the value its new number, so 3 becomes 13.
    for (int32_t value : {10, 11, 12, 13})
        textMapping.Add(value);
    TParaInfo incoming0, incoming1;
    incoming1.NextParaNo = 0;
    incoming1.DefStyleNo = 3;
    incoming1.BaseStyleNo = 0;
    TDVIntegerList mapping;
    mapping.Add(7);
    mapping.Add(8);
    // Next and base style go through the paragraph mapping, where entry 0 is 7. The default text
    // style goes through the text mapping, where entry 3 is 13.
    incoming1.TranslateMergedReferences(mapping, &textMapping);
    EXPECT_EQ(incoming1.NextParaNo, 7);
    EXPECT_EQ(incoming1.BaseStyleNo, 7);
    EXPECT_EQ(incoming1.DefStyleNo, 13);
    incoming0.DefStyleNo = 2;
    // Without a text mapping the text style number stays as it is.
    incoming0.TranslateMergedReferences(mapping, nullptr);
    EXPECT_EQ(incoming0.DefStyleNo, 2);
    incoming0.NextParaNo = 2;
    // Index 2 is past the two entries. Unlike EqualsStyleMapped, which clears such a link, the
    // translation throws, so the mapping has to be complete before it is called.
    EXPECT_THROW(incoming0.TranslateMergedReferences(mapping, nullptr), EListError);
}

TEST(TParaInfo, KeyValueFormRoundTripsAndSkipsDefaults)
{
    TDVMemIniFile ini;
    TParaInfo plain;
    plain.WriteToIni(ini, QStringLiteral("Plain"), QStringLiteral("%s"));
    // The name is written even when it is the default one; everything else at its default is left
    // out.
    EXPECT_EQ(ini.Keys(QStringLiteral("Plain")), QStringList{"StyleName"});

    TParaInfo style;
    MakeDistinct(style);
    style.Options.Include(dvpaoNoWrap);
    style.LineSpacingType = dvlsSpaceBetween;
    // Only the changed side gets a key below, and so does only the left background offset, whereas
    // all four border offsets differ from 0 and all appear.
    style.Border.VisibleBorders.Top = false;
    style.Background.BorderOffsets.Left = 2;
    // The property name takes the place of %s in each key, so the prefix allows several objects to
    // share one section.
    style.WriteToIni(ini, QStringLiteral("Quote"), QStringLiteral("P1%s"));
    EXPECT_EQ(ini.Keys(QStringLiteral("Quote")), (QStringList{"P1StyleName",
                                                              "P1BaseStyleNo",
                                                              "P1SpaceBefore",
                                                              "P1SpaceAfter",
                                                              "P1LeftIndent",
                                                              "P1RightIndent",
                                                              "P1FirstIndent",
                                                              "P1LineSpacing",
                                                              "P1LSType",
                                                              "P1Alignment",
                                                              "P1BiDiMode",
                                                              "P1NoWrap",
                                                              "P1ReadOnly",
                                                              "P1KeepWithNext",
                                                              "P1BorderStyle",
                                                              "P1BorderColor",
                                                              "P1BorderOffsetsLeft",
                                                              "P1BorderOffsetsRight",
                                                              "P1BorderOffsetsTop",
                                                              "P1BorderOffsetsBottom",
                                                              "P1BorderVisibleTop",
                                                              "P1BackgroundColor",
                                                              "P1BackgroundOffsetsLeft",
                                                              "P1TabTabCount",
                                                              "P1TabTabPos0",
                                                              "P1TabTabLeader0",
                                                              "P1NextParaNo",
                                                              "P1DefStyleNo"}));

    TParaInfo read;
    read.Options = TDVParaOptions{dvpaoStyleProtect}; // options are rebuilt from scratch
    // A leftover tab stop in the target has to go when the stored ones are read.
    read.Tabs.Add()->SetPosition(5);
    read.ReadFromIni(ini, QStringLiteral("Quote"), QStringLiteral("P1%s"));
    style.ModifiedProperties1 = {};
    style.ModifiedProperties2 = {}; // no keys: not part of the form
    EXPECT_TRUE(read.EqualsStyle(style, false, false));

    TParaInfo fromEmpty;
    // The style starts far from the defaults, so reading a section that does not exist must
    // actively reset each property, including the name.
    MakeDistinct(fromEmpty);
    fromEmpty.ReadFromIni(ini, QStringLiteral("Missing"), QStringLiteral("%s"));
    TParaInfo defaults;
    fromEmpty.ModifiedProperties1 = {};
    fromEmpty.ModifiedProperties2 = {};
    EXPECT_TRUE(fromEmpty.EqualsStyle(defaults, false, false));
    EXPECT_EQ(fromEmpty.StyleName, QStringLiteral("Paragraph Style"));
}

} // namespace
} // namespace dv
