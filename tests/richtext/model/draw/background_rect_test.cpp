/*
 * Checks the paragraph background record: property masks, growth by its offsets, similarity scores
 * and its key-value form.
 */
#include "richtext/model/draw/background_rect.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TDVBackgroundRect, MatchesAndCopiesByBackgroundBits)
{
    TDVBackgroundRect a;
    TDVBackgroundRect b;
    b.Color = bv::clRed;
    b.BorderOffsets.Top = 2;
    EXPECT_FALSE(a.IsEqual(b));
    // The mask names what to ignore. Leaving out the colour alone is not enough, because the top
    // offsets still differ.
    EXPECT_FALSE(a.MatchesExcept(b, ParaProperty(dvpiBackground_Color)));
    EXPECT_TRUE(a.MatchesExcept(b, ParaProperty(dvpiBackground_Color) | ParaProperty(dvpiBackground_BO_Top)));
    EXPECT_FALSE(a.MatchesExcept(b, dvpiAllProperties & ~ParaProperty(dvpiBackground_BO_Top)));

    // dvpiBorder_Color belongs to the border, so a.Color must stay clNone; just the top offset is
    // taken over.
    a.CopyProperties(b, ParaProperty(dvpiBackground_BO_Top) | ParaProperty(dvpiBorder_Color));
    EXPECT_EQ(a.Color, bv::clNone);
    EXPECT_EQ(a.BorderOffsets.Top, 2);
    a.CopyProperties(b, ParaProperty(dvpiBackground_Color));
    EXPECT_TRUE(a.IsEqual(b));

    TDVBackgroundRect c;
    c.Assign(b);
    EXPECT_TRUE(c.IsEqual(b));
    EXPECT_THROW(c.Assign(TDVRect()), EConvertError);
}

TEST(TDVBackgroundRect, ExpandsByItsOffsets)
{
    TDVBackgroundRect back;
    back.BorderOffsets.SetAll(2);
    bv::platform::TRect r{10, 10, 20, 20};
    back.ExpandRect(r);
    EXPECT_EQ(r, (bv::platform::TRect{8, 8, 22, 22}));
    TDVDeviceResolution res;
    res.DevicePpiX = res.DevicePpiY = 192;
    // At 192 dpi the offset 2 becomes 4 device pixels, which takes 8 to 4 and 22 to 26.
    back.ExpandRectScaled(r, res);
    EXPECT_EQ(r, (bv::platform::TRect{4, 4, 26, 26}));
}

TEST(TDVBackgroundRect, SimilarityAddsColourScoreAndOffsets)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    const TDVBackgroundRect none;
    EXPECT_EQ(none.SimilarityTo(none), 80000 + 400); // clNone with clNone: 3 x 10000 + 50000
    TDVBackgroundRect red;
    red.Color = bv::clRed;
    // The 400 left over comes from the equal offsets.
    EXPECT_EQ(none.SimilarityTo(red), 400); // clNone against a colour scores 0
}

TEST(TDVBackgroundRect, KeyValueForm)
{
    TDVMemIniFile ini;
    TDVBackgroundRect().WriteToIni(ini, "P", "Background%s");
    // Default values are not written at all. For the others, %s in the pattern is replaced by the
    // property's name, and reading back must give an equal record.
    EXPECT_TRUE(ini.Keys("P").isEmpty());
    TDVBackgroundRect b;
    b.Color = 0x123456;
    b.BorderOffsets.Right = 7;
    b.WriteToIni(ini, "P", "Background%s");
    EXPECT_EQ(ini.Keys("P"), (QStringList{"BackgroundColor", "BackgroundOffsetsRight"}));
    TDVBackgroundRect back;
    back.ReadFromIni(ini, "P", "Background%s");
    EXPECT_TRUE(back.IsEqual(b));
}

} // namespace
} // namespace dv
