#include "kit/range_bar.h"

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit_test_input.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::platform::ToQColor;

namespace {

// A shown horizontal bar that counts its change events.
struct BarFixture
{
    explicit BarFixture(int width, int range, int window, double position = 0)
    {
        bar.resize(width, 16);
        bar.SetRangeAndWindow(range, window);
        bar.SetPosition(position);
        bar.OnChange = [this](TArrowBar *) { ++changes; };
        bar.OnUserChange = [this](TArrowBar *) { ++userChanges; };
        bar.show();
        QApplication::processEvents();
    }

    // Widget coordinates of a client point.
    static QPoint At(int clientX) { return QPoint(clientX + 1, 8); }

    TRangeBar bar;
    int changes = 0;
    int userChanges = 0;
};

QColor Pixel(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

} // namespace

TEST(RangeBar, HeldArrowStepsAtOnceThenRepeatsThenPollsAtTheEnd)
{
    BarFixture f(200, 100, 50, 30);
    Press(&f.bar, BarFixture::At(190));
    EXPECT_EQ(f.bar.PressedZone(), rzNextButton);
    EXPECT_EQ(f.bar.Position(), 38); // the first step comes with the press
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.userChanges, 1);
    EXPECT_EQ(f.bar.TimerPhase(), 1);
    EXPECT_EQ(f.bar.RepeatTimer()->interval(), 600);
    EXPECT_TRUE(f.bar.RepeatTimer()->isActive());

    f.bar.TimerTick();
    EXPECT_EQ(f.bar.Position(), 46);
    EXPECT_EQ(f.bar.TimerPhase(), 2);
    EXPECT_EQ(f.bar.RepeatTimer()->interval(), 100);

    f.bar.TimerTick(); // clamped at 50
    EXPECT_EQ(f.bar.Position(), 50);
    EXPECT_EQ(f.bar.TimerPhase(), 2);
    f.bar.TimerTick(); // no more movement: hover polling
    EXPECT_EQ(f.bar.TimerPhase(), 3);
    EXPECT_EQ(f.bar.RepeatTimer()->interval(), 150);
    EXPECT_EQ(f.userChanges, 3);

    Release(&f.bar, BarFixture::At(190));
    EXPECT_EQ(f.bar.PressedZone(), rzNone);
    EXPECT_EQ(f.bar.TimerPhase(), 3);
}

TEST(RangeBar, HeldTrackPagesUntilTheHandleReachesThePointer)
{
    // Track 270 pixels, handle 27: the pointer at 250 is reached when the position is 800.
    BarFixture f(300, 1000, 100);
    Press(&f.bar, BarFixture::At(250));
    EXPECT_EQ(f.bar.PressedZone(), rzTrackAfter);
    EXPECT_EQ(f.bar.Position(), 100);
    for (int tick = 0; tick < 20; ++tick)
        f.bar.TimerTick();
    EXPECT_EQ(f.bar.Position(), 800);
    EXPECT_EQ(f.bar.ZoneAt(250, 8), rzHandle);
    EXPECT_EQ(f.userChanges, 8);

    // Paging back stops at the pointer too.
    Release(&f.bar, BarFixture::At(250));
    Press(&f.bar, BarFixture::At(60));
    for (int tick = 0; tick < 20; ++tick)
        f.bar.TimerTick();
    EXPECT_EQ(f.bar.Position(), 100);
    EXPECT_EQ(f.bar.ZoneAt(60, 8), rzHandle);
}

TEST(RangeBar, DraggingTheHandleFollowsThePointer)
{
    BarFixture f(300, 1000, 100, 100);
    const QRect handle = f.bar.HandleBounds();
    const QPoint grip = BarFixture::At(handle.center().x());
    Press(&f.bar, grip);
    EXPECT_EQ(f.bar.PressedZone(), rzHandle);
    EXPECT_EQ(f.bar.TimerPhase(), 3); // a handle press polls the hover at once
    EXPECT_EQ(f.bar.Position(), 100);
    EXPECT_EQ(f.bar.DragStartPosition(), 100);

    MoveTo(&f.bar, grip + QPoint(40, 30)); // moving across the bar does not matter
    EXPECT_FLOAT_EQ(f.bar.Position(), 100 + 1000.0f * 40 / 270);
    EXPECT_EQ(f.bar.HandleBounds().x(), handle.x() + 40);
    MoveTo(&f.bar, grip + QPoint(500, 0)); // far past the end: clamped
    EXPECT_EQ(f.bar.Position(), 900);
    Release(&f.bar, grip + QPoint(500, 0));
    EXPECT_EQ(f.userChanges, 2);
    EXPECT_EQ(f.changes, 2);
}

TEST(RangeBar, OnlyUserChangesRaiseOnUserChange)
{
    BarFixture f(200, 1000, 100, 500);
    f.changes = 0;
    f.bar.SetPosition(600);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.userChanges, 0);

    // A range change that clamps the position raises nothing.
    f.bar.SetRange(400);
    EXPECT_EQ(f.bar.Position(), 300);
    EXPECT_EQ(f.changes, 1);

    // Setting a position beyond the end that clamps to the current one raises nothing.
    f.bar.SetPosition(5000);
    EXPECT_EQ(f.changes, 1);

    Wheel(&f.bar, BarFixture::At(100), 120);
    EXPECT_EQ(f.bar.Position(), 292);
    EXPECT_EQ(f.userChanges, 1);
}

TEST(RangeBar, NothingToScrollIgnoresPresses)
{
    BarFixture f(200, 100, 100);
    EXPECT_FALSE(f.bar.IsActive());
    Press(&f.bar, BarFixture::At(190));
    EXPECT_EQ(f.bar.PressedZone(), rzNone);
    EXPECT_FALSE(f.bar.RepeatTimer()->isActive());
    EXPECT_EQ(f.changes, 0);

    f.bar.SetRange(500);
    f.bar.setEnabled(false);
    EXPECT_FALSE(f.bar.IsActive());
}

TEST(RangeBar, VisibleSpanIsTheLengthWhenTheRangeWasSet)
{
    BarFixture f(200, 1000, 0);
    EXPECT_EQ(f.bar.VisibleSpan(), 200);
    f.bar.resize(300, 16);
    EXPECT_EQ(f.bar.VisibleSpan(), 200);
    f.bar.SetRange(1001);
    EXPECT_EQ(f.bar.VisibleSpan(), 300);

    TRangeBar vertical;
    vertical.SetKind(sbVertical);
    vertical.resize(16, 250);
    vertical.SetRange(1000);
    EXPECT_EQ(vertical.VisibleSpan(), 250);
}

TEST(RangeBar, HoverPollingEndsWhenThePointerHasLeft)
{
    BarFixture f(200, 1000, 100);
    MoveTo(&f.bar, BarFixture::At(190), Qt::NoButton);
    EXPECT_EQ(f.bar.HoverZone(), rzNextButton);
    EXPECT_EQ(f.bar.TimerPhase(), 3);
    EXPECT_EQ(f.bar.RepeatTimer()->interval(), 150);

    f.bar.TimerTick(); // still inside
    EXPECT_EQ(f.bar.HoverZone(), rzNextButton);
    QCursor::setPos(f.bar.mapToGlobal(QPoint(100, 60)));
    f.bar.TimerTick();
    EXPECT_EQ(f.bar.HoverZone(), rzNone);
    EXPECT_EQ(f.bar.TimerPhase(), 0);
    EXPECT_FALSE(f.bar.RepeatTimer()->isActive());
}

TEST(RangeBarLook, GripRidgesSitAroundTheCentreInBothDirections)
{
    // A horizontal face 20 wide: centre 10, ridges at 5, 8, 11 and 14.
    const auto four = HandleGripRidges(QRect(0, 0, 20, 12), 24, true);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], QRect(5, 2, 2, 8));
    EXPECT_EQ(four[3], QRect(14, 2, 2, 8));
    // A handle 10 pixels long or less keeps the middle two.
    const auto two = HandleGripRidges(QRect(0, 0, 6, 12), 10, true);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].x(), 3 - 2);
    EXPECT_EQ(two[1].x(), 3 + 1);
    // Vertical: across the width less 2 on each side.
    const auto vertical = HandleGripRidges(QRect(0, 10, 12, 20), 24, false);
    ASSERT_EQ(vertical.size(), 4u);
    EXPECT_EQ(vertical[0], QRect(2, 15, 8, 2));
    EXPECT_EQ(vertical[3], QRect(2, 24, 8, 2));
    // The smallest handle (17, a 13-pixel face) keeps its grip inside the face.
    const QRect face(102, 0, 13, 12);
    for (const QRect &ridge : HandleGripRidges(face, 17, true))
        EXPECT_TRUE(face.contains(ridge)) << ridge.x();
}

TEST(RangeBarLook, FlatLookPaintsFromItsColours)
{
    KitSetBaseColor(KitDefaultBlue);
    TRangeBar bar;
    bar.SetStyle(rbsMac);
    bar.SetBorderStyle(bsNone);
    bar.SetBorderColor(0x0000FF);
    bar.SetHighLightColor(0x00FF00);
    bar.SetShadowColor(0x808080);
    bar.SetBackgnd(bgSolid);
    bar.SetColor(0xFF0000);
    bar.resize(200, 16);
    bar.SetRangeAndWindow(1000, 100);
    bar.SetPosition(500);

    const QImage active = bar.grab().toImage();
    const QRect handle = bar.HandleBounds();
    EXPECT_EQ(Pixel(active, QPoint(handle.x(), 8)), QColor(Qt::red));           // handle frame
    EXPECT_EQ(Pixel(active, QPoint(KitRight(handle) - 1, 8)), QColor(Qt::red)); // ...both ends
    EXPECT_EQ(Pixel(active, QPoint(handle.x() - 10, 0)), QColor(Qt::red));      // track outline
    EXPECT_EQ(Pixel(active, QPoint(handle.x() - 10, 8)), QColor(Qt::blue));     // solid track fill
    EXPECT_EQ(Pixel(active, QPoint(0, 8)), QColor(Qt::red));                    // button outline
    EXPECT_EQ(Pixel(active, QPoint(1, 8)), QColor(Qt::green));                  // ... and its light bevel

    // Inactive: no handle, the whole track in the highlight colour, buttons outlined in shadow.
    bar.SetRange(50);
    const QImage inactive = bar.grab().toImage();
    EXPECT_EQ(Pixel(inactive, QPoint(100, 8)), QColor(Qt::green));
    EXPECT_EQ(Pixel(inactive, QPoint(0, 8)), QColor(0x80, 0x80, 0x80));
    KitResetPalette();
}

TEST(RangeBarLook, DefaultLookUsesTheClassicParts)
{
    TRangeBar bar;
    bar.resize(200, 16);
    bar.SetRangeAndWindow(1000, 100);
    const QImage image = bar.grab().toImage();
    // The sunken frame, the raised handle's outer edge and the checkered track.
    EXPECT_EQ(Pixel(image, QPoint(5, 0)), ToQColor(bv::clBtnShadow));
    const QRect handle = bar.HandleBounds().translated(1, 1);
    EXPECT_EQ(Pixel(image, QPoint(handle.x(), 5)), ToQColor(bv::cl3DLight));
    EXPECT_EQ(Pixel(image, QPoint(KitRight(handle) - 1, 5)), ToQColor(bv::cl3DDkShadow));
    const QPoint track(KitRight(handle) + 10, 6);
    EXPECT_EQ(Pixel(image, track), Pixel(image, track + QPoint(1, 1)));
    EXPECT_NE(Pixel(image, track), Pixel(image, track + QPoint(1, 0)));

    // A pressed track part turns to the window-frame colour.
    Press(&bar, track);
    const QImage pressed = bar.grab().toImage();
    EXPECT_EQ(Pixel(pressed, track + QPoint(20, 0)), ToQColor(bv::clWindowFrame));
    Release(&bar, track);
}
