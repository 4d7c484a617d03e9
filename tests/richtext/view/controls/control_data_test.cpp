/*
 * Checks how Tab and Shift+Tab walk through the links and embedded edit boxes of a document view
 * and on to the other controls of its window, and how the view paints the frame around the current
 * link. A typical test fills Data() with items, places View in a form between two edit boxes,
 * calls DoTabNavigation and reads the result from TabNavData, TabNavItemNo and FocusedItemNo.
 * Painting is checked by comparing grabbed images of the viewport. Whether a window really gets
 * the keyboard focus depends on the platform, so checks of the focused widget run only while the
 * form is the active window. The last tests cover the reused off-screen image and a painter that
 * throws.
 */
#include "richtext/view/controls/control_data.h"

#include "doc_view_fixture.h"
#include "edit_control.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/item_control.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::DocViewFixture;
using dv_test::LinkStyle;
using dv_test::NormalStyle;

class ControlDataTest : public DocViewFixture
{
protected:
    // The view between two edit boxes of one window.
    void ShowInForm()
    {
        Form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(Form.get());
        Before = new QLineEdit(Form.get());
        layout->addWidget(Before);
        // Qt appends a widget that moves to another window to the end of that window's focus
        // chain. The view therefore has to move in after Before is made and before After is made,
        // or the tab order the tests expect changes.
        View->setParent(Form.get());
        layout->addWidget(View.get());
        After = new QLineEdit(Form.get());
        layout->addWidget(After);
        Form->resize(300, 300);
        Form->show();
        View->HandleNeeded();
        Form->activateWindow();
        QApplication::processEvents();
    }
    // False also when the platform activates no window at all; the tests then leave out what needs
    // real keyboard focus.
    bool FormIsActive() const { return QApplication::activeWindow() == Form.get(); }

    // "Go to " link1 " or " / link2 (a paragraph of its own); items 1 and 3 are links.
    void AddLinks()
    {
        // The text before the links is item 0 and " or" is item 2, so a walk that goes from 1 to 3
        // has passed over plain text.
        Data().AddTextItem("Go to ", NormalStyle, 0);
        Data().AddTextItem("link1", LinkStyle, -1);
        Data().AddTextItem(" or", NormalStyle, -1);
        Data().AddTextItem("link2", LinkStyle, 0);
    }
    QLineEdit *AddEdit()
    {
        // NewEditControl sets this pointer through its reference parameter. The control itself is
        // moved into the item, so the caller gets a pointer it must not delete.
        QLineEdit *edit = nullptr;
        auto control = dv_test::NewEditControl(View->viewport(), edit);
        Data().AddItem("", std::make_unique<TDVControlItemInfo>(&Data(), std::move(control), 0));
        return edit;
    }
    // The data object and the item number together name the framed item; nullptr with -1 means
    // that nothing is framed.
    std::pair<TCustomDVFormattedData *, int> Framed() { return {Data().TabNavData, Data().TabNavItemNo}; }

    ~ControlDataTest() override
    {
        // Form would delete the view as its child, and the fixture's smart pointer would then
        // delete it a second time. Form, a member of this class, is destroyed before the members
        // of the base class, so the view has to be taken out and destroyed here first.
        if (View != nullptr && Form != nullptr)
            View->setParent(nullptr);
        View.reset();
    }

    std::unique_ptr<QWidget> Form;
    // Both edit boxes are children of Form and are deleted with it.
    QLineEdit *Before = nullptr;
    QLineEdit *After = nullptr;
};

TEST_F(ControlDataTest, NextTabControlFollowsTheWindowsTabOrderAndSkipsTheCurrentControlsInside)
{
    ShowInForm();
    auto *inside = new QLineEdit(View->viewport());
    auto *disabled = new QLineEdit(Form.get());
    disabled->setEnabled(false);
    // A child added to a window that is already shown stays hidden until it is shown itself. Shown
    // here, this box can be passed over only for being disabled.
    disabled->show();
    struct Case
    {
        QWidget *Current;
        bool Forward;
        QWidget *Expected;
    };
    // Going forward from After wraps round to Before, past the disabled box at the end of the
    // chain. Without a current control the search starts at the window's first tab stop.
    for (const Case &c : {Case{View.get(), true, After}, Case{View.get(), false, Before}, Case{After, true, Before},
                          Case{Before, false, After}, Case{nullptr, true, Before}}) {
        SCOPED_TRACE(::testing::Message()
                     << (c.Current ? c.Current->metaObject()->className() : "none") << " " << c.Forward);
        EXPECT_EQ(FindNextTabControl(Form.get(), c.Current, c.Forward), c.Expected);
    }
    EXPECT_NE(FindNextTabControl(Form.get(), Before, true), inside);
    EXPECT_EQ(FindNextTabControl(nullptr, View.get(), true), nullptr);
}

TEST_F(ControlDataTest, TabWalksThroughTheLinksAndThenLeavesTheView)
{
    AddLinks();
    ShowInForm();
    using Frame = std::pair<TCustomDVFormattedData *, int>;
    // The first argument is true for going backwards. With nothing framed, going forward starts at
    // the first link, item 1.
    Data().DoTabNavigation(false, View.get());
    EXPECT_EQ(Framed(), Frame(&Data(), 1));
    EXPECT_EQ(Data().FocusedItemNo, 1);
    Data().DoTabNavigation(false, View.get());
    EXPECT_EQ(Framed(), Frame(&Data(), 3));
    Data().DoTabNavigation(true, View.get());
    EXPECT_EQ(Framed(), Frame(&Data(), 1));

    // Past the last link the focus goes to the next control of the window and no frame is left.
    Data().DoTabNavigation(false, View.get());
    // The call before this one moved the frame from item 1 to item 3; this one finds no further
    // link and leaves the view.
    Data().DoTabNavigation(false, View.get());
    EXPECT_EQ(Framed(), Frame(nullptr, -1));
    EXPECT_EQ(Data().FocusedItemNo, -1);
    if (FormIsActive()) {
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), After);
    }

    // Coming back by Shift+Tab from outside frames the last link.
    Data().DoTabNavigation(true, nullptr);
    EXPECT_EQ(Framed(), Frame(&Data(), 3));
    // A navigation without a control while something is focused changes nothing.
    Data().DoTabNavigation(false, nullptr);
    EXPECT_EQ(Framed(), Frame(&Data(), 3));
}

TEST_F(ControlDataTest, AViewThatIsTheWindowsOnlyTabStopStartsAgainAtTheFirstLink)
{
    AddLinks();
    Form = std::make_unique<QWidget>();
    View->setParent(Form.get());
    Form->resize(300, 200);
    Form->show();
    View->HandleNeeded();
    // With no other control to go to, the step after item 3 wraps to item 1 instead of dropping
    // the frame.
    for (int expected : {1, 3, 1, 3}) {
        Data().DoTabNavigation(false, View.get());
        EXPECT_EQ(Data().TabNavItemNo, expected);
    }
}

TEST_F(ControlDataTest, OnlyFocusByTabFramesALinkAndDeselectDropsTheFrame)
{
    AddLinks();
    ShowInForm();
    // A click, a window coming forward or a program's call gives the view the focus without framing a link;
    // Tab frames the first link and Backtab the last.
    const struct
    {
        Qt::FocusReason Reason;
        int Framed;
    } cases[] = {{Qt::MouseFocusReason, -1},
                 {Qt::ActiveWindowFocusReason, -1},
                 {Qt::OtherFocusReason, -1},
                 {Qt::TabFocusReason, 1},
                 {Qt::BacktabFocusReason, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reason);
        // Each case has to start without a frame, or the one left by the case before would hide
        // what this focus reason does.
        View->Deselect();
        // The event is sent straight to the view, so the result doesn't depend on the platform
        // giving the window the focus.
        QFocusEvent focusIn(QEvent::FocusIn, c.Reason);
        QApplication::sendEvent(View.get(), &focusIn);
        EXPECT_EQ(Data().TabNavItemNo, c.Framed);
    }
    // After a click the next Tab starts at the first link.
    View->Deselect();
    QFocusEvent clicked(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(View.get(), &clicked);
    Data().DoTabNavigation(false, View.get());
    EXPECT_EQ(Data().TabNavItemNo, 1);

    View->Deselect();
    EXPECT_EQ(Data().TabNavItemNo, -1);
    EXPECT_EQ(Data().TabNavData, nullptr);
    EXPECT_EQ(Data().FocusedItemNo, -1);
}

TEST_F(ControlDataTest, EnterRunsTheFramedLink)
{
    AddLinks();
    ShowInForm();
    View->SetFirstJumpNo(10);
    // The handler receives the first jump number plus the item's own id: 10 + 1 = 11.
    Data().GetItem(3)->JumpId = 1;
    QList<int> jumps;
    View->OnJump = [&](TCustomDocView *, int id) { jumps.append(id); };
    // Nothing is focused yet, so activating must not call OnJump.
    Data().ActivateFocusedItem();
    EXPECT_TRUE(jumps.isEmpty());
    // Going backwards with nothing framed starts at the last link, which is the one that was given
    // the jump id.
    Data().DoTabNavigation(true, View.get());
    ASSERT_EQ(Data().TabNavItemNo, 3);
    View->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(View.get(), &enter);
    EXPECT_EQ(jumps, QList<int>{11});
}

TEST_F(ControlDataTest, EmbeddedControlsTakeTheKeyboardFocusWithoutAFrame)
{
    // The items are the first box (0), the link (1) and the second box (2), the numbers checked
    // below.
    QLineEdit *first = AddEdit();
    Data().AddTextItem("link", LinkStyle, -1);
    QLineEdit *second = AddEdit();
    ShowInForm();
    View->Format();
    if (!FormIsActive())
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(first->isVisible() && second->isVisible());
    View->setFocus();
    QApplication::processEvents();

    Data().DoTabNavigation(false, View.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(Data().FocusedItemNo, 0);

    // Tab pressed in the first edit box goes through the view to the link, then to the second box.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(first, &tab);
    QApplication::processEvents();
    EXPECT_EQ(Data().TabNavItemNo, 1);
    Data().DoTabNavigation(false, View.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(Data().FocusedItemNo, 2);
}

TEST_F(ControlDataTest, TheFramedLinkGetsADottedFrameOnePixelAroundEachOfItsDrawItems)
{
    AddLinks();
    ShowInForm();
    View->Format();
    // Taken before any link is framed, so every pixel that differs in the second image comes from
    // the frame.
    const QImage plain = View->viewport()->grab().toImage();
    Data().DoTabNavigation(false, View.get());
    ASSERT_EQ(Data().TabNavItemNo, 1);
    const QImage framed = View->viewport()->grab().toImage();

    // The link fits on one line and so has a single draw item. A link broken over two lines would
    // have a second frame, whose pixels would count as outside this one.
    const TDVDrawLineInfo &link = Data().DrawItem(Data().GetFirstDrawItemOfItem(1));
    // Draw items are placed in document coordinates; these match the pixels of the viewport only
    // while the view isn't scrolled.
    ASSERT_EQ(Data().GetHOffs(), 0);
    ASSERT_EQ(Data().GetVOffs(), 0);
    // One pixel is added on each side. QRect::right() is left + width - 1, here link.Left +
    // link.Width, the first column past the link.
    const QRect frame(link.Left - 1, link.Top - 1, link.Width + 2, link.Height + 2);
    int changed = 0;
    int outside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == framed.pixel(x, y))
                continue;
            ++changed;
            const bool onOutline = frame.contains(x, y) &&
                                   (x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom());
            outside += onOutline ? 0 : 1;
        }
    EXPECT_EQ(outside, 0);
    // Every other pixel of the outline.
    const int perimeter = 2 * (frame.width() + frame.height()) - 4;
    EXPECT_GE(changed, perimeter / 2 - 2);
    EXPECT_LE(changed, perimeter / 2 + 2);

    // Deselecting repaints without the frame.
    View->Deselect();
    EXPECT_EQ(View->viewport()->grab().toImage(), plain);
}

// What the window shows is only what was invalidated and painted again: after a click moved the frame from
// one link to the other it must match a complete repaint (no frame left behind on the first link).
TEST_F(ControlDataTest, AClickOnAnotherLinkMovesTheFrameInTheShownWindow)
{
    AddLinks();
    ShowInForm();
    View->Format();
    Data().DoTabNavigation(false, View.get());
    ASSERT_EQ(Data().TabNavItemNo, 1);
    // The first frame has to be on the screen before the click, or there would be nothing that
    // could be left behind.
    QApplication::processEvents();

    const TDVDrawLineInfo &link2 = Data().DrawItem(Data().GetFirstDrawItemOfItem(3));
    // Turns the middle of the link from document into viewport coordinates by taking off the
    // scroll offsets.
    const QPoint p(link2.Left + link2.Width / 2 - Data().GetHOffs(), link2.Top + link2.Height / 2 - Data().GetVOffs());
    QWidget *window = View->viewport();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, p, window->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    QApplication::processEvents();
    EXPECT_EQ(Data().TabNavItemNo, 3);

    // The screen is grabbed by the form's window id, so the viewport's corner is needed in the
    // form's coordinates.
    const QPoint origin = window->mapTo(Form.get(), QPoint(0, 0));
    const QImage shown = Form->screen()
                             ->grabWindow(Form->winId(), origin.x(), origin.y(), window->width(), window->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // grab() paints the whole viewport anew, while grabWindow() reads what is already shown. Both
    // are converted to one pixel format so that only colours are compared.
    const QImage repainted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, repainted);
}

// The off-screen image a view paints through is kept: painting again, the whole window or a part of it,
// makes no new image and gives the same pixels; only a larger window makes a larger one.
TEST_F(ControlDataTest, PaintingAgainReusesTheOffscreenImageAndGivesTheSamePixels)
{
    AddLinks();
    ShowInForm();
    View->Format();
    QWidget *window = View->viewport();
    const QImage whole = window->grab().toImage();
    const int growths = Data().PaintBufferGrowths();
    ASSERT_GE(growths, 1);

    // The part starts away from the corner, so painting it at a wrong offset would give other
    // pixels.
    const QRect part(7, 3, window->width() / 2, 15);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(window->grab(part).toImage(), whole.copy(part)) << "round " << round;
        EXPECT_EQ(window->grab().toImage(), whole) << "round " << round;
    }
    EXPECT_EQ(Data().PaintBufferGrowths(), growths);

    Form->resize(Form->width() + 80, Form->height() + 40);
    QApplication::processEvents();
    const QImage wider = window->grab().toImage();
    // The window grew in both directions, yet the image may be enlarged only once, however many
    // paints follow the resize.
    EXPECT_EQ(Data().PaintBufferGrowths(), growths + 1);
    EXPECT_EQ(wider.copy(part), whole.copy(part));
}

// A document whose painting fails.
class TFailingData : public TDocViewDVData
{
public:
    using TDocViewDVData::TDocViewDVData;
    // Runs during each paint of the view, so the exception is raised inside Qt's paint event.
    void PaintOverlay(bv::platform::Canvas &, int, int, int, int) override { throw EDocViewError("painter broke"); }
};

class TFailingView : public TCustomDocView
{
public:
    // The base constructor gets a function that makes the data. An overridden virtual would not
    // do, since a call from a base constructor doesn't reach the derived class.
    TFailingView() : TCustomDocView(nullptr, [](TCustomDocView &view) { return std::make_unique<TFailingData>(view); })
    {
    }
};

TEST_F(ControlDataTest, APainterFailureIsShownInRedInsteadOfRaised)
{
    TFailingView view;
    view.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    view.SetStyle(&Style);
    view.resize(200, 100);
    view.show();
    view.HandleNeeded();
    QImage image;
    // Qt doesn't support exceptions that leave an event handler, so the view has to catch this one
    // itself while painting.
    ASSERT_NO_THROW(image = view.viewport()->grab().toImage());
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < image.width(); ++x)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(red, 10);
    // The corner far from the message is still white, so the failure doesn't leave the rest of the
    // view unpainted.
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(255, 255, 255));
}

} // namespace
} // namespace dv
