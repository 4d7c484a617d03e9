/*
 * Runs the month calendar's date, selection and input. Keys and mouse picks reach the date through
 * SetDate, after which DateChanged brings the month grid, range anchor and focus frame into line,
 * repaints and reports the change. FExtending decides whether the anchor stays behind to form a
 * range, so it has to be set before SetDate is called. Neither geometry nor selection is stored:
 * Layout and Selection work them out on each call from the current size, font, options and dates.
 */
#include "kit/dc_calendar.h"

#include "kit/calendar_text.h"
#include "kit/kit_draw.h"
#include "kit/kit_property.h"
#include "kit/popup_selector.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kit {

using bv::platform::FromQColor;

namespace {

// How many pixels the pointer may leave the grid before a drag scrolls. With the grid's top at 40,
// a pointer at 34 does not scroll yet and one at 33 does.
constexpr int kDragScrollDistance = 6;

// The short name of the fourth weekday sets the cell size.
constexpr int kMeasuredWeekday = 3; // Wednesday

} // namespace

TDCCalendar::TDCCalendar(QWidget *parent)
    : QWidget(parent), FDate(bv::Date()), FPreviousDate(FDate), FRangeAnchor(FDate), FGrid(TMonthGrid::Of(FDate))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FFocusIndex = FGrid.DayNumberOf(FDate);
    FSelector = new TPopupSelector(this);
    FSelector->OnSelect = [this](TPopupSelector *, bool accept) { CloseMonthSelector(accept); };
    ApplyBounds();
}

TDCCalendar::~TDCCalendar()
{
    if (FSelectorOpen)
        StopWatchingClicks();
}

// ---- date ---------------------------------------------------------------------------------

void TDCCalendar::SetDate(TDateTime value)
{
    const std::optional<TDateTime> date = CalendarDate(value);
    // The comparison includes the time of day, so the same day at another time counts as a change.
    // NaN leaves the date as it is.
    if (!date || *date == FDate)
        return;
    FPreviousDate = FDate;
    FDate = *date;
    // The grid always shows the month of the date before the change.
    const TMonthGrid month = TMonthGrid::Of(FDate);
    FMonthChanged = month.Year() != FGrid.Year() || month.Month() != FGrid.Month();
    DateChanged();
}

bool TDCCalendar::IsShown() const
{
    // With a parent, this asks whether the calendar would show once the parent does, so a calendar
    // in a window not yet open already counts as shown.
    return parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
}

void TDCCalendar::DateChanged()
{
    // The grid always belongs to the month of the date, even before the calendar is shown.
    if (FMonthChanged)
        FGrid = TMonthGrid::Of(FDate);
    // An ordinary change moves the anchor along and leaves no range. While extending, the anchor
    // stays: from the 10th, three steps right with Shift give the date 13 and the selection 10 ..
    // 13.
    if (!FExtending)
        FRangeAnchor = FDate;
    FFocusIndex = FGrid.DayNumberOf(FDate);
    // A hidden calendar takes the new date silently: OnChange is not called for it.
    if (!IsShown())
        return;
    update();
    Change();
}

void TDCCalendar::Change()
{
    if (OnChange)
        OnChange(this, FDate);
}

int TDCCalendar::Year() const
{
    return TMonthGrid::Of(FDate).Year();
}

int TDCCalendar::Month() const
{
    return TMonthGrid::Of(FDate).Month();
}

int TDCCalendar::Day() const
{
    return TMonthGrid::Of(FDate).DayNumberOf(FDate);
}

void TDCCalendar::SetYear(int value)
{
    if (const auto date = DateWithYear(FDate, value))
        SetDate(*date);
}

void TDCCalendar::SetMonth(int value)
{
    if (const auto date = DateWithMonth(FDate, value))
        SetDate(*date);
}

void TDCCalendar::SetDay(int value)
{
    if (const auto date = DateWithDay(FDate, value))
        SetDate(*date);
}

// ---- properties ---------------------------------------------------------------------------

void TDCCalendar::SetSelFontColor(TColor value)
{
    if (KitAssign(FSelFontColor, value))
        update();
}

void TDCCalendar::SetSelBackColor(TColor value)
{
    if (KitAssign(FSelBackColor, value))
        update();
}

void TDCCalendar::SetTitleFontColor(TColor value)
{
    if (KitAssign(FTitleFontColor, value))
        update();
}

void TDCCalendar::SetTitleBackColor(TColor value)
{
    if (KitAssign(FTitleBackColor, value))
        update();
}

void TDCCalendar::SetOtherMonthColor(TColor value)
{
    if (KitAssign(FOtherMonthColor, value))
        update();
}

void TDCCalendar::SetTodayColor(TColor value)
{
    if (KitAssign(FTodayColor, value))
        update();
}

void TDCCalendar::SetColor(TColor value)
{
    if (KitAssign(FColor, value))
        update();
}

TColor TDCCalendar::FontColor() const
{
    return FromQColor(palette().color(QPalette::WindowText));
}

void TDCCalendar::SetAutoSize(bool value)
{
    if (!KitAssign(FAutoSize, value))
        return;
    ApplyBounds();
    updateGeometry();
}

void TDCCalendar::SetOptions(TCaOptions value)
{
    const TCaOptions changed = value ^ FOptions;
    FOptions = value;
    // The week-number column changes the column count and so the fitted size. FOptions must
    // already hold the new value, because Layout reads it.
    if (changed & caShowWeekNum)
        ApplyBounds();
    if (changed)
        update();
}

void TDCCalendar::SetSelectType(TCaSelectType value)
{
    if (KitAssign(FSelectType, value))
        update();
}

void TDCCalendar::SetMultiSelect(bool value)
{
    if (!KitAssign(FMultiSelect, value))
        return;
    // Collapses the range now, so that switching multi-selection on again does not bring back the
    // old one.
    if (!value)
        FRangeAnchor = FDate;
    update();
}

TDateRange TDCCalendar::Selection() const
{
    if (!FMultiSelect)
        return SingleSelection(FDate, FSelectType);
    std::optional<TDateTime> focused;
    // Off the grid there is no focused day, and the range then runs between the date and the
    // anchor alone.
    if (FExtending && FFocusIndex != kNoFocus)
        focused = FGrid.DateOf(FFocusIndex);
    return RangeSelection(FDate, FRangeAnchor, focused, FSelectType);
}

// ---- geometry -----------------------------------------------------------------------------

TCalendarLayout TDCCalendar::Layout() const
{
    const bool weekNumbers = (FOptions & caShowWeekNum) != 0;
    // Without automatic sizing the cells follow the control's size; with it, the control's size
    // follows the font, and size() must not be used here because ApplyBounds derives the size from
    // this layout.
    if (!FAutoSize)
        return TCalendarLayout::Fit(size(), FMargin, weekNumbers);
    const QFontMetrics metrics(font());
    return TCalendarLayout(FMargin, metrics.horizontalAdvance(ShortDayName(kMeasuredWeekday)) + 8, metrics.height() + 4,
                           weekNumbers);
}

void TDCCalendar::ApplyBounds()
{
    if (FAutoSize) {
        setFixedSize(Layout().FittedSize());
    } else {
        // Lifts the limits that setFixedSize left behind, otherwise the control would keep its
        // last automatic size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

void TDCCalendar::SetMargin(int margin)
{
    FMargin = margin;
    ApplyBounds();
}

QSize TDCCalendar::sizeHint() const
{
    // Without automatic sizing this is the present size rounded down to whole cells, not an ideal
    // size.
    return Layout().FittedSize();
}

QRect TDCCalendar::TitleRect() const
{
    return Layout().TitleRect(width());
}

QRect TDCCalendar::DayCellRect(int dayNumber) const
{
    return Layout().GridCellRect(FGrid.CellOfDayNumber(dayNumber));
}

int TDCCalendar::DayNumberAt(QPoint point) const
{
    // The result has a meaning only for a point inside the grid, so callers test GridRect before
    // using it.
    return FGrid.DayNumberOfCell(Layout().CellAt(point));
}

void TDCCalendar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The font sets the cell size under automatic sizing, while the palette supplies only colours,
    // so a repaint is enough for it.
    if (event->type() == QEvent::FontChange) {
        ApplyBounds();
        if (FSelector)
            FSelector->ApplyBounds();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

// ---- keyboard -----------------------------------------------------------------------------

bool TDCCalendar::NavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        // The day is clamped to the shorter month and not restored later: 31 March goes to the end
        // of February, and Page Down then gives 28 or 29 March.
        SetDate(ShiftDate(FDate, dsMonths, -1));
        return true;
    case Qt::Key_PageDown:
        SetDate(ShiftDate(FDate, dsMonths, 1));
        return true;
    case Qt::Key_End:
        SetDay(FGrid.DaysInMonth());
        return true;
    case Qt::Key_Home:
        SetDay(1);
        return true;
    case Qt::Key_Left:
        SetDate(ShiftDate(FDate, dsDays, -1));
        return true;
    case Qt::Key_Right:
        SetDate(ShiftDate(FDate, dsDays, 1));
        return true;
    case Qt::Key_Up:
        SetDate(ShiftDate(FDate, dsDays, -7));
        return true;
    case Qt::Key_Down:
        SetDate(ShiftDate(FDate, dsDays, 7));
        return true;
    case Qt::Key_F2:
        OpenMonthSelector();
        return true;
    default:
        return false;
    }
}

void TDCCalendar::keyPressEvent(QKeyEvent *event)
{
    // Keys are swallowed during a mouse selection; otherwise the assignment to FExtending below
    // would end or start a range in the middle of the drag.
    if (FMouseSelecting) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Leaves out the keypad modifier, so the arrows and Enter of the numeric keypad count as
    // unmodified keys.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;

    // While the month selector is open it gets the plain keys, and keys with a modifier are
    // dropped. Either way the event is accepted, so nothing reaches the calendar's date or the
    // parent.
    if (FSelectorOpen) {
        if (modifiers == Qt::NoModifier) {
            if (enter)
                CloseMonthSelector(true);
            else if (key == Qt::Key_Escape || key == Qt::Key_F2)
                CloseMonthSelector(false);
            else
                FSelector->KeyDown(key, modifiers);
        }
        event->accept();
        return;
    }

    // Must come before any SetDate below, since DateChanged reads FExtending. A key without Shift
    // clears it, and the next change of date then collapses the range.
    FExtending = FDragging = FMultiSelect && (modifiers & Qt::ShiftModifier);
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    // Shift is not ruled out here, so with multi-selection Ctrl+Shift and a page key extend the
    // range by a year.
    if (control && !alt && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        SetDate(ShiftDate(FDate, dsYears, key == Qt::Key_PageUp ? -1 : 1));
        event->accept();
        return;
    }
    if (!control && !alt && QApplication::mouseButtons() == Qt::NoButton) {
        if (enter && FInPopup) {
            FinishPopup(QDialog::Accepted);
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape && FInPopup) {
            FinishPopup(QDialog::Rejected);
            event->accept();
            return;
        }
        if (NavigationKey(key)) {
            event->accept();
            return;
        }
    }
    // Keys not used here, such as Enter and Escape outside a popup, go to the base class, which
    // ignores them so that a surrounding dialog can act on them.
    QWidget::keyPressEvent(event);
}

// ---- mouse --------------------------------------------------------------------------------

void TDCCalendar::SetDateAndFollowPointer(TDateTime date)
{
    SetDate(date);
    // SetDate may have switched the grid to another month, which puts the date in a different
    // cell. Without moving the pointer there, the next move event would find another day under it
    // and jump again; on the date's own cell it sets no new target.
    const QRect cell = DayCellRect(FGrid.DayNumberOf(FDate));
    QCursor::setPos(mapToGlobal(cell.center()));
}

void TDCCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // The two cases exclude each other, so a press on the title with the selector open closes it
    // without opening it again at once.
    if (FSelectorOpen)
        CloseMonthSelector(false);
    else if (TitleRect().contains(pos))
        OpenMonthSelector();

    if (Layout().GridRect().contains(pos)) {
        FMouseSelecting = true;
        const int dayNumber = DayNumberAt(pos);
        // In single selection a press only moves the focus frame; the date waits for the release,
        // so the pointer can still slide to another day or off the grid to cancel.
        FFocusIndex = dayNumber;
        FExtending = FMultiSelect && FGrid.IsUsable(dayNumber, FOptions);
        FDragging = false;
        if (FExtending) {
            // In multi-selection the pressed day becomes anchor and date at once. If it belongs to
            // a neighbour month the grid switches, and dayNumber no longer fits the grid after the
            // next call.
            FRangeAnchor = FGrid.DateOf(dayNumber);
            SetDateAndFollowPointer(FRangeAnchor);
        }
        update();
    }
    QWidget::mousePressEvent(event);
}

void TDCCalendar::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!FMouseSelecting)
        return;
    const QPoint pos = event->position().toPoint();
    const TCalendarLayout layout = Layout();
    const QRect grid = layout.GridRect();
    FFocusIndex = grid.contains(pos) ? DayNumberAt(pos) : kNoFocus;
    update();
    if (!FExtending)
        return;
    FDragging = true;
    std::optional<TDateTime> target;
    if (grid.contains(pos)) {
        const int dayNumber = DayNumberAt(pos);
        // Skipping the day that is already the date keeps small movements within one cell from
        // moving the pointer back to its centre.
        if (dayNumber != FGrid.DayNumberOf(FDate) && FGrid.IsUsable(dayNumber, FOptions))
            target = FGrid.DateOf(dayNumber);
    } else if (pos.x() >= grid.left() && pos.x() < KitRight(grid)) {
        // Dragging past the top or bottom of the grid scrolls the range by weeks.
        if (pos.y() < grid.top() - kDragScrollDistance) {
            // Takes the pointer's column in the first week row and goes one week further back. In
            // March 2023, which starts on a Wednesday, the Tuesday column holds 28 February there,
            // so the target is 21 February. IsUsable is not asked, so this works with neighbour
            // days switched off too.
            const int cell = layout.CellAt(QPoint(pos.x(), grid.top()));
            target = FGrid.DateOf(FGrid.DayNumberOfCell(cell)) - 7;
        } else if (pos.y() > KitBottom(grid) - 1 + kDragScrollDistance) {
            // One less than KitBottom is the last pixel row of the grid, which keeps the point
            // within the sixth week row.
            const int cell = layout.CellAt(QPoint(pos.x(), KitBottom(grid) - 1));
            target = FGrid.DateOf(FGrid.DayNumberOfCell(cell)) + 7;
        }
    }
    if (target)
        SetDateAndFollowPointer(*target);
}

void TDCCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!FMouseSelecting || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FMouseSelecting = false;
    const QPoint pos = event->position().toPoint();
    const int dayNumber = DayNumberAt(pos);
    bool picked = false;
    if (Layout().GridRect().contains(pos) && FGrid.IsUsable(dayNumber, FOptions)) {
        SetDate(FGrid.DateOf(dayNumber));
        picked = true;
    } else {
        // A release outside the grid or on a day that may not be picked leaves the date alone and
        // takes the focus frame back to it.
        FFocusIndex = FGrid.DayNumberOf(FDate);
        update();
    }
    QWidget::mouseReleaseEvent(event);
    // Cleared only after SetDate: with FExtending already off, DateChanged would move the anchor
    // to the release day and lose the range just dragged.
    FExtending = false;
    FDragging = false;
    // Comes last, when the drag state is reset and the base class has handled the release; only an
    // actual pick finishes the popup.
    if (picked && FInPopup)
        FinishPopup(QDialog::Accepted);
}

// ---- focus --------------------------------------------------------------------------------

void TDCCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    FFocused = true;
    update();
}

void TDCCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    FFocused = false;
    update();
    // Losing the focus closes the month selector, unless the window system handed it to the
    // selector's own window.
    if (FSelectorOpen && QApplication::activeWindow() != FSelector)
        CloseMonthSelector(false);
}

} // namespace kit
