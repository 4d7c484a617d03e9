#include "kit/range_bar_model.h"

#include "qt_print.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kit;

namespace {

// A horizontal bar without frame and arrows: the track is exactly [0, length).
TArrowBarLayout BareTrack(int length)
{
    TArrowBarLayout layout;
    layout.Width = length;
    layout.Height = 16;
    layout.FrameWidth = 0;
    layout.ShowArrows = false;
    return layout;
}

TRangeBarModel ModelOf(int range, int window, double position = 0)
{
    TRangeBarModel model;
    model.SetRangeAndWindow(range, window, 100);
    model.SetPosition(position);
    return model;
}

} // namespace

TEST(ArrowBarLayout, ArrowButtonSize)
{
    struct Case
    {
        TScrollBarKind kind;
        int width, height, frame;
        bool arrows;
        int buttonSize;
        bool flat;
        int expected;
    };
    const Case cases[] = {
        {sbHorizontal, 100, 16, 1, true, 0, false, 14}, // as thick as the client
        {sbHorizontal, 100, 16, 1, true, 0, true, 13},  // the flat look is one shorter
        {sbHorizontal, 100, 16, 1, false, 0, false, 0}, // no arrows
        {sbVertical, 16, 200, 0, true, 0, false, 16},
        {sbVertical, 50, 200, 0, true, 0, false, 32},    // never thicker than 32
        {sbHorizontal, 100, 16, 0, true, 40, false, 40}, // explicit size
        {sbHorizontal, 20, 16, 1, true, 0, false, 9},    // two buttons would not fit: half the length
        {sbHorizontal, 20, 16, 1, true, 0, true, 8},
        {sbHorizontal, 4, 16, 1, true, 0, false, 0}, // half of 2 is below 2
        {sbHorizontal, 6, 16, 1, true, 0, true, 0},  // 2 - 1 is below 2
    };
    for (const Case &c : cases) {
        TArrowBarLayout layout;
        layout.Kind = c.kind;
        layout.Width = c.width;
        layout.Height = c.height;
        layout.FrameWidth = c.frame;
        layout.ShowArrows = c.arrows;
        layout.ButtonSize = c.buttonSize;
        layout.Flat = c.flat;
        EXPECT_EQ(layout.ArrowButtonSize(), c.expected) << c.width << " x " << c.height << " flat " << c.flat;
    }
}

TEST(RangeBarModel, HandleSizeAndPlaceWithHalvesToEven)
{
    struct Case
    {
        int track, range, window;
        double position;
        int start, size;
    };
    const Case cases[] = {
        {200, 1000, 100, 0, 0, 20},     // in proportion
        {200, 1000, 100, 900, 180, 20}, // at the end
        {200, 1000, 100, 12.5, 2, 20},  // 2.5 rounds to 2
        {200, 1000, 100, 17.5, 4, 20},  // 3.5 rounds to 4
        {205, 1000, 100, 0, 0, 20},     // size 20.5 rounds to 20
        {215, 1000, 100, 0, 0, 22},     // size 21.5 rounds to 22
        {200, 1000, 10, 0, 0, 17},      // minimum size
        {200, 1000, 10, 990, 183, 17},  // ... moving over track - 17 pixels
        {200, 1000, 10, 495, 92, 17},   // 91.5 rounds to 92
        {18, 1000, 10, 990, 1, 17},     // the shortest track with a handle
        {200, 100, 100, 0, 0, 200},     // everything visible: the handle fills the track
        {200, 0, 100, 0, 0, 200},       // no range at all
    };
    for (const Case &c : cases) {
        const TArrowBarLayout layout = BareTrack(c.track);
        const QRect handle = ModelOf(c.range, c.window, c.position).HandleBounds(layout);
        EXPECT_EQ(handle, QRect(c.start, 0, c.size, 16))
            << "track " << c.track << " range " << c.range << " window " << c.window << " position " << c.position;
    }
}

TEST(RangeBarModel, ShortTrackHasNoHandleAndClicksPageTowardTheClick)
{
    TArrowBarLayout layout = BareTrack(17);
    const TRangeBarModel model = ModelOf(1000, 10);
    const QRect handle = model.HandleBounds(layout);
    EXPECT_TRUE(handle.isEmpty());
    // Without a handle the track splits at its centre.
    EXPECT_EQ(layout.ZoneAt(QPoint(3, 5), handle), rzTrackBefore);
    EXPECT_EQ(layout.ZoneAt(QPoint(12, 5), handle), rzTrackAfter);
    EXPECT_EQ(layout.ZoneBounds(rzTrackBefore, handle), QRect(0, 0, 8, 16));
    EXPECT_EQ(layout.ZoneBounds(rzTrackAfter, handle), QRect(8, 0, 9, 16));
}

TEST(RangeBarModel, DragMapsPixelsToPositionsAndBack)
{
    struct Case
    {
        int range, window, track;
        double start;
        int distance;
        double expected;
    };
    const Case cases[] = {
        {1000, 100, 200, 0, 10, 50},     // range * d / n
        {999, 100, 200, 0, 1, 4.995},    // not rounded while the handle is in proportion
        {1000, 100, 200, 300, -20, 200}, // backwards from the start position
        {1000, 10, 200, 0, 1, 5},        // minimum handle: round(990 / 183)
        {1000, 10, 200, 0, 10, 54},      // round(54.098)
        {6, 1, 19, 0, 1, 2},             // 2.5 rounds to 2
        {6, 1, 19, 0, 3, 8},             // 7.5 rounds to 8
        {100, 100, 200, 40, 25, 40},     // nothing to scroll: no movement
    };
    for (const Case &c : cases) {
        const TRangeBarModel model = ModelOf(c.range, c.window);
        EXPECT_DOUBLE_EQ(model.DragPosition(c.start, c.distance, c.track), c.expected)
            << "range " << c.range << " window " << c.window << " d " << c.distance;
    }

    // Dragging the handle by d pixels from the start puts it d pixels further, in both handle modes.
    for (int window : {100, 10}) {
        const TArrowBarLayout layout = BareTrack(200);
        TRangeBarModel model = ModelOf(1000, window);
        const int travel = 200 - model.HandleBounds(layout).width();
        for (int d = 0; d <= travel; ++d) {
            model.SetPosition(model.DragPosition(0, d, 200));
            ASSERT_EQ(model.HandleBounds(layout).x(), d) << "window " << window << " d " << d;
        }
    }
}

TEST(RangeBarModel, RangeAndWindow)
{
    TRangeBarModel model;
    EXPECT_TRUE(model.SetRangeAndWindow(1000, 0, 150));
    EXPECT_EQ(model.VisibleSpan(), 150); // the bar's length when no window is set
    EXPECT_EQ(model.Window(), 0);

    // Setting the window to the current span with the same range stores nothing.
    EXPECT_FALSE(model.SetRangeAndWindow(1000, 150, 150));
    EXPECT_EQ(model.Window(), 0);

    // A new bar length alone changes nothing until range or window are set again.
    EXPECT_FALSE(model.SetRangeAndWindow(1000, 150, 300));
    EXPECT_EQ(model.VisibleSpan(), 150);
    EXPECT_TRUE(model.SetRangeAndWindow(1000, 0, 300));
    EXPECT_EQ(model.VisibleSpan(), 300);

    model.SetPosition(600);
    EXPECT_TRUE(model.SetRangeAndWindow(800, 100, 300));
    EXPECT_EQ(model.Window(), 100);
    EXPECT_EQ(model.VisibleSpan(), 100);
    EXPECT_EQ(model.Position(), 600);
    EXPECT_TRUE(model.SetRangeAndWindow(500, 100, 300));
    EXPECT_EQ(model.Position(), 400); // clamped to range - span
}

TEST(RangeBarModel, ZeroAndNegativeRanges)
{
    TRangeBarModel model = ModelOf(200, 0);
    EXPECT_TRUE(model.SetRangeAndWindow(-50, -3, 100));
    EXPECT_EQ(model.Range(), 0);
    EXPECT_EQ(model.Window(), 0);
    EXPECT_EQ(model.VisibleSpan(), 100);
    EXPECT_FALSE(model.CanScroll());
    EXPECT_FALSE(model.SetPosition(25));
    EXPECT_EQ(model.Position(), 0);
    EXPECT_EQ(model.HandleBounds(BareTrack(100)), QRect(0, 0, 100, 16));

    // A window wider than the range: nothing to scroll either.
    model.SetRangeAndWindow(50, 80, 100);
    EXPECT_FALSE(model.CanScroll());
    EXPECT_EQ(model.MaxPosition(), 0);
    // A bar with no length and no window: the whole range is scrollable.
    TRangeBarModel empty;
    empty.SetRangeAndWindow(10, 0, 0);
    EXPECT_TRUE(empty.CanScroll());
    EXPECT_TRUE(empty.SetPosition(10));
    EXPECT_EQ(empty.Position(), 10);
}

TEST(RangeBarModel, PositionIsClampedAndReportsOnlyRealMoves)
{
    TRangeBarModel model = ModelOf(1000, 100);
    EXPECT_TRUE(model.SetPosition(2000));
    EXPECT_EQ(model.Position(), 900);
    EXPECT_FALSE(model.SetPosition(5000)); // clamps to where it already is
    EXPECT_FALSE(model.SetPosition(900));
    EXPECT_TRUE(model.SetPosition(-1));
    EXPECT_EQ(model.Position(), 0);
    EXPECT_TRUE(model.SetPosition(12.25));
    EXPECT_FLOAT_EQ(model.Position(), 12.25f);
    // Values beyond what a float holds clamp like any other; NaN is no position at all.
    EXPECT_TRUE(model.SetPosition(1e300));
    EXPECT_EQ(model.Position(), 900);
    EXPECT_TRUE(model.SetPosition(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ(model.Position(), 0);
    EXPECT_FALSE(model.SetPosition(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(model.Position(), 0);
}

TEST(RangeBarModel, IncrementStaysInItsRange)
{
    TRangeBarModel model;
    EXPECT_EQ(model.Increment(), 8);
    model.SetIncrement(0);
    EXPECT_EQ(model.Increment(), 1);
    model.SetIncrement(100000);
    EXPECT_EQ(model.Increment(), 32768);
}

TEST(ArrowBarLayout, ZonesAlongTheBar)
{
    // 100 x 16 with a frame: client 98 x 14, buttons of 14, handle at 40..60.
    TArrowBarLayout layout;
    const QRect handle(40, 0, 20, 14);
    struct Case
    {
        int x;
        TRBZone zone;
    };
    const Case cases[] = {{-1, rzNone},        {0, rzPrevButton},  {13, rzPrevButton}, {14, rzTrackBefore},
                          {39, rzTrackBefore}, {40, rzHandle},     {59, rzHandle},     {60, rzTrackAfter},
                          {83, rzTrackAfter},  {84, rzNextButton}, {97, rzNextButton}, {98, rzNone}};
    for (const Case &c : cases)
        EXPECT_EQ(layout.ZoneAt(QPoint(c.x, 7), handle), c.zone) << "x " << c.x;
    EXPECT_EQ(layout.ZoneAt(QPoint(50, 14), handle), rzNone); // below the client area

    EXPECT_EQ(layout.ZoneBounds(rzPrevButton, handle), QRect(0, 0, 14, 14));
    EXPECT_EQ(layout.ZoneBounds(rzTrackBefore, handle), QRect(14, 0, 26, 14));
    EXPECT_EQ(layout.ZoneBounds(rzHandle, handle), handle);
    EXPECT_EQ(layout.ZoneBounds(rzTrackAfter, handle), QRect(60, 0, 24, 14));
    EXPECT_EQ(layout.ZoneBounds(rzNextButton, handle), QRect(84, 0, 14, 14));
    EXPECT_TRUE(layout.ZoneBounds(rzNone, handle).isEmpty());

    // Without arrows the outermost pixel at each end belongs to no zone.
    layout.ShowArrows = false;
    EXPECT_EQ(layout.ZoneAt(QPoint(0, 7), handle), rzNone);
    EXPECT_EQ(layout.ZoneAt(QPoint(1, 7), handle), rzTrackBefore);
    EXPECT_EQ(layout.ZoneAt(QPoint(96, 7), handle), rzTrackAfter);
    EXPECT_EQ(layout.ZoneAt(QPoint(97, 7), handle), rzNone);

    // A vertical bar measures along y.
    TArrowBarLayout vertical;
    vertical.Kind = sbVertical;
    vertical.Width = 16;
    vertical.Height = 100;
    EXPECT_EQ(vertical.ZoneAt(QPoint(7, 90), QRect(0, 40, 14, 20)), rzNextButton);
    EXPECT_EQ(vertical.ZoneAt(QPoint(7, 30), QRect(0, 40, 14, 20)), rzTrackBefore);
    EXPECT_EQ(vertical.TrackBounds(), QRect(0, 14, 14, 70));
}

TEST(RangeBarModel, WhatOneStepInEachZoneDoes)
{
    const TRangeBarModel model = ModelOf(1000, 100, 500);
    struct Case
    {
        TRBZone pressed, underCursor;
        std::optional<double> target;
    };
    const Case cases[] = {
        {rzPrevButton, rzNone, 492}, // one increment, wherever the cursor is
        {rzNextButton, rzTrackBefore, 508},
        {rzTrackBefore, rzTrackBefore, 400}, // a page while the cursor is before the handle
        {rzTrackBefore, rzPrevButton, 400},
        {rzTrackBefore, rzHandle, std::nullopt}, // the handle has reached the cursor
        {rzTrackAfter, rzNextButton, 600},
        {rzTrackAfter, rzTrackBefore, std::nullopt},
        {rzHandle, rzHandle, std::nullopt},
        {rzNone, rzTrackAfter, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model.StepTarget(c.pressed, c.underCursor), c.target) << c.pressed << " " << c.underCursor;

    EXPECT_EQ(model.WheelTarget(120), 492); // a notch away from the user moves toward the start
    EXPECT_EQ(model.WheelTarget(-240), 516);
    EXPECT_EQ(model.WheelTarget(60), 496); // fine-grained wheels move part of a step
}
