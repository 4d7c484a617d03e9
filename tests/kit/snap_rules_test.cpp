#include "kit/snap_rules.h"
#include "qt_print.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A work area that does not start at the screen origin (a panel on the left and at the top).
const QRect kWorkArea(100, 50, 1000, 700); // right edge 1100, bottom edge 750
const QSize kWindow(300, 200);

QPoint Snap(QPoint proposed, SnapSettings settings = {}, QSize size = kWindow)
{
    return SnapWindowPosition(QRect(proposed, size), kWorkArea, settings);
}

} // namespace

TEST(SnapRules, EachEdgeSnapsWithinTheThresholdOnly)
{
    struct Case
    {
        QPoint proposed;
        QPoint expected;
    } cases[] = {
        {{107, 300}, {100, 300}},                           // 7 px right of the left edge
        {{108, 300}, {108, 300}},                           // 8 px: not strictly below the threshold
        {{95, 300}, {100, 300}},                            // 5 px outside the left edge
        {{92, 300}, {92, 300}},   {{400, 57}, {400, 50}},   // top
        {{400, 58}, {400, 58}},   {{793, 300}, {800, 300}}, // right edge at 1093
        {{792, 300}, {792, 300}}, {{806, 300}, {800, 300}}, // right edge 6 px beyond the work area
        {{400, 543}, {400, 550}},                           // bottom edge at 743
        {{400, 542}, {400, 542}}, {{103, 547}, {100, 550}}, // a corner snaps on both axes
        {{500, 400}, {500, 400}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Snap(c.proposed), c.expected) << c.proposed.x() << "," << c.proposed.y();
}

TEST(SnapRules, ThresholdZeroOrLessAndSnapOffDisableSnapping)
{
    for (int threshold : {0, -5}) {
        SnapSettings settings;
        settings.SnapThreshold = threshold;
        EXPECT_EQ(Snap({101, 51}, settings), QPoint(101, 51));
        EXPECT_EQ(Snap({100, 50}, settings), QPoint(100, 50));
    }
    SnapSettings off;
    off.SnapToDesk = false;
    EXPECT_EQ(Snap({103, 53}, off), QPoint(103, 53));
    SnapSettings wide;
    wide.SnapThreshold = 50;
    EXPECT_EQ(Snap({149, 99}, wide), QPoint(100, 50));
}

TEST(SnapRules, RightAndBottomEdgesWinWhenBothOppositeEdgesAreNear)
{
    // 995 x 696 in a 1000 x 700 work area: both edges of each axis are within 8 pixels.
    EXPECT_EQ(Snap({103, 52}, {}, QSize(995, 696)), QPoint(105, 54));
}

TEST(SnapRules, KeepInsidePushesBackAfterSnapping)
{
    SnapSettings keep;
    keep.KeepInsideDesktop = true;
    EXPECT_EQ(Snap({20, 10}, keep), QPoint(100, 50));
    EXPECT_EQ(Snap({900, 600}, keep), QPoint(800, 550));
    EXPECT_EQ(Snap({500, 300}, keep), QPoint(500, 300));
    // Snapped onto the edge, then kept inside: stays on the edge.
    EXPECT_EQ(Snap({104, 300}, keep), QPoint(100, 300));
    // Wider and higher than the work area: the right and bottom edges end on the work area's.
    EXPECT_EQ(Snap({150, 70}, keep, QSize(1200, 800)), QPoint(-100, -50));
    // Without snapping the rule still applies.
    keep.SnapToDesk = false;
    EXPECT_EQ(Snap({95, 745}, keep), QPoint(100, 550));
}

TEST(SnapRules, FitShrinksToTheWorkAreaAndMovesInside)
{
    EXPECT_EQ(FitRectIntoWorkArea(QRect(0, 0, 1500, 900), kWorkArea), kWorkArea);
    EXPECT_EQ(FitRectIntoWorkArea(QRect(300, 200, 400, 300), kWorkArea), QRect(300, 200, 400, 300));
    EXPECT_EQ(FitRectIntoWorkArea(QRect(900, 600, 400, 300), kWorkArea), QRect(700, 450, 400, 300));
    EXPECT_EQ(FitRectIntoWorkArea(QRect(0, 0, 400, 300), kWorkArea), QRect(100, 50, 400, 300));
    EXPECT_EQ(FitRectIntoWorkArea(QRect(500, -40, 400, 900), kWorkArea), QRect(500, 50, 400, 700));
}
