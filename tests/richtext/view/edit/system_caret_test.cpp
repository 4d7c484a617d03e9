#include "richtext/view/edit/system_caret.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace dv
