/*
 * Checks how a TFontInfos collection answers indexes outside its range, looks for matching styles
 * and merges another collection into itself. Each test builds small collections with Add and
 * changes only the properties that matter, so the other values stay at their defaults. Searches
 * answer a style index, or -1 when nothing fits. MergeStyles reports through a mapping list whose
 * entry i is the target index given to source style i, and style numbers stored inside added
 * styles are translated through that same list.
 */
#include "richtext/model/styles/font_infos.h"

#include "platform/sys_color.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

class FontInfosTest : public ::testing::Test
{
protected:
    // Fixes the source of the system colours before each test, so that results do not depend on
    // the colours set on the machine.
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

TEST_F(FontInfosTest, AnIndexOutsideAnswersOnePlaceholderMadeFromStyleZero)
{
    TFontInfos styles;
    TFontInfo *first = styles.Add();
    first->Style.Include(fsBold);
    first->Color = bv::clBlue;
    // With one style in the collection, -1 and 1 are both outside, and GetItem and operator[] must
    // answer the very same object.
    TFontInfo *below = styles.GetItem(-1);
    TFontInfo *beyond = styles[1];
    EXPECT_EQ(below, beyond);
    EXPECT_NE(below, first);
    // Bold comes from style 0, but its blue text colour does not: the placeholder is white on red.
    EXPECT_TRUE(below->Style.Contains(fsBold));
    EXPECT_EQ(below->BackColor, bv::clRed);
    EXPECT_EQ(below->Color, bv::clWhite);
    EXPECT_EQ(below->Collection(), nullptr);
    EXPECT_EQ(styles.Count(), 1);
    first->Size = 30; // the placeholder is not updated later
    // 10 is the size style 0 had when GetItem(-1) first made the placeholder.
    EXPECT_EQ(styles.GetItem(5)->Size, 10);
    EXPECT_EQ(styles.GetItem(0), first);

    TFontInfos empty;
    // Without a style 0 to copy, the placeholder starts from a default style.
    EXPECT_EQ(empty.GetItem(0)->FontName, "Arial");
    EXPECT_EQ(empty.GetItem(0)->Color, bv::clWhite);
}

TEST_F(FontInfosTest, ThePlaceholderIsOfTheCollectionsItemClass)
{
    class TMyFontInfo : public TFontInfo
    {
    public:
        QString ClassName() const override { return "TMyFontInfo"; }
    };
    // The function given to the constructor makes the items, for Add as well as for the
    // placeholder.
    TFontInfos styles(nullptr, [] { return std::make_unique<TMyFontInfo>(); });
    EXPECT_EQ(styles.GetItem(3)->ClassName(), "TMyFontInfo");
    EXPECT_EQ(styles.Add()->ClassName(), "TMyFontInfo");
}

TEST_F(FontInfosTest, FindMatchingStyleTriesTheBaseFirstAndComparesOnlyTheMask)
{
    TFontInfos styles;
    styles.Add()->Size = 12;
    TFontInfo *bold = styles.Add();
    bold->Style.Include(fsBold);
    TFontInfo *boldRed = styles.Add();
    boldRed->Style.Include(fsBold);
    boldRed->Color = bv::clRed;

    TFontInfo wanted;
    wanted.Style.Include(fsBold);
    wanted.Color = bv::clRed;
    // Base style 0 is not bold, so the search goes on to style 1; its different colour is outside
    // the mask.
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, {dvfiBold}), 1);
    // The base wins here although style 1 would match too and comes earlier.
    EXPECT_EQ(styles.FindMatchingStyle(2, wanted, {dvfiBold}), 2);
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, {dvfiBold, dvfiColor}), 2);
    // The wanted style and style 2 both still have the default size, so adding the size to the
    // mask changes nothing.
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, {dvfiBold, dvfiColor, dvfiSize}), 2);
    wanted.Size = 14;
    // The sizes present are 12, 10 and 10.
    EXPECT_EQ(styles.FindMatchingStyle(0, wanted, {dvfiSize}), -1);
}

TEST_F(FontInfosTest, FindCharsetVariantNeverAnswersAUnicodeStyle)
{
    TFontInfos styles;
    styles.Add()->Unicode = true;    // 0: Unicode, charset 1
    styles.Add()->Charset = 204;     // 1: Russian
    TFontInfo *other = styles.Add(); // 2: Russian, but another size
    other->Charset = 204;
    other->Size = 20;
    styles.Add(); // 3: charset 1, not Unicode
    // Style 0 already has charset 1, but as a Unicode style it cannot be the answer, even for
    // itself.
    EXPECT_EQ(styles.FindCharsetVariant(0, 1), 3);
    // Styles 1 and 2 both have charset 204; style 2 fails because its size differs from that of
    // style 0.
    EXPECT_EQ(styles.FindCharsetVariant(0, 204), 1);
    EXPECT_EQ(styles.FindCharsetVariant(1, 204), 1);
    EXPECT_EQ(styles.FindCharsetVariant(3, 204), 1);
    // No other style has size 20, so style 2 has no variant with charset 1.
    EXPECT_EQ(styles.FindCharsetVariant(2, 1), -1);
    EXPECT_EQ(styles.FindCharsetVariant(3, 0), -1);
}

TEST_F(FontInfosTest, MergeMapPrefersTheSameJumpAndUnicode)
{
    TFontInfos target;
    target.Add();                   // 0: plain
    TFontInfo *link = target.Add(); // 1: a link in another size
    link->Jump = true;
    link->Size = 30;
    target.Add()->Unicode = true; // 2: plain Unicode

    TFontInfos source;
    source.Add()->Jump = true; // closest is 0, but the link pass finds 1
    TFontInfo *unicodeLink = source.Add();
    unicodeLink->Jump = true;
    unicodeLink->Unicode = true; // no Unicode link: the Jump pass finds 1
    source.Add()->Unicode = true;
    TFontInfo *big = source.Add();
    big->Size = 30; // the same-Jump-and-Unicode pass already holds 0 (plain, not Unicode)
    TDVIntegerList mapping;
    // MergeMap adds nothing to the target, so each source style has to settle for an existing one.
    target.MergeStyles(source, MergeMap, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 1, 2, 0}));
    EXPECT_EQ(target.Count(), 3);
}

TEST_F(FontInfosTest, MergeTranslatesNextStylesOfAddedStyles)
{
    TFontInfos target;
    target.Add();
    target.Add()->Size = 11;
    target.Add()->Size = 12;
    TFontInfos source;
    source.Add()->Size = 20;
    TFontInfo *second = source.Add();
    second->Size = 21;
    // This is an index into source, where the second style names itself as the next one.
    second->NextStyleNo = 1;
    TDVIntegerList mapping;
    target.MergeStyles(source, MergeAppend, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{3, 4}));
    // Source index 1 became 4 in the mapping, so the copied style still points to itself.
    EXPECT_EQ(target.GetItem(4)->NextStyleNo, 4);

    // Smart: two incoming styles equal to one existing style both map onto it.
    TFontInfos again;
    again.Add()->Size = 11;
    again.Add()->Size = 11;
    // This is the only difference between the two incoming styles: the first maps to target style
    // 1, the second is added as style 5.
    again.GetItem(1)->NextStyleNo = 0;
    target.MergeStyles(again, MergeSmart, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{1, 5}));
    ASSERT_EQ(target.Count(), 6);
    // The incoming value 0 is translated through mapping entry 0, which is 1.
    EXPECT_EQ(target.GetItem(5)->NextStyleNo, 1);
    EXPECT_FALSE(target.GetItem(5)->Standard);
}

} // namespace
} // namespace dv
