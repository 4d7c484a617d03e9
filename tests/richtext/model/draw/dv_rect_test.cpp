/*
 * Checks the two four-sided value types, one with integers and one with flags. Both can compare,
 * copy and store chosen sides, and side arguments run left, top, right, bottom. The key/value form
 * leaves out default sides, so reading has to restore them from the missing keys. Neither type
 * accepts an assignment from the other.
 */
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/dv_rect.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::TRect;

TDVRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    TDVRect r;
    r.Left = left;
    r.Top = top;
    r.Right = right;
    r.Bottom = bottom;
    return r;
}

TEST(TDVRect, InflatesRaisesAndConvertsRectangles)
{
    const TDVRect offsets = MakeRect(1, 2, 3, 4);
    TRect r{10, 10, 100, 50};
    offsets.InflateRect(r);
    // The offsets push each side outwards: left and top are reduced by 1 and 2, right and bottom
    // increased by 3 and 4.
    EXPECT_EQ(r, (TRect{9, 8, 103, 54}));

    TRect low{0, 5, 2, 1};
    offsets.RaiseRect(low);
    // Each side becomes the larger of the two values, so the top keeps its 5 while the other three
    // are raised.
    EXPECT_EQ(low, (TRect{1, 5, 3, 4}));

    TRect as;
    offsets.GetAsRect(as);
    EXPECT_EQ(as, (TRect{1, 2, 3, 4}));

    // The screen resolution keeps its default of 96, from which the factors below follow.
    TDVDeviceResolution res;
    res.DevicePpiX = 600; // x6.25
    res.DevicePpiY = 192; // x2
    TRect scaled{100, 100, 200, 200};
    offsets.InflateRectScaled(scaled, res);
    EXPECT_EQ(scaled, (TRect{94, 96, 219, 208})); // 6.25 -> 6, 18.75 -> 19
}

TEST(TDVRect, ComparesCopiesAndScoresSideBySide)
{
    const TDVRect a = MakeRect(1, 2, 3, 4);
    // Differs from the first in the top side alone, so the match succeeds when the top is ignored
    // and fails when the other three are.
    TDVRect b = MakeRect(1, 9, 3, 4);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.MatchesExcept(b, false, true, false, false));
    EXPECT_FALSE(a.MatchesExcept(b, true, false, true, true));

    b.CopySides(a, false, true, false, false);
    EXPECT_TRUE(a.IsEqual(b));
    TDVRect c;
    c.CopySides(a, true, false, false, true);
    // The sides that were not copied keep the zero of a new rectangle.
    EXPECT_TRUE(c.IsEqual(MakeRect(1, 0, 0, 4)));
    c.SetAll(7);
    EXPECT_TRUE(c.IsEqual(MakeRect(7, 7, 7, 7)));

    EXPECT_EQ(a.SimilarityTo(a, 100), 400);
    EXPECT_EQ(MakeRect(10, 0, 0, 0).SimilarityTo(MakeRect(15, 0, 0, 0), 100), 350); // 50 + 3 x 100
}

TEST(TDVRect, AssignTakesOnlyRectangles)
{
    TDVRect r;
    r.Assign(MakeRect(5, 6, 7, 8));
    EXPECT_TRUE(r.IsEqual(MakeRect(5, 6, 7, 8)));
    EXPECT_THROW(r.Assign(TDVBooleanRect(false)), EConvertError);
    TDVBooleanRect flags;
    EXPECT_THROW(flags.Assign(r), EConvertError);
}

TEST(TDVRect, KeyValueFormWritesNonZeroSidesInLeftRightTopBottomOrder)
{
    TDVMemIniFile ini;
    MakeRect(0, 0, 0, 0).WriteToIni(ini, "S", "Offsets%s");
    EXPECT_TRUE(ini.Keys("S").isEmpty());
    MakeRect(4, 3, 0, -1).WriteToIni(ini, "S", "Offsets%s");
    // Right is 0 and gets no key, while the negative bottom is written like any other value.
    EXPECT_EQ(ini.Keys("S"), (QStringList{"OffsetsLeft", "OffsetsTop", "OffsetsBottom"}));

    // Starting from 9 proves that a missing key sets the side to 0 and does not leave the old
    // value.
    TDVRect back = MakeRect(9, 9, 9, 9);
    back.ReadFromIni(ini, "S", "Offsets%s");
    EXPECT_TRUE(back.IsEqual(MakeRect(4, 3, 0, -1))); // the missing key reads as 0
}

TEST(TDVBooleanRect, SetsComparesAndCopiesSides)
{
    TDVBooleanRect r(false);
    EXPECT_TRUE(r.IsAllEqualTo(false));
    r.SetValues(true, false, true, false);
    EXPECT_TRUE(r.EqualsValues(true, false, true, false));
    EXPECT_FALSE(r.IsAllEqualTo(true));

    TDVBooleanRect all(true);
    EXPECT_FALSE(r.IsEqual(all));
    // The two differ at top and bottom, exactly the sides ignored here.
    EXPECT_TRUE(r.MatchesExcept(all, false, true, false, true));
    r.CopySides(all, false, true, false, false);
    EXPECT_TRUE(r.EqualsValues(true, true, true, false));
    r.SetAll(true);
    EXPECT_TRUE(r.IsEqual(all));
}

TEST(TDVBooleanRect, KeyValueFormWritesOnlyNo)
{
    TDVMemIniFile ini;
    TDVBooleanRect(true).WriteToIni(ini, "S", "Visible%s");
    EXPECT_TRUE(ini.Keys("S").isEmpty());

    TDVBooleanRect r;
    r.SetValues(true, false, true, false);
    r.WriteToIni(ini, "S", "Visible%s");
    // The true sides leave no key, so a missing key has to mean true when read.
    EXPECT_EQ(ini.Keys("S"), (QStringList{"VisibleTop", "VisibleBottom"}));
    EXPECT_EQ(ini.ReadString("S", "VisibleTop", ""), "No");

    ini.WriteString("S", "VisibleLeft", "garbage"); // anything but "yes" reads as No
    TDVBooleanRect back;
    back.ReadFromIni(ini, "S", "Visible%s");
    // Left is now false because of the unreadable text, and right is true because it has no key.
    EXPECT_TRUE(back.EqualsValues(false, false, true, false));
}

} // namespace
} // namespace dv
