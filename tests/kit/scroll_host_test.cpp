/*
 * Puts the kit's memo, list box, list view and draw grid on screen and checks that the native
 * scroll position, the range bar drawn for it and the visible content agree, whichever of them
 * moved first. A test fills a host, shows it through ShowHost, which also lets the layout settle,
 * and only then reads bar values or geometry. Input arrives as synthetic mouse, wheel and key
 * events. The base colour is shared by the whole process, so the tests that set it call
 * KitResetPalette at their end.
 */
#include "base/delphi_math.h"
#include "inplace_bars.h"
#include "kit/corner_panel.h"
#include "kit/kit_palette.h"
#include "kit/nolt_draw_grid.h"
#include "kit/nolt_list_box.h"
#include "kit/nolt_list_view.h"
#include "kit/nolt_memo.h"
#include "kit/range_bar.h"
#include "kit_test_input.h"
#include "platform/selection_clipboard.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::platform::ToQColor;

namespace {

// Joins the lines without a trailing newline, so Lines(3) gives exactly three text blocks; a
// newline at the end would add an empty fourth. Numbering starts at 1.
QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Line %1 of the memo").arg(i + 1);
    return lines.join(QLatin1Char('\n'));
}

// Item views lay themselves out through chains of zero-time timers.
void SettleViews()
{
    // A timer started by the handler of another one may come due only in the next pass, so a
    // single call can leave the layout half done. A fixed count follows a short chain and still
    // ends if timers keep restarting.
    for (int pass = 0; pass < 4; ++pass)
        QApplication::processEvents();
}

// The size is set before the host is shown, so the first layout already works with the final
// client area; page steps and the visibility of the bars depend on it.
template <typename Host> void ShowHost(Host &host, QSize size)
{
    host.resize(size);
    host.show();
    SettleViews();
}

// The widget point of a range bar's client point.
QPoint BarPoint(const TRangeBar *bar, QPoint client)
{
    // Handle, track and zone bounds are measured inside the bar's frame, while mouse events use
    // widget coordinates. With a frame one pixel wide, client point (5, 60) becomes (6, 61).
    return client + QPoint(bar->FrameWidth(), bar->FrameWidth());
}

// Delivers the key directly, so the handler has run when this returns. sendEvent does not take
// ownership, which is why the event may live on the stack. No release follows.
void PressOnly(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

} // namespace

// The native bar counts lines and the range bar counts pixels, so the expected values are native
// ones times the line spacing.
TEST(ScrollHost, MemoBarMirrorsLinesInPixels)
{
    TnoltMemo memo;
    memo.setPlainText(Lines(3));
    ShowHost(memo, QSize(240, 160));
    TnoltInplaceScrollBar *vertical = VBar(memo);
    ASSERT_NE(vertical, nullptr);
    EXPECT_FALSE(vertical->isVisible()); // everything fits

    // Text that no longer fits brings the bar.
    memo.setPlainText(Lines(100));
    SettleViews();
    ASSERT_TRUE(vertical->isVisible());
    const int line = memo.fontMetrics().lineSpacing();
    const TRangeBar *bar = vertical->Bar();
    // The native maximum is the last top line, not the number of lines; adding the visible page
    // gives the total. With 51 lines of 15 pixels and 6 visible, that is (45 + 6) * 15 = 765.
    EXPECT_EQ(bar->Range(), (vertical->maximum() + vertical->pageStep()) * line);
    EXPECT_EQ(bar->Window(), vertical->pageStep() * line);
    EXPECT_EQ(bar->Increment(), line);
    EXPECT_EQ(bar->geometry().size(), vertical->size());

    // Keyboard scrolling moves the native position; the bar follows.
    memo.setFocus();
    PressOnly(&memo, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End has to bring the caret's line into view, which need not mean the very last
    // position; a value less than a page from the maximum is enough.
    EXPECT_GT(vertical->value(), vertical->maximum() - vertical->pageStep());
    EXPECT_EQ(bar->Position(), float(vertical->value() * line));
    PressOnly(&memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(bar->Position(), 0);
}

// A list box bar counts items, so no pixel factor appears in the checks. The steps build on each
// other: each expected top index starts from where the previous input left the list.
TEST(ScrollHost, WheelDragAndPageClicksMoveTheContent)
{
    TnoltListBox list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QStringLiteral("Entry %1").arg(i));
    ShowHost(list, QSize(160, 200));
    TnoltInplaceScrollBar *vertical = VBar(list);
    TRangeBar *bar = vertical->Bar();
    EXPECT_EQ(bar->Range(), 100);
    const int page = vertical->pageStep();
    EXPECT_EQ(bar->Window(), page);

    // The wheel over the content scrolls the list; the bar follows.
    Wheel(list.viewport(), QPoint(50, 50), -120);
    const int afterWheel = list.TopIndex();
    EXPECT_GT(afterWheel, 0);
    EXPECT_EQ(bar->Position(), afterWheel);

    // The wheel over the bar itself scrolls the list by the bar's increment.
    Wheel(bar, BarPoint(bar, QPoint(5, 60)), -120);
    EXPECT_EQ(list.TopIndex(), afterWheel + 1);

    // A click on the track below the handle pages down.
    const QPoint below = BarPoint(bar, QPoint(5, bar->TrackBounds().bottom() - 2));
    Press(bar, below);
    Release(bar, below);
    EXPECT_EQ(list.TopIndex(), afterWheel + 1 + page);
    EXPECT_EQ(bar->Position(), list.TopIndex());

    // Dragging the handle sets the top index continuously; the bar keeps its own in-between
    // position meanwhile.
    const QRect handle = bar->HandleBounds();
    // The grip is taken before the press and stays fixed; both moves are measured from it, so the
    // second is 23 pixels in total and not 7 + 23.
    const QPoint grip = BarPoint(bar, handle.center());
    const float start = bar->Position();
    Press(bar, grip);
    MoveTo(bar, grip + QPoint(0, 7));
    const float dragged = bar->Position();
    EXPECT_GT(dragged, start);
    // The bar holds a fractional position during the drag, while the list can only take the item
    // nearest to it.
    EXPECT_EQ(list.TopIndex(), bv::Round(dragged));
    MoveTo(bar, grip + QPoint(0, 23));
    EXPECT_EQ(list.TopIndex(), bv::Round(bar->Position()));
    // This relies on a drag of 23 pixels ending between two items. Another list height or item
    // count could make it land on a whole one and fail here.
    EXPECT_NE(bar->Position(), float(list.TopIndex())); // not snapped back to whole items
    Release(bar, grip + QPoint(0, 23));
}

TEST(ScrollHost, MemoDragScrollsWholeLines)
{
    TnoltMemo memo;
    memo.setPlainText(Lines(200));
    ShowHost(memo, QSize(240, 160));
    TnoltInplaceScrollBar *vertical = VBar(memo);
    TRangeBar *bar = vertical->Bar();
    const int line = memo.fontMetrics().lineSpacing();
    const QPoint grip = BarPoint(bar, bar->HandleBounds().center());
    Press(bar, grip);
    MoveTo(bar, grip + QPoint(0, 40));
    EXPECT_GT(vertical->value(), 0);
    // The bar's position is in pixels, so it is divided by the line spacing before rounding to a
    // line.
    EXPECT_EQ(vertical->value(), bv::Round(bar->Position() / line));
    // Checks the text itself and not just the scroll value. Block numbers start at 0 like the
    // scroll values, and the two match as long as no line wraps.
    EXPECT_EQ(memo.cursorForPosition(QPoint(4, 4)).blockNumber(), vertical->value());
    Release(bar, grip + QPoint(0, 40));
}

// A memo takes the middle click where the desktop has a selection clipboard (to paste it, as every text control
// does there); a read-only memo pans.
TEST(ScrollHost, AMemoLeavesTheMiddleClickToPastingWhereTheDesktopHasASelectionClipboard)
{
    // Declared before the memo and so destroyed after it: the clipboard stays in place for the
    // memo's whole life.
    bv::platform::ScopedService<bv::platform::SelectionClipboard, bv::platform::MemorySelectionClipboard> primary(
        &bv::platform::SetAppSelectionClipboard, std::make_unique<bv::platform::MemorySelectionClipboard>());
    TnoltMemo memo;
    memo.setPlainText(Lines(200));
    ShowHost(memo, QSize(240, 160));
    const QPoint point(20, 20);
    Press(memo.viewport(), point, Qt::MiddleButton);
    // Panning has to be checked between press and release, since the release would end a pan.
    EXPECT_FALSE(memo.SubScrollBar()->Panning());
    Release(memo.viewport(), point, Qt::MiddleButton);

    memo.setReadOnly(true);
    Press(memo.viewport(), point, Qt::MiddleButton);
    EXPECT_TRUE(memo.SubScrollBar()->Panning());
    Release(memo.viewport(), point, Qt::MiddleButton);
    EXPECT_FALSE(memo.SubScrollBar()->Panning());
}

// The list view's bar uses native units unscaled, but its arrows move by a page, where those of
// the list box move by one item.
TEST(ScrollHost, ListViewBarsFollowTheKeyboard)
{
    TnoltListView view;
    view.setHeaderLabels({QStringLiteral("Button")});
    for (int i = 0; i < 60; ++i)
        view.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Toolbar button %1").arg(i)}));
    ShowHost(view, QSize(200, 160));
    view.setCurrentItem(view.topLevelItem(0));
    view.setFocus();
    TnoltInplaceScrollBar *vertical = VBar(view);
    PressOnly(&view, Qt::Key_End);
    // Lets the scrolling caused by the key and the bar's update finish before the values are read.
    QApplication::processEvents();
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(vertical->Bar()->Position(), vertical->maximum());
    EXPECT_EQ(vertical->Bar()->Increment(), vertical->pageStep());
    PressOnly(&view, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_LT(vertical->value(), vertical->maximum());
    EXPECT_EQ(vertical->Bar()->Position(), vertical->value());
}

TEST(ScrollHost, CornerPanelOnlyWhereBothBarsMeet)
{
    KitSetBaseColor(KitDefaultBlue);
    TnoltListView view;
    view.setHeaderLabels({QStringLiteral("Button")});
    for (int i = 0; i < 60; ++i)
        view.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Entry %1").arg(i)}));
    // A stretched last column would be fitted to the view; without stretching it keeps its 600
    // pixels in a view of 200 and brings up the horizontal bar.
    view.header()->setStretchLastSection(false);
    view.header()->resizeSection(0, 600);
    ShowHost(view, QSize(200, 160));
    QApplication::processEvents();
    TKitCornerPanel *corner = view.SubScrollBar()->CornerPanel();
    TnoltInplaceScrollBar *vertical = VBar(view);
    TnoltInplaceScrollBar *horizontal = HBar(view);
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_TRUE(horizontal->isVisible());
    EXPECT_TRUE(corner->isVisible());
    // The bars' own positions are relative to their parents, so both are mapped to the view before
    // being compared. The corner takes its column from the vertical bar and its row from the
    // horizontal one.
    const QRect vRect(vertical->mapTo(&view, QPoint(0, 0)), vertical->size());
    const QRect hRect(horizontal->mapTo(&view, QPoint(0, 0)), horizontal->size());
    EXPECT_EQ(corner->geometry(), QRect(vRect.x(), hRect.y(), vRect.width(), hRect.height()));
    EXPECT_EQ(KitRight(hRect), corner->x());
    EXPECT_EQ(KitBottom(vRect), corner->y());
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(corner->geometry().center()), ToQColor(KitColor(kcBtnFace)));

    // Only the vertical bar: no corner, the bar runs down to the border.
    view.header()->resizeSection(0, 100);
    SettleViews();
    EXPECT_FALSE(horizontal->isVisible());
    EXPECT_FALSE(corner->isVisible());
    EXPECT_EQ(KitBottom(QRect(vertical->mapTo(&view, QPoint(0, 0)), vertical->size())), view.height() - 2);

    // Only the horizontal bar: no corner, the bar spans the whole width inside the border.
    while (view.topLevelItemCount() > 2)
        delete view.topLevelItem(0);
    view.header()->resizeSection(0, 600);
    SettleViews();
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_FALSE(corner->isVisible());
    // The border takes two pixels on each side: 200 - 4 = 196.
    EXPECT_EQ(horizontal->width(), view.width() - 4);
    KitResetPalette();
}

// The grid's bar counts rows. Moving the top row from code and clicking the bar's arrow must both
// end in the same state, so the click goes from row 10 to 11.
TEST(ScrollHost, DrawGridScrollsByRows)
{
    TnoltDrawGrid grid;
    grid.SetRowCount(50);
    grid.SetColCount(3);
    grid.SetScrollBars(ssVertical);
    ShowHost(grid, QSize(220, 200));
    TnoltInplaceScrollBar *vertical = VBar(grid);
    EXPECT_EQ(vertical->Bar()->Range(), 50);
    EXPECT_EQ(vertical->Bar()->Window(), vertical->pageStep());
    grid.SetTopRow(10);
    EXPECT_EQ(vertical->Bar()->Position(), 10);
    EXPECT_EQ(grid.rowAt(0), 10);
    EXPECT_FALSE(grid.SubScrollBar()->CornerPanel()->isVisible());

    TRangeBar *bar = vertical->Bar();
    const QPoint down = BarPoint(bar, bar->ZoneBounds(rzNextButton).center());
    Press(bar, down);
    Release(bar, down);
    EXPECT_EQ(grid.TopRow(), 11);

    // Cells are painted by their owner.
    int painted = 0;
    // grab() paints the grid at once, so the handler has counted its cells by the time the image
    // is examined.
    grid.OnDrawCell = [&painted](QPainter &painter, int, int, const QRect &rect, bool) {
        ++painted;
        painter.fillRect(rect, Qt::magenta);
    };
    const QImage image = grid.grab().toImage();
    EXPECT_GT(painted, 0);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::magenta));
}

TEST(ScrollHost, PaletteBordersAndNoneWithoutBorderStyle)
{
    KitSetBaseColor(KitDefaultBlue);
    TnoltListBox list;
    TnoltMemo memo;
    ShowHost(list, QSize(120, 80));
    ShowHost(memo, QSize(120, 80));
    const QImage listImage = list.grab().toImage();
    // In a 120 by 80 host the outer edge passes through (0, 0) and (119, 79), the inner one
    // through (1, 1) and (118, 78). The list has a dark inner edge at the top-left, the memo a
    // face-coloured one.
    EXPECT_EQ(listImage.pixelColor(0, 0), ToQColor(KitColor(kcBtnShadow)));
    EXPECT_EQ(listImage.pixelColor(1, 1), ToQColor(KitColor(kc3DDkShadow)));
    EXPECT_EQ(listImage.pixelColor(119, 79), ToQColor(KitColor(kcBtnHighlight)));
    EXPECT_EQ(listImage.pixelColor(118, 78), ToQColor(KitColor(kcBtnFace)));
    const QImage memoImage = memo.grab().toImage();
    EXPECT_EQ(memoImage.pixelColor(0, 0), ToQColor(KitColor(kcBtnShadow)));
    EXPECT_EQ(memoImage.pixelColor(1, 1), ToQColor(KitColor(kcBtnFace)));
    EXPECT_EQ(memoImage.pixelColor(60, 1), ToQColor(KitColor(kcBtnFace)));

    // The host's colour is the palette's window colour.
    EXPECT_EQ(listImage.pixelColor(60, 40), ToQColor(KitColor(kcWindow)));

    list.SetBorderStyle(bsNone);
    QApplication::processEvents();
    EXPECT_EQ(list.frameWidth(), 0);
    const QImage bare = list.grab().toImage();
    EXPECT_EQ(bare.pixelColor(0, 0), ToQColor(KitColor(kcWindow)));
    KitResetPalette();
}

TEST(ScrollHost, BarsTakeANewBaseColourAtTheNextRepaint)
{
    KitSetBaseColor(KitDefaultBlue);
    TnoltMemo memo;
    memo.setPlainText(Lines(100));
    ShowHost(memo, QSize(200, 120));
    TRangeBar *bar = VBar(memo)->Bar();
    EXPECT_EQ(bar->Style(), rbsMac);
    EXPECT_EQ(bar->ButtonColor(), KitDefaultBlue);

    // The bar keeps its own copy of style and colour, so a change of the palette alone does not
    // reach it.
    KitSetBaseColor(KitWindowsStyle);
    EXPECT_EQ(bar->Style(), rbsMac); // not at once
    // Repainting the host's viewport is enough to refresh the bar. update() only schedules the
    // paint; processEvents carries it out.
    memo.viewport()->update();
    QApplication::processEvents();
    EXPECT_EQ(bar->Style(), rbsDefault);
    EXPECT_EQ(bar->ButtonColor(), KitWindowsStyle);
    KitResetPalette();
}

// Pans an editable memo with no clipboard service installed by the test, so it needs a platform
// without a selection clipboard; with one, the middle click would be left to pasting.
TEST(ScrollHost, MiddleButtonPansTheContent)
{
    TnoltMemo memo;
    memo.setPlainText(Lines(200));
    ShowHost(memo, QSize(240, 160));
    TnoltSubScrollBar *pair = memo.SubScrollBar();
    QWidget *viewport = memo.viewport();
    // Remembered before the press, because panning replaces the viewport's cursor and the release
    // must restore it.
    const Qt::CursorShape ownCursor = viewport->cursor().shape();
    const int line = memo.fontMetrics().lineSpacing();
    const QPoint start(60, 40);

    Press(viewport, start, Qt::MiddleButton);
    ASSERT_TRUE(pair->Panning());
    EXPECT_TRUE(pair->PanTicker()->isActive());
    EXPECT_EQ(pair->PanTicker()->interval(), 100);
    EXPECT_STREQ(PanCursorName(pair->PanCursor()), "VT_MOVEALL");
    EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);

    pair->PanTimer(); // the pointer has not moved: nothing scrolls
    EXPECT_EQ(VBar(memo)->value(), 0);

    // The distance from the starting point sets the speed: each tick scrolls by the whole lines in
    // it. The 2 extra pixels are dropped, so two ticks without further movement give 3 and then 6.
    MoveTo(viewport, start + QPoint(0, 3 * line + 2), Qt::MiddleButton);
    EXPECT_STREQ(PanCursorName(pair->PanCursor()), "VT_MOVES");
    pair->PanTimer();
    EXPECT_EQ(VBar(memo)->value(), 3);
    EXPECT_EQ(VBar(memo)->Bar()->Position(), 3 * line);
    pair->PanTimer();
    EXPECT_EQ(VBar(memo)->value(), 6);

    // Nine pixels is the least distance that counts on an axis for a diagonal arrow, so (9, 9)
    // gives the south-east one.
    MoveTo(viewport, start + QPoint(9, 9), Qt::MiddleButton);
    EXPECT_STREQ(PanCursorName(pair->PanCursor()), "VT_MOVESE");

    Release(viewport, start + QPoint(9, 9), Qt::MiddleButton);
    EXPECT_FALSE(pair->Panning());
    EXPECT_FALSE(pair->PanTicker()->isActive());
    EXPECT_EQ(viewport->cursor().shape(), ownCursor);
    EXPECT_EQ(memo.toPlainText(), Lines(200)); // the middle button pasted nothing
}
