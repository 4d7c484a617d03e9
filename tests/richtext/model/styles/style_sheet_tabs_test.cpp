/*
 * Looks up the tab stop that follows a given position, with default stops, explicit stops, an
 * indent, device scaling and right-to-left text. The fixture's Find wraps the lookup and returns
 * its three results together, while AddTab prepares explicit stops on a paragraph style.
 */
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/style_sheet.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

struct TabStop
{
    int position;
    QString leader;
    TDVTabAlign align;
};

class FindNextTabStopTest : public ::testing::Test
{
protected:
    TabStop Find(int paraNo, int x, int p = 0, int q = 0, TDVBiDiMode bidi = dvbdUnspecified) const
    {
        // These start values match no default stop. A result that the lookup fails to set
        // therefore shows up as -1, "?" or centre alignment.
        TabStop stop{-1, QStringLiteral("?"), dvtaCenter};
        sheet.FindNextTabStop(paraNo, x, res, stop.position, stop.leader, stop.align, bidi, p, q);
        return stop;
    }
    void AddTab(int paraNo, int position, TDVTabAlign align, const QString &leader)
    {
        TDVTabInfo *tab = sheet.ParaStyles()[paraNo]->Tabs.Add();
        tab->SetPosition(position);
        tab->SetAlign(align);
        tab->SetLeader(leader);
    }

    TDVStyle sheet;
    TDVDeviceResolution res; // screen = device: no scaling
};

TEST_F(FindNextTabStopTest, DefaultStopsAreMultiplesOfTheDefaultWidth)
{
    EXPECT_EQ(Find(0, 10).position, 48);
    EXPECT_EQ(Find(0, 10).leader, "");
    EXPECT_EQ(Find(0, 10).align, dvtaLeft);
    // The next stop must lie strictly beyond the position: at 48 the answer is 96, otherwise a tab
    // would have no width.
    EXPECT_EQ(Find(0, 48).position, 96);
    sheet.DefTabWidth = 0;
    // Without a default width there are no multiples to use, so the stop is one pixel further on,
    // 10 + 1, and the tab still advances.
    EXPECT_EQ(Find(0, 10).position, 11);
}

TEST_F(FindNextTabStopTest, IndentStopComesBeforeLaterStops)
{
    EXPECT_EQ(Find(0, 10, 30).position, 30);
    EXPECT_EQ(Find(0, 30, 30).position, 48);
    AddTab(0, 100, dvtaRight, ".");
    EXPECT_EQ(Find(0, 10, 30).position, 30); // the indent lies before the first stop
    EXPECT_EQ(Find(0, 10, 30).leader, "");
}

TEST_F(FindNextTabStopTest, TabStopsGiveTheirAlignmentAndLeader)
{
    AddTab(0, 100, dvtaRight, ".");
    AddTab(0, 200, dvtaCenter, "-");
    const TabStop second = Find(0, 120);
    EXPECT_EQ(second.position, 200);
    EXPECT_EQ(second.align, dvtaCenter);
    EXPECT_EQ(second.leader, "-");
    EXPECT_EQ(Find(0, 50).align, dvtaRight);
    // Past the last explicit stop the default multiples resume: 240 is 5 times 48, the first one
    // after 210.
    EXPECT_EQ(Find(0, 210).position, 240);
    EXPECT_EQ(Find(0, 210).leader, "");
}

TEST_F(FindNextTabStopTest, MarginAndDeviceScalingApply)
{
    AddTab(0, 100, dvtaLeft, "");
    res.DevicePpiX = 192; // the stop at 100 lies at 200 on the device
    res.DeviceLeftMargin = 20;
    // The margin is taken off before the search and added again afterwards: 170 - 20 = 150, the
    // next stop is 200, and 200 + 20 = 220.
    EXPECT_EQ(Find(0, 20 + 150).position, 220);
    EXPECT_EQ(Find(0, 20 + 200).position, 20 + 288); // default width 96 on the device
}

TEST_F(FindNextTabStopTest, RightToLeftMeasuresFromTheOtherSide)
{
    // Right-to-left, P 10, Q 40: X 5 becomes 35 against the indent stop 40, then shifts back.
    const TabStop stop = Find(0, 5, 10, 40, dvbdRightToLeft);
    EXPECT_EQ(stop.position, 40 - 40 + 10);
    sheet.ParaStyles()[1]->BiDiMode = dvbdRightToLeft; // taken from the paragraph when unspecified
    EXPECT_EQ(Find(1, 5, 10, 40).position, 10);
    // X 50 becomes 50 - 10 + 40 = 80, which is already past the indent stop at 40. The default
    // stop 96 is used and shifts back to 66.
    EXPECT_EQ(Find(1, 50, 10, 40).position, 96 - 40 + 10); // 80 -> 96
}

} // namespace
} // namespace dv
