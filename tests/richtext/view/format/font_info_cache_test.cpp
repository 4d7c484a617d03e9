/*
 * Checks the two font info caches, one giving each style its own canvas and the other sharing the
 * reference canvas, against the same expectations. The parameterized tests run once per cache kind
 * through Make, which builds the cache over the fixture's sheet and canvas, and cover creation on
 * demand, scaling and style numbers outside the sheet. The two plain tests at the end cover what
 * differs: whose canvas an entry points to and when a style's font is applied to it again.
 */
#include "richtext/view/format/font_info_cache.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;

// Three text styles of 10, 20 and 30 points; the fixed-metrics canvas makes a style's em height its
// pixel size (13, 27 and 40 at 96 pixels per inch) and its advance half of that.
class FontInfoCacheTest : public ::testing::TestWithParam<bool>
{
protected:
    FontInfoCacheTest()
    {
        Sheet.TextStyles().Clear();
        for (int size : {10, 20, 30}) {
            TFontInfo &style = *Sheet.TextStyles().Add();
            style.FontName = QStringLiteral("DejaVu Sans");
            style.Size = size;
        }
        // Only the middle style is shifted, so the expected shift of the other two is 0.
        Sheet.TextStyles().GetItem(1)->VShift = 50;
    }

    std::unique_ptr<TDVFontInfoCache> Make(bool useStyleResolution = false)
    {
        if (GetParam())
            return std::make_unique<TDVFontInfoCacheFast>(nullptr, useStyleResolution, Reference, Sheet);
        return std::make_unique<TDVFontInfoCacheLowResource>(nullptr, useStyleResolution, Reference, Sheet);
    }

    TDVStyle Sheet;
    // Fixed metrics keep the expected numbers independent of the fonts installed.
    Canvas Reference{nullptr, TextMetricsSource::Fixed};
};

TEST_P(FontInfoCacheTest, EntriesAreMadeOnDemandWithTheStyleMetrics)
{
    auto cache = Make();
    ASSERT_EQ(cache->Count(), 3);
    // Items only looks an entry up, so it is still null here although Count already covers the
    // three styles; GetItem is what creates it.
    EXPECT_EQ(cache->Items(0), nullptr);

    struct Case
    {
        int StyleNo, Ascent, VShift, HyphenWidth;
    };
    // Style 1 has 20 points: 20 * 96 / 72 = 26.7 gives an ascent of 27, half of that a hyphen 13
    // wide, and half of the height 33 a shift of 16.5, rounded to 17. The styles are asked for out
    // of order because no entry may depend on an earlier one.
    for (const Case &c : {Case{1, 27, 17, 13}, Case{0, 13, 0, 6}, Case{2, 40, 0, 20}}) {
        SCOPED_TRACE(c.StyleNo);
        TDVFontInfoCacheItem *item = cache->GetItem(c.StyleNo);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->FontInfo, Sheet.TextStyles().GetItem(c.StyleNo));
        EXPECT_EQ(item->TextMetric.tmAscent, c.Ascent);
        // VShift: 50 % of the font height (ascent + descent 27 + 6).
        EXPECT_EQ(item->VShift, c.VShift);
        EXPECT_EQ(item->HyphenWidth, c.HyphenWidth);
        EXPECT_EQ(item->HyphenHeight, item->TextMetric.tmHeight);
        EXPECT_EQ(cache->GetItem(c.StyleNo), item);
    }
    EXPECT_EQ(cache->Count(), 3);
}

TEST_P(FontInfoCacheTest, StyleResolutionScalesTheFontHeights)
{
    // At 192 pixels per inch 10 points are 26.7 pixels, so 27; a cache made without style
    // resolution ignores this value and stays at 13.
    Sheet.TextStyles().OwnPixelsPerInch = 192;
    EXPECT_EQ(Make(true)->GetItem(0)->TextMetric.tmAscent, 27);
    EXPECT_EQ(Make(false)->GetItem(0)->TextMetric.tmAscent, 13);
}

TEST_P(FontInfoCacheTest, AStyleNumberBeyondTheSheetGetsThePlaceholder)
{
    auto cache = Make();
    TDVFontInfoCacheItem *item = cache->GetItem(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->FontInfo, Sheet.TextStyles().GetItem(7));
    // The cache grew from 3 entries to 8 so that index 7 exists.
    EXPECT_EQ(cache->Count(), 8);
    EXPECT_EQ(cache->GetItem(7), item);
    EXPECT_THROW(cache->GetItem(-1), EListError);
}

INSTANTIATE_TEST_SUITE_P(FastAndLowResource, FontInfoCacheTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Fast" : "LowResource"; });

TEST(FontInfoCacheFast, EveryStyleHasItsOwnCanvasAndTheReferenceIsLeftAlone)
{
    TDVStyle sheet;
    sheet.TextStyles().Clear();
    sheet.TextStyles().Add()->Size = 10;
    sheet.TextStyles().Add()->Size = 20;
    Canvas reference(nullptr, TextMetricsSource::Fixed);
    // A height neither style produces (they give -13 and -27), so a write to the reference canvas
    // would show in the check below.
    reference.Font().Height = -50;
    TDVFontInfoCacheFast cache(nullptr, false, reference, sheet);

    TDVFontInfoCacheItem *small = cache.GetItem(0);
    TDVFontInfoCacheItem *large = cache.GetItem(1);
    EXPECT_NE(small->Canvas, &reference);
    EXPECT_NE(small->Canvas, large->Canvas);
    EXPECT_EQ(small->Canvas->Font().Height, -13);
    EXPECT_EQ(large->Canvas->Font().Height, -27);
    EXPECT_EQ(reference.Font().Height, -50);
    EXPECT_EQ(small->Canvas->MetricsSource(), TextMetricsSource::Fixed);
}

TEST(FontInfoCacheLowResource, SharesTheReferenceCanvasAndReappliesOnlyOnAStyleChange)
{
    TDVStyle sheet;
    sheet.TextStyles().Clear();
    sheet.TextStyles().Add()->Size = 10;
    sheet.TextStyles().Add()->Size = 20;
    Canvas reference(nullptr, TextMetricsSource::Fixed);
    TDVFontInfoCacheLowResource cache(nullptr, false, reference, sheet);

    EXPECT_EQ(cache.GetItem(1)->Canvas, &reference);
    EXPECT_EQ(reference.Font().Height, -27);
    EXPECT_EQ(cache.GetItem(0)->Canvas, &reference);
    EXPECT_EQ(reference.Font().Height, -13);

    // The line builder records the style it left on the canvas; asking for it again changes nothing.
    cache.LastStyleNo = 0;
    // A marker height: it survives only if GetItem leaves the font untouched.
    reference.Font().Height = -99;
    cache.GetItem(0);
    EXPECT_EQ(reference.Font().Height, -99);
    // A new reading order applies the style again.
    cache.CurBiDiMode = dvbdLeftToRight;
    cache.GetItem(0);
    EXPECT_EQ(reference.Font().Height, -13);
    EXPECT_EQ(cache.GetItem(0)->BiDiMode, dvbdLeftToRight);
}

} // namespace
} // namespace dv
