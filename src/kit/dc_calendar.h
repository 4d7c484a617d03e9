#pragma once

#include "base/color.h"
#include "kit/calendar_layout.h"
#include "kit/calendar_math.h"

#include <QWidget>
#include <functional>

class QDialog;

namespace kit {

class TPopupSelector;

using bv::TColor;

// A month calendar: a title with the month and year, a row of day names, six week rows of day
// cells with optional week numbers and days of the neighbouring months, a frame around today, a
// selection of a day, a week, a work week or (with MultiSelect) a dragged range, keyboard
// navigation, and a month selector that drops down from the title. ExecutePopup shows it as the
// modal date picker "Choose a date".
//
// Keys: Left/Right a day, Up/Down a week, Page Up/Down a month, Ctrl+Page Up/Down a year, Home
// and End the first and last day, F2 the month selector; in the picker Enter picks the date and
// Esc cancels. A click on a day picks it.
class TDCCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit TDCCalendar(QWidget *parent = nullptr);
    ~TDCCalendar() override;

    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime value);
    int Year() const;
    int Month() const;
    int Day() const;
    void SetYear(int value);
    void SetMonth(int value);
    void SetDay(int value);

    TColor SelFontColor() const { return FSelFontColor; }
    void SetSelFontColor(TColor value);
    TColor SelBackColor() const { return FSelBackColor; }
    void SetSelBackColor(TColor value);
    TColor TitleFontColor() const { return FTitleFontColor; }
    void SetTitleFontColor(TColor value);
    TColor TitleBackColor() const { return FTitleBackColor; }
    void SetTitleBackColor(TColor value);
    TColor OtherMonthColor() const { return FOtherMonthColor; }
    void SetOtherMonthColor(TColor value);
    TColor TodayColor() const { return FTodayColor; }
    void SetTodayColor(TColor value);
    // The background of the day cells.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The normal text colour: the widget's text colour.
    TColor FontColor() const;

    // With AutoSize the calendar takes the size its font needs; otherwise the cells fill the
    // size it is given.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TCaOptions Options() const { return FOptions; }
    void SetOptions(TCaOptions value);
    TCaSelectType SelectType() const { return FSelectType; }
    void SetSelectType(TCaSelectType value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);

    std::function<void(TDCCalendar *, TDateTime)> OnChange;

    // The modal date picker at screen point (x, y), moved inside the screen when it would leave
    // it. True when a day was picked (Enter, or a click on a usable day); otherwise the date goes
    // back to what it was. The calendar returns to its parent afterwards.
    bool ExecutePopup(int x, int y);
    bool InPopup() const { return FInPopup; }
    // The picker's window while ExecutePopup runs, else null.
    QDialog *PopupForm() const { return FPopupForm; }

    // The month selector. Closing with accept takes its year and month, keeping the day
    // (clamped to the month's length).
    void OpenMonthSelector();
    void CloseMonthSelector(bool accept);
    bool SelectorOpen() const { return FSelectorOpen; }
    TPopupSelector *Selector() const { return FSelector; }

    // The month shown and its geometry.
    const TMonthGrid &Grid() const { return FGrid; }
    TCalendarLayout Layout() const;
    QRect TitleRect() const;
    // The cell of a day number of the shown month (0 and below: previous month; beyond the
    // end: next month).
    QRect DayCellRect(int dayNumber) const;
    // The day number under a point of the grid.
    int DayNumberAt(QPoint point) const;

    // Selection state.
    TDateRange Selection() const;
    TDateTime RangeAnchor() const { return FRangeAnchor; }
    // The day number with the focus frame; -100 for none.
    int FocusIndex() const { return FFocusIndex; }
    bool MonthChanged() const { return FMonthChanged; }
    bool MouseSelecting() const { return FMouseSelecting; }

    QSize sizeHint() const override;

protected:
    // Runs OnChange after every date change of a shown calendar.
    virtual void Change();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int kNoFocus = -100;

    void DateChanged();
    void ApplyBounds();
    void SetMargin(int margin);
    bool IsShown() const;
    bool NavigationKey(int key);
    void SetDateAndFollowPointer(TDateTime date);
    void FinishPopup(int result);
    // Ends the watch for presses outside the open month selector.
    void StopWatchingClicks();

    // Painting (dc_calendar_paint.cpp).
    void PaintBorder(QPainter &painter) const;
    void PaintTitle(QPainter &painter) const;
    void PaintDayNames(QPainter &painter) const;
    void PaintWeekNumbers(QPainter &painter) const;
    void PaintDays(QPainter &painter) const;
    void PaintDayCell(QPainter &painter, int dayNumber, TColor textColor, TColor selectedTextColor,
                      const TDateRange &selection) const;
    void PaintFocusFrame(QPainter &painter, const QRect &cell) const;
    void PaintRemainder(QPainter &painter) const;

    TDateTime FDate;
    TDateTime FPreviousDate;
    TDateTime FRangeAnchor;
    TMonthGrid FGrid;
    TColor FSelFontColor = bv::clHighlightText;
    TColor FSelBackColor = bv::clHighlight;
    TColor FTitleFontColor = bv::clWindowText;
    TColor FTitleBackColor = bv::clBtnFace;
    TColor FOtherMonthColor = bv::clGrayText;
    TColor FTodayColor = 0x000080;
    TColor FColor = bv::clWindow;
    bool FAutoSize = true;
    TCaOptions FOptions = caDrawFocus | caShowToday;
    TCaSelectType FSelectType = stOneDay;
    bool FMultiSelect = false;

    int FMargin = 1;
    int FFocusIndex = kNoFocus;
    bool FMonthChanged = false;
    bool FFocused = false;
    bool FMouseSelecting = false;
    bool FExtending = false;
    bool FDragging = false;
    bool FSelectorOpen = false;
    bool FInPopup = false;
    QDialog *FPopupForm = nullptr;
    TPopupSelector *FSelector = nullptr;
};

} // namespace kit
