#pragma once

#include "base/date_time.h"

#include <QScrollBar>
#include <QWidget>
#include <functional>

class QTimer;

namespace kit {

class TDCCalendar;

using bv::TDateTime;

// What a scroll bar reports, in the order the window system numbers it.
enum TScrollCode : int {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition, // the thumb was released
    scTrack,    // the thumb is being dragged
    scTop,
    scBottom,
    scEndScroll
};

// The month selector's spring-loaded scroll bar: positions 0 .. 6, resting at 3. Every
// notification goes to OnScroll and the bar springs back to the middle; while the thumb is dragged
// it follows the mouse and springs back on release.
class TDCMSelScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int RestPosition = 3;

    explicit TDCMSelScrollBar(QWidget *parent);

    std::function<void(TScrollCode code, int trackPosition)> OnScroll;

private:
    void ActionTriggered(int action);
    void ThumbReleased();
};

// The drop-down list of the month calendar's title: seven rows with the months around the
// chosen one in the middle, and a scroll bar that steps by one or four months, or keeps scrolling
// by one, four or twelve months while its thumb is held away from the centre. Releasing the mouse
// on the list ends the choice (OnSelect with accept true); releasing it elsewhere after a press on
// the list cancels it. It never takes the focus: the calendar keeps it and forwards keys.
class TPopupSelector : public QWidget
{
    Q_OBJECT

public:
    static constexpr int VisibleRows = 7;

    explicit TPopupSelector(TDCCalendar *calendar);
    ~TPopupSelector() override;

    // The month shown in the middle row (its day stays, clamped when months change).
    TDateTime SelectorDate() const { return FDate; }
    void SetSelectorDate(TDateTime date);
    // Makes month m the middle row; m may lie outside 1 .. 12 and carries into the year.
    void SetMonth(int month);
    int Month() const;
    // The month shown in row 0 .. 6 (row 3 is the selector date).
    TDateTime RowDate(int row) const;

    int ItemWidth() const { return FItemWidth; }
    int RowHeight() const { return FRowHeight; }
    // The list in widget coordinates (inside the one-pixel border).
    QRect ListRect() const;
    TDCMSelScrollBar *ScrollBar() const { return FScrollBar; }

    // Measures the rows in the current font and sizes the selector to fit them; the size is
    // always computed.
    void ApplyBounds();
    // Shows the selector centred on rect (in the calendar's coordinates), kept on the screen.
    void PopupAt(const QRect &rect);
    void HideSelector();

    virtual void InvalidateList();
    // Reports the end of the choice to OnSelect.
    virtual void Select(bool accept);
    std::function<void(TPopupSelector *, bool accept)> OnSelect;

    // Page Up / Page Down move four months, Up / Down one; other keys do nothing.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // What the scroll bar reports: steps move at once, a dragged thumb sets the timer's step.
    void Scroll(TScrollCode code, int trackPosition);

    // The auto-scroll timer, exposed so that its ticks can be run without waiting.
    int Step() const { return FStep; }
    bool TimerActive() const;
    int TimerInterval() const;
    void TimerTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TDCCalendar *FCalendar;
    TDateTime FDate;
    int FItemWidth = 0;
    int FRowHeight = 0;
    int FStep = 0;
    QTimer *FTimer;
    TDCMSelScrollBar *FScrollBar;
};

} // namespace kit
