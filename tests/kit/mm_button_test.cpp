#include "kit/mm_button.h"

#include "input_events.h"
#include "kit/image_list.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace kit;
using namespace kit_test;
using bv::RGBColor;
using bv::TColor;
using bv::platform::FromQColor;
using bv::platform::ToQColor;

namespace {

constexpr QPoint kInside(10, 10);

QImage Solid(QSize size, TColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(color));
    return image;
}

TColor ButtonPixelAt(QWidget &widget, QPoint at)
{
    return FromQColor(widget.grab().toImage().pixelColor(at));
}

// Buttons side by side on one parent, with their clicks counted.
struct ButtonRow
{
    QWidget parent;
    std::vector<TMMButton *> buttons;
    std::vector<int> clicks;

    explicit ButtonRow(int count, int groupIndex)
    {
        parent.resize(400, 60);
        for (int i = 0; i < count; ++i) {
            auto *button = new TMMButton(&parent);
            button->move(i * 90, 10);
            button->SetGroupIndex(groupIndex);
            buttons.push_back(button);
            clicks.push_back(0);
            button->OnClick = [this, i](TMMButton *) { ++clicks[static_cast<size_t>(i)]; };
        }
    }

    std::vector<bool> DownStates() const
    {
        std::vector<bool> states;
        for (const TMMButton *button : buttons)
            states.push_back(button->Down());
        return states;
    }
};

} // namespace

TEST(MMButton, GroupKeepsExactlyOneButtonDown)
{
    ButtonRow row(3, 1);
    row.buttons[0]->SetDown(true);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{true, false, false}));

    Click(row.buttons[1], kInside);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row.buttons[0]->PressState(), 0);
    EXPECT_EQ(row.clicks[1], 1);

    // Clicking the down button again clicks it but leaves it down.
    Click(row.buttons[1], kInside);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row.clicks[1], 2);

    // Code can move the down button too (as the item editor does); raising it from code cannot.
    row.buttons[2]->SetDown(true);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, false, true}));
    row.buttons[2]->SetDown(false);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, false, true}));
}

// With keyboard use a group is one stop of the Tab order: every member while none is down, then
// the down one only. Arrow keys move the focus and the down state round the group, past a disabled
// member, clicking as they go; Space clicks. A group made a tab stop after the user clicked a
// member still hands the focus to the down one.
TEST(MMButton, KeyboardGroupIsOneTabStopAndArrowsMoveThroughIt)
{
    ButtonRow row(4, 1);
    // The only other stop: Tab goes from it round to the group and from the group back to it.
    QWidget *before = new QWidget(&row.parent);
    before->setFocusPolicy(Qt::TabFocus);
    for (TMMButton *button : row.buttons)
        button->SetTabStop(true);
    const auto stops = [&] {
        std::vector<bool> result;
        for (const TMMButton *button : row.buttons)
            result.push_back(button->focusPolicy() == Qt::TabFocus);
        return result;
    };
    EXPECT_EQ(stops(), (std::vector<bool>{true, true, true, true}));
    row.buttons[1]->SetDown(true);
    EXPECT_EQ(stops(), (std::vector<bool>{false, true, false, false}));

    row.parent.show();
    row.parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&row.parent));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), row.buttons[1]);

    row.buttons[2]->setEnabled(false);
    QTest::keyClick(row.buttons[1], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[3]);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(stops(), (std::vector<bool>{false, false, false, true}));
    QTest::keyClick(row.buttons[3], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[0]) << "round from the last to the first";
    QTest::keyClick(row.buttons[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[3]);
    EXPECT_EQ(row.clicks, (std::vector<int>{1, 0, 0, 2}));
    QTest::keyClick(row.buttons[3], Qt::Key_Space);
    EXPECT_EQ(row.clicks, (std::vector<int>{1, 0, 0, 3}));
    QTest::keyClick(row.buttons[3], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), before) << "Tab leaves the group at once";

    // A mouse click moves the down state; the focused member that is no longer a stop hands over.
    row.buttons[3]->setFocus();
    Click(row.buttons[0], kInside);
    EXPECT_EQ(QApplication::focusWidget(), row.buttons[0]);

    // Without keyboard use the buttons take no focus at all.
    row.buttons[0]->SetTabStop(false);
    EXPECT_EQ(row.buttons[0]->focusPolicy(), Qt::NoFocus);
}

TEST(MMButton, AllowAllUpLetsTheDownButtonRiseAndSpreadsToTheGroup)
{
    ButtonRow row(2, 1);
    row.buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(row.buttons[1]->AllowAllUp());
    Click(row.buttons[0], kInside);
    EXPECT_TRUE(row.buttons[0]->Down());
    Click(row.buttons[0], kInside);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, false}));
}

TEST(MMButton, ButtonsOutsideTheGroupAreUnaffected)
{
    ButtonRow row(3, 1);
    row.buttons[2]->SetGroupIndex(2);
    row.buttons[0]->SetDown(true);
    row.buttons[2]->SetDown(true);
    Click(row.buttons[1], kInside);
    EXPECT_EQ(row.DownStates(), (std::vector<bool>{false, true, true}));

    TMMButton loose;
    loose.SetDown(true);
    EXPECT_FALSE(loose.Down());
}

TEST(MMButton, ReleaseInsideOrOnTheRowBelowClicks)
{
    ButtonRow row(1, 0);
    TMMButton *button = row.buttons[0];
    struct Case
    {
        QPoint release;
        int clicks;
    };
    const std::array<Case, 4> cases = {{
        {{79, 29}, 1},
        {{10, 30}, 1}, // y = height: the row just below still counts
        {{10, 31}, 0},
        {{80, 10}, 0},
    }};
    for (const Case &c : cases) {
        row.clicks[0] = 0;
        Press(button, kInside);
        EXPECT_EQ(button->PressState(), 1);
        Move(button, c.release);
        Release(button, c.release);
        EXPECT_EQ(row.clicks[0], c.clicks) << c.release.x() << "," << c.release.y();
        EXPECT_EQ(button->PressState(), 0);
        EXPECT_FALSE(button->Held());
    }
}

TEST(MMButton, AutoRepeatFiresOnTicksWhileHeldInside)
{
    ButtonRow row(1, 0);
    TMMButton *button = row.buttons[0];
    button->Style = rfAllowTimer;
    button->MouseEnter();
    Press(button, kInside);
    ASSERT_TRUE(button->RepeatTimerActive());
    EXPECT_EQ(button->RepeatTimerInterval(), 400);

    button->RepeatTimerTick();
    EXPECT_EQ(row.clicks[0], 1);
    EXPECT_EQ(button->RepeatTimerInterval(), 100);
    button->RepeatTimerTick();
    EXPECT_EQ(row.clicks[0], 2);

    // Dragged outside: the timer keeps running but does not click.
    Move(button, QPoint(200, 10));
    button->RepeatTimerTick();
    EXPECT_EQ(row.clicks[0], 2);
    Move(button, kInside);
    button->RepeatTimerTick();
    EXPECT_EQ(row.clicks[0], 3);

    Release(button, kInside);
    EXPECT_FALSE(button->RepeatTimerActive());
    EXPECT_EQ(row.clicks[0], 4); // the release itself clicks once more
}

TEST(MMButton, WithoutAllowTimerHoldingNeverRepeats)
{
    ButtonRow row(1, 0);
    Press(row.buttons[0], kInside);
    EXPECT_FALSE(row.buttons[0]->RepeatTimerActive());
    row.buttons[0]->RepeatTimerTick();
    EXPECT_EQ(row.clicks[0], 0);
}

TEST(MMButton, AFailingClickHandlerStopsTheRepeat)
{
    ButtonRow row(1, 0);
    TMMButton *button = row.buttons[0];
    button->Style = rfAllowTimer;
    int calls = 0;
    button->OnClick = [&calls](TMMButton *) {
        ++calls;
        throw std::runtime_error("handler failed");
    };
    button->MouseEnter();
    Press(button, kInside);
    EXPECT_NO_THROW(button->RepeatTimerTick());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button->RepeatTimerActive());
    EXPECT_EQ(button->PressState(), 1); // still pressed until the release
}

TEST(MMButton, HotTrackingHighlightsAndTheHotTimerCatchesAMissedLeave)
{
    ButtonRow row(1, 0);
    TMMButton *button = row.buttons[0];
    int highlighted = 0, dehighlighted = 0;
    button->OnHighLighted = [&](TMMButton *) { ++highlighted; };
    button->OnDeHighLighted = [&](TMMButton *) { ++dehighlighted; };

    button->MouseEnter();
    EXPECT_EQ(button->HotState(), 0);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_TRUE(button->HotTimerActive());
    EXPECT_EQ(highlighted, 1);

    // The pointer is not over the (hidden) button: the tick performs the leave and stops.
    button->HotTimerTick();
    EXPECT_EQ(button->HotState(), 1);
    EXPECT_FALSE(button->MouseInside());
    EXPECT_FALSE(button->HotTimerActive());
    EXPECT_EQ(dehighlighted, 1);

    button->setEnabled(false);
    button->MouseEnter();
    EXPECT_EQ(button->HotState(), 1);
    EXPECT_EQ(highlighted, 1);
}

TEST(MMButton, StateColoursTable)
{
    TMMButton button;
    button.SetColor(RGBColor(1, 1, 1));
    button.FrameUpColor = RGBColor(10, 0, 0);
    button.FrameHotColor = RGBColor(11, 0, 0);
    button.FrameDownColor = RGBColor(12, 0, 0);
    button.FrameDisabledColor = RGBColor(13, 0, 0);
    button.ColorHot = RGBColor(21, 0, 0);
    button.ColorDown = RGBColor(22, 0, 0);
    button.ColorDisabled = RGBColor(23, 0, 0);
    EXPECT_EQ(button.FrameColor(), RGBColor(10, 0, 0));
    EXPECT_EQ(button.FaceColor(), RGBColor(1, 1, 1));
    EXPECT_EQ(button.TextColor(), button.FontColor());

    button.MouseEnter();
    EXPECT_EQ(button.FrameColor(), RGBColor(11, 0, 0));
    EXPECT_EQ(button.FaceColor(), RGBColor(21, 0, 0));
    EXPECT_EQ(button.TextColor(), button.FontHotColor);

    Press(&button, kInside);
    EXPECT_EQ(button.FrameColor(), RGBColor(12, 0, 0));
    EXPECT_EQ(button.FaceColor(), RGBColor(22, 0, 0));
    EXPECT_EQ(button.TextColor(), button.FontDownColor);

    button.setEnabled(false);
    EXPECT_EQ(button.FrameColor(), RGBColor(13, 0, 0));
    EXPECT_EQ(button.FaceColor(), RGBColor(23, 0, 0));
    EXPECT_EQ(button.TextColor(), button.FontDisabledColor);
}

TEST(MMButton, DisabledBitmapIsDerivedFromBitmapUp)
{
    constexpr TColor magenta = RGBColor(255, 0, 255);
    QImage up(3, 1, QImage::Format_RGB32);
    up.setPixelColor(0, 0, QColor(250, 10, 120));
    up.setPixelColor(1, 0, QColor(255, 255, 255));
    up.setPixelColor(2, 0, QColor(255, 0, 255));
    const QImage disabled = BuildDisabledBitmap(up, magenta);
    EXPECT_EQ(disabled.pixelColor(0, 0), QColor(132, 132, 132)); // clamped (200, 100, 120)
    EXPECT_EQ(disabled.pixelColor(1, 0), QColor(200, 200, 200));
    EXPECT_EQ(disabled.pixelColor(2, 0), QColor(255, 0, 255)); // the transparent colour stays

    TMMButton button;
    button.SetTransparentColor(magenta);
    button.SetBitmapUp(up);
    EXPECT_EQ(button.BitmapDisabled().pixelColor(0, 0), QColor(132, 132, 132));
}

TEST(MMButton, PicturesByStateInTheFlatAndPlainPaths)
{
    KitSetBaseColor(KitDefaultBlue); // not Windows style: no platform frame
    constexpr TColor upColor = RGBColor(0, 0, 200), downColor = RGBColor(0, 200, 0);
    constexpr TColor highColor = RGBColor(200, 0, 0), disabledColor = RGBColor(90, 90, 90);
    TMMButton button;
    button.resize(40, 40);
    button.SetBitmapUp(Solid({20, 20}, upColor));
    button.SetBitmapDown(Solid({20, 20}, downColor));
    button.SetBitmapHigh(Solid({20, 20}, highColor));
    button.SetBitmapDisabled(Solid({20, 20}, disabledColor));

    // Plain path: the picture at the top-left corner, the transparent colour around it.
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), upColor);
    EXPECT_EQ(ButtonPixelAt(button, {30, 30}), bv::clWhite);
    button.MouseEnter();
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), highColor);
    Press(&button, kInside);
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), downColor);
    Release(&button, QPoint(100, 100));
    button.setEnabled(false);
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), upColor);

    // Flat path: the picture centred inside the frame, the disabled picture while disabled.
    button.FlatButton = true;
    button.ColorDisabled = RGBColor(1, 2, 3);
    button.FrameDisabledColor = RGBColor(7, 7, 7);
    EXPECT_EQ(ButtonPixelAt(button, {20, 20}), disabledColor);
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), RGBColor(1, 2, 3));
    EXPECT_EQ(ButtonPixelAt(button, {0, 0}), RGBColor(7, 7, 7));
    KitResetPalette();
}

TEST(MMButton, TransparentPicturesLetTheFaceColourThrough)
{
    KitSetBaseColor(KitDefaultBlue);
    constexpr TColor face = RGBColor(30, 60, 90), ink = RGBColor(200, 0, 0);
    QImage picture = Solid({10, 10}, bv::clWhite);
    picture.setPixelColor(5, 5, bv::platform::ToQColor(ink));
    TMMButton button;
    button.resize(20, 20);
    button.SetColor(face);
    button.SetBitmapUp(picture);
    // Opaque: the picture's white and the area around it show the transparent colour.
    EXPECT_EQ(ButtonPixelAt(button, {1, 1}), bv::clWhite);
    EXPECT_EQ(ButtonPixelAt(button, {15, 15}), bv::clWhite);
    button.SetTransparent(true);
    EXPECT_EQ(ButtonPixelAt(button, {1, 1}), face);
    EXPECT_EQ(ButtonPixelAt(button, {15, 15}), face);
    EXPECT_EQ(ButtonPixelAt(button, {5, 5}), ink);
    KitResetPalette();
}

TEST(MMButton, ImageListPicturesFollowTheStateIndexes)
{
    KitSetBaseColor(KitDefaultBlue);
    TImageList images(16, 16);
    const std::array<TColor, 3> colours = {RGBColor(0, 0, 200), RGBColor(0, 200, 0), RGBColor(200, 0, 0)};
    for (TColor colour : colours)
        images.Add(Solid({16, 16}, colour));
    TMMButton button;
    button.resize(40, 40);
    button.FlatButton = true;
    button.BitmapImgList = &images;
    button.ImgIndexUp = 0;
    button.ImgIndexHigh = 2;
    EXPECT_EQ(ButtonPixelAt(button, {20, 20}), colours[0]);
    button.MouseEnter();
    EXPECT_EQ(ButtonPixelAt(button, {20, 20}), colours[2]);
    button.ImgIndexUp = 7; // beyond the list: nothing drawn
    button.ImgIndexHigh = -1;
    EXPECT_EQ(ButtonPixelAt(button, {20, 20}), bv::platform::ColorToRGB(button.FaceColor()));
    KitResetPalette();
}

TEST(MMButton, ElementPlacementTable)
{
    const QSize element(10, 6), button(40, 20);
    struct Case
    {
        TMMButtonElementPosition position;
        QPoint at;
    };
    const std::array<Case, 5> cases = {{
        {bgpCentre, {15, 7}},
        {bgpLeft, {4, 7}},
        {bgpRight, {26, 7}},
        {bgpTop, {15, 4}},
        {bgpBottom, {15, 10}},
    }};
    for (const Case &c : cases)
        EXPECT_EQ(PlaceElement(c.position, element, button, 4), c.at) << c.position;
    EXPECT_EQ(PlaceElement(bgpCentre, QSize(41, 21), button, 4), QPoint(0, 0)); // truncates toward zero
}

TEST(MMButton, AltAndTheAcceleratorLetterClickAnEnabledButton)
{
    QWidget window;
    auto *button = new TMMButton(&window);
    button->SetCaption(QStringLiteral("&Repeat"));
    int clicks = 0;
    button->OnClick = [&clicks](TMMButton *) { ++clicks; };
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    const auto altKey = [&window](Qt::Key key, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, text);
        QApplication::sendEvent(&window, &press);
    };

    altKey(Qt::Key_R, QStringLiteral("r"));
    EXPECT_EQ(clicks, 1);
    altKey(Qt::Key_E, QStringLiteral("e")); // not the accelerator
    EXPECT_EQ(clicks, 1);

    button->setEnabled(false);
    altKey(Qt::Key_R, QStringLiteral("r"));
    EXPECT_EQ(clicks, 1);

    // A new caption brings its own accelerator; the old letter does nothing any more.
    button->setEnabled(true);
    button->SetCaption(QStringLiteral("&Stop"));
    altKey(Qt::Key_R, QStringLiteral("r"));
    EXPECT_EQ(clicks, 1);
    altKey(Qt::Key_S, QStringLiteral("s"));
    EXPECT_EQ(clicks, 2);
}

// A reader hears the members of a button group as radio buttons named by their captions, with the
// down one checked, also after an arrow key moved the check; a button outside a group is a push
// button, named by its tooltip when it shows only a picture. Each acts by its default action.
TEST(MMButton, AScreenReaderHearsGroupMembersAsRadioButtons)
{
    QWidget parent;
    std::vector<TMMButton *> group;
    for (const char *caption : {"&1. General", "&2. Banking", "&3. ATM && Cash"}) {
        auto *button = new TMMButton(&parent);
        button->SetCaption(QString::fromUtf8(caption));
        button->SetGroupIndex(1);
        button->SetTabStop(true);
        group.push_back(button);
    }
    group[0]->SetDown(true);
    auto *link = new TMMButton(&parent);
    link->setToolTip(QStringLiteral("Open this address"));
    int linkClicks = 0;
    link->OnClick = [&](TMMButton *) { ++linkClicks; };
    parent.show();

    const QStringList names{"1. General", "2. Banking", "3. ATM & Cash"};
    for (size_t i = 0; i < group.size(); ++i) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(group[i]);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->text(QAccessible::Name), names[int(i)]);
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_EQ(accessible->state().checked, i == 0);
    }
    QAccessibleInterface *linkAccessible = QAccessible::queryAccessibleInterface(link);
    EXPECT_EQ(linkAccessible->role(), QAccessible::Button);
    EXPECT_EQ(linkAccessible->text(QAccessible::Name), QStringLiteral("Open this address"));
    EXPECT_FALSE(linkAccessible->state().checkable);

    // The arrow key moves the check.
    group[0]->setFocus();
    QTest::keyClick(group[0], Qt::Key_Down);
    EXPECT_TRUE(group[1]->Down());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(group[1])->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(group[0])->state().checked);

    // The default action chooses a member as a click does, and presses a plain button.
    QAccessibleInterface *third = QAccessible::queryAccessibleInterface(group[2]);
    ASSERT_NE(third->actionInterface(), nullptr);
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(group[2]->Down());
    EXPECT_FALSE(group[1]->Down());
    linkAccessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(linkClicks, 1);
}
