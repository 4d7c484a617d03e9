/*
 * Checks the arithmetic between native scroll bars and range bars on plain values, without widgets
 * or an event loop. MirrorNativeBar turns a native state into what the bar shows, in units that
 * depend on the host kind and direction; NativeValueFor turns a bar position back into a native
 * value within the native limits. The last test checks which pan cursor belongs to a pointer
 * offset.
 */
#include "kit/pan_cursor.h"
#include "kit/scroll_mirror.h"

#include <gtest/gtest.h>
#include <string>

using namespace kit;

TEST(ScrollMirror, RangeBarShowsTheNativeStateInEachHostsUnits)
{
    struct Case
    {
        const char *what;
        TScrollHostKind kind;
        bool vertical;
        TNativeScrollState state;
        TMirroredBar expected;
    };
    // A state lists minimum, maximum, page, single step and value; a result lists range, window,
    // increment and position. The range is maximum - minimum + page and the position counts from
    // the minimum: {10, 20, 5, 1, 12} gives range 15 and position 2.
    const Case cases[] = {
        // 51 lines of 15 pixels, 6 visible, the 11th at the top.
        {"memo lines", TScrollHostKind::Memo, true, {0, 45, 6, 1, 10}, {765, 90, 15, 150}},
        {"memo columns in pixels", TScrollHostKind::Memo, false, {0, 300, 200, 20, 40}, {500, 200, 15, 40}},
        {"list box items", TScrollHostKind::ListBox, true, {0, 32, 8, 1, 5}, {40, 8, 1, 5}},
        {"grid rows", TScrollHostKind::DrawGrid, true, {0, 27, 3, 1, 0}, {30, 3, 1, 0}},
        {"list view steps a page", TScrollHostKind::ListView, true, {0, 33, 7, 1, 4}, {40, 7, 7, 4}},
        {"list view columns", TScrollHostKind::ListView, false, {0, 120, 134, 67, 30}, {254, 134, 134, 30}},
        {"values from a minimum", TScrollHostKind::ListBox, true, {10, 20, 5, 1, 12}, {15, 5, 1, 2}},
        {"nothing to scroll", TScrollHostKind::ListBox, true, {0, 0, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (const Case &c : cases) {
        // The 15 is the height of a memo line. It scales the vertical memo bar and sets the
        // increment of the horizontal one; the other kinds here ignore it.
        const TMirroredBar bar = MirrorNativeBar(c.kind, c.vertical, c.state, {15, 0});
        EXPECT_EQ(bar.Range, c.expected.Range) << c.what;
        EXPECT_EQ(bar.Window, c.expected.Window) << c.what;
        EXPECT_EQ(bar.Increment, c.expected.Increment) << c.what;
        EXPECT_EQ(bar.Position, c.expected.Position) << c.what;
    }
}

TEST(ScrollMirror, UserPositionsBecomeWholeNativeUnits)
{
    const TNativeScrollState memo{0, 45, 6, 1, 0};
    EXPECT_EQ(NativeValueFor(TScrollHostKind::Memo, true, memo, 157, {15, 0}), 10); // 10.47 lines
    EXPECT_EQ(NativeValueFor(TScrollHostKind::Memo, true, memo, 158, {15, 0}), 11); // 10.53 lines
    // A position far past the end is limited to the native maximum.
    EXPECT_EQ(NativeValueFor(TScrollHostKind::Memo, true, memo, 1e6, {15, 0}), 45);
    EXPECT_EQ(NativeValueFor(TScrollHostKind::Memo, false, memo, 17, {15, 0}), 17); // pixels

    const TNativeScrollState list{0, 32, 8, 1, 0};
    EXPECT_EQ(NativeValueFor(TScrollHostKind::ListBox, true, list, 7.5, {}), 8); // halves to even
    EXPECT_EQ(NativeValueFor(TScrollHostKind::ListBox, true, list, 6.5, {}), 6);
    // The minimum is added back before limiting: 2 becomes 12, while -4 becomes 6 and is raised to
    // 10.
    EXPECT_EQ(NativeValueFor(TScrollHostKind::DrawGrid, true, {10, 20, 5, 1, 12}, 2, {}), 12);
    EXPECT_EQ(NativeValueFor(TScrollHostKind::DrawGrid, true, {10, 20, 5, 1, 12}, -4, {}), 10);
}

TEST(ScrollMirror, RichTextBarsCountPixelsOfStepsAndTheClientArea)
{
    // Steps of 12 pixels, the largest position 40, 125 pixels of client height, at step 7.
    const TNativeScrollState vertical{0, 40, 10, 1, 7};
    // The pair holds the pixels of a step and the client size. The window is the true client
    // height of 125, not the native page of 10 * 12 = 120; the position is 7 * 12 = 84.
    const TMirroredBar down = MirrorNativeBar(TScrollHostKind::RichText, true, vertical, {12, 125});
    EXPECT_EQ(down.Range, 40 * 12 + 125);
    EXPECT_EQ(down.Window, 125);
    EXPECT_EQ(down.Increment, 12);
    EXPECT_EQ(down.Position, 84);
    // Horizontal positions are pixels; the bar still steps by the vertical step.
    const TNativeScrollState horizontal{0, 300, 200, 12, 40};
    const TMirroredBar across = MirrorNativeBar(TScrollHostKind::RichText, false, horizontal, {12, 200});
    EXPECT_EQ(across.Range, 500);
    EXPECT_EQ(across.Window, 200);
    EXPECT_EQ(across.Increment, 12);
    EXPECT_EQ(across.Position, 40);

    // A position inside a step scrolls to that step, not to the nearest one.
    EXPECT_EQ(NativeValueFor(TScrollHostKind::RichText, true, vertical, 95, {12, 125}), 7);
    // 95 / 12 is 7.9, which is cut to 7 above, where a memo would round to 8.
    EXPECT_EQ(NativeValueFor(TScrollHostKind::RichText, true, vertical, 1e6, {12, 125}), 40);
    EXPECT_EQ(NativeValueFor(TScrollHostKind::RichText, false, horizontal, 40.9, {12, 200}), 40);
}

TEST(PanCursor, ArrowTowardThePointer)
{
    struct Case
    {
        int dx, dy;
        const char *name;
    };
    // An axis counts toward a direction only from 9 pixels on, so (20, 8) points east and not
    // south-east. At (8, 0) neither axis counts, and the sign of dy decides: zero goes south.
    const Case cases[] =
        {
            {0, 0, "VT_MOVEALL"}, {7, -7, "VT_MOVEALL"}, {9, 9, "VT_MOVESE"},   {0, -20, "VT_MOVEN"},
            {0, 20, "VT_MOVES"},  {8, -9, "VT_MOVEN"},   {-9, -9, "VT_MOVENW"}, {-9, 0, "VT_MOVEW"},
            {-9, 9, "VT_MOVESW"}, {9, -9, "VT_MOVENE"},  {20, 8, "VT_MOVEE"},   {-20, -8, "VT_MOVEW"},
            {8, 0, "VT_MOVES"}, // just outside the still square and not yet sideways
        };
    // Comparing as std::string compares the names' text; two plain char pointers would be compared
    // by address.
    for (const Case &c : cases)
        EXPECT_EQ(std::string(PanCursorName(PanCursorFor(c.dx, c.dy))), c.name) << c.dx << ", " << c.dy;
}
