#include "kit/win_magnet_form.h"

#include "kit/kit_palette.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <gtest/gtest.h>

using namespace kit;

namespace {

// A shown form on a work area that does not start at the screen origin. The form has no frame:
// the offscreen platform reports a framed window's later positions shifted by its frame.
class WinMagnetFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(200, 120);
        form.show();
        QApplication::processEvents();
        form.WorkArea = QRect(40, 30, 600, 400); // right edge 640, bottom edge 430
    }

    QPoint MoveTo(QPoint where)
    {
        form.move(where);
        QApplication::processEvents();
        return form.pos();
    }

    TWinMagnetForm form{nullptr, Qt::FramelessWindowHint};
};

} // namespace

TEST_F(WinMagnetFormTest, ReadsTheScreenWorkAreaAtCreation)
{
    TWinMagnetForm fresh;
    EXPECT_FALSE(fresh.WorkArea.isEmpty());
    EXPECT_EQ(fresh.SnapThreshold, 8);
    EXPECT_TRUE(fresh.SnapToDesk);
    EXPECT_FALSE(fresh.KeepInsideDesktop);
}

TEST_F(WinMagnetFormTest, MovedWithinTheThresholdLandsOnEveryEdge)
{
    struct Case
    {
        QPoint proposed;
        QPoint expected;
    } cases[] = {
        {{47, 200}, {40, 200}},   // left
        {{300, 36}, {300, 30}},   // top
        {{434, 200}, {440, 200}}, // right: 434 + 200 = 634
        {{300, 315}, {300, 310}}, // bottom: 315 + 120 = 435, beyond the edge
        {{35, 313}, {40, 310}},   // outside two edges at once
        {{48, 200}, {48, 200}},   // 8 pixels: stays
        {{300, 200}, {300, 200}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoveTo(c.proposed), c.expected) << c.proposed.x() << "," << c.proposed.y();
}

TEST_F(WinMagnetFormTest, ThresholdZeroLeavesTheWindowWhereItWasPut)
{
    form.SnapThreshold = 0;
    EXPECT_EQ(MoveTo({41, 31}), QPoint(41, 31));
    EXPECT_EQ(MoveTo({439, 309}), QPoint(439, 309));
}

TEST_F(WinMagnetFormTest, KeepInsideSettlesEvenForAWindowLargerThanTheWorkArea)
{
    form.KeepInsideDesktop = true;
    EXPECT_EQ(MoveTo({600, 420}), QPoint(440, 310));
    form.resize(700, 450);
    QApplication::processEvents();
    // The rule puts the right and bottom edges on the work area's; the window must not bounce
    // between that place and the left and top edges.
    EXPECT_EQ(MoveTo({100, 100}), QPoint(-60, -20));
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), QPoint(-60, -20));
}

TEST_F(WinMagnetFormTest, HiddenFormMovesFreely)
{
    form.hide();
    EXPECT_EQ(MoveTo({41, 31}), QPoint(41, 31));
}

TEST_F(WinMagnetFormTest, FitIntoWorkAreaShrinksAndMovesInOneStep)
{
    form.resize(800, 500);
    form.move(10, 10);
    QApplication::processEvents();
    form.FitIntoWorkArea();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), form.WorkArea);

    form.resize(200, 100);
    form.move(100, 100);
    QApplication::processEvents();
    form.FitIntoWorkArea();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), QRect(100, 100, 200, 100));
}

// Opening on the real screen: a window off every screen, larger than the screen and with a least
// size the screen cannot hold, ends up filling the screen's work area; one that lies on the screen
// stays where it is.
TEST_F(WinMagnetFormTest, FitOntoScreenBringsTheWholeWindowOntoTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    form.setMinimumSize(area.size() + QSize(300, 200));
    form.setGeometry(QRect(area.right() + 4000, area.bottom() + 3000, area.width() + 500, area.height() + 400));
    QApplication::processEvents();
    form.FitOntoScreen();
    QApplication::processEvents();
    EXPECT_EQ(form.WorkArea, area);
    EXPECT_EQ(form.frameGeometry(), area);

    form.setMinimumSize(100, 80);
    form.setGeometry(QRect(area.left() + 100, area.top() + 100, 200, 100));
    QApplication::processEvents();
    form.FitOntoScreen();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), QRect(area.left() + 100, area.top() + 100, 200, 100));
}

// A form given a size and place from a larger desktop opens wholly on the screen.
TEST(WinMagnetFormOpening, AFormOpensWhollyOnItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TWinMagnetForm form(nullptr, Qt::FramelessWindowHint);
    form.setGeometry(QRect(area.right() - 100, area.top() + 50, area.width() + 200, 300));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), QRect(area.left(), area.top() + 50, area.width(), 300));
}

TEST_F(WinMagnetFormTest, TakesThePaletteFaceAndEscapeDoesNotCloseAModelessForm)
{
    KitSetBaseColor(KitDefaultBlue);
    TWinMagnetForm blue;
    EXPECT_EQ(blue.palette().color(QPalette::Window), bv::platform::ToQColor(KitDefaultBlue));
    EXPECT_EQ(blue.palette().color(QPalette::WindowText), bv::platform::ToQColor(KitColor(kcWindowText)));
    KitResetPalette();

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
}
