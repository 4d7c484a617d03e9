#include "richtext/view/edit/system_caret.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace dv {
namespace {

TEST(SystemCaret, ShowsOnlyWhenEveryHideHasBeenMatched)
{
    QWidget window;
    window.resize(100, 50);
    TDVSystemCaret caret(window);
    EXPECT_FALSE(caret.Exists());
    caret.Show(); // nothing to show yet
    EXPECT_FALSE(caret.IsShown());

    caret.Create(1, 17);
    EXPECT_TRUE(caret.Exists());
    EXPECT_FALSE(caret.IsShown()); // a new caret is hidden
    caret.SetPos(10, 4);
    caret.Show();
    EXPECT_TRUE(caret.IsShown());
    caret.Show(); // a show without a hide does not count
    caret.Hide();
    EXPECT_FALSE(caret.IsShown());
    caret.Hide();
    caret.Show();
    EXPECT_FALSE(caret.IsShown());
    caret.Show();
    EXPECT_TRUE(caret.IsShown());

    const QWidget *bar = window.findChild<QWidget *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(10, 4, 1, 17));

    caret.Destroy();
    EXPECT_FALSE(caret.Exists());
    EXPECT_FALSE(caret.IsShown());
    EXPECT_EQ(window.findChild<QWidget *>(), nullptr);
}

TEST(SystemCaret, CreatingAgainReplacesTheCaret)
{
    QWidget window;
    TDVSystemCaret caret(window);
    caret.Create(1, 10);
    caret.Show();
    caret.Create(2, 30);
    EXPECT_FALSE(caret.IsShown());
    EXPECT_EQ(window.findChildren<QWidget *>().size(), 1);
    EXPECT_EQ(window.findChild<QWidget *>()->size(), QSize(2, 30));
}

// A window that remembers the region of its last paint and paints itself white.
class TPaintedWindow : public QWidget
{
public:
    QRegion LastPaint;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        LastPaint = event->region();
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// The caret is drawn in the window's text colour over what the window paints, also over a window whose
// background is the base colour (an editor's client area: a bar that filled its background took that white
// and did not show), and the window's own paint still covers the whole window: a caret that the window paints
// around would cut the window's paint into several rectangles, which every fill and image copy of the
// window's paint then has to follow.
TEST(SystemCaret, IsPaintedInTheTextColourOverTheWindowWithoutCuttingTheWindowsPaint)
{
    TPaintedWindow window;
    window.setBackgroundRole(QPalette::Base);
    window.resize(60, 40);
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor(0x10, 0x20, 0xC0));
    window.setPalette(palette);
    window.show();
    TDVSystemCaret caret(window);
    caret.Create(2, 17);
    caret.SetPos(10, 4);
    caret.Show();
    QApplication::processEvents();
    window.repaint();
    EXPECT_EQ(window.LastPaint, QRegion(window.rect()));

    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 4), QColor(0x10, 0x20, 0xC0));
    EXPECT_EQ(shot.pixelColor(11, 20), QColor(0x10, 0x20, 0xC0));
    EXPECT_EQ(shot.pixelColor(12, 4), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(10, 21), QColor(Qt::white));
}

} // namespace
} // namespace dv
