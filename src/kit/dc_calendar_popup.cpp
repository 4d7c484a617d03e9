#include "kit/dc_calendar.h"

#include "kit/popup_form.h"
#include "kit/popup_selector.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopeGuard>

namespace kit {

namespace {

// Only one month selector is open in the program at a time.
TDCCalendar *gSelectorCalendar = nullptr;

bool IsLeftButtonEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

} // namespace

// ---- month selector -----------------------------------------------------------------------

void TDCCalendar::OpenMonthSelector()
{
    if (!FSelector || FSelectorOpen)
        return;
    if (gSelectorCalendar && gSelectorCalendar != this)
        gSelectorCalendar->CloseMonthSelector(false);
    setFocus(Qt::OtherFocusReason);
    FSelector->SetSelectorDate(FDate);
    FSelector->PopupAt(TitleRect());
    FSelectorOpen = true;
    gSelectorCalendar = this;
    // Watches every left-button press and release of the program: one outside both the calendar
    // and the selector closes the selector.
    qApp->installEventFilter(this);
}

void TDCCalendar::CloseMonthSelector(bool accept)
{
    if (!FSelectorOpen)
        return;
    StopWatchingClicks();
    // Should the window system have activated the list, the calendar's window gets it back;
    // a click that activated another window keeps that one active.
    const bool listWasActive = QApplication::activeWindow() == FSelector;
    FSelector->HideSelector();
    FSelectorOpen = false;
    if (isVisible()) {
        if (listWasActive)
            window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    if (accept) {
        const TMonthGrid chosen = TMonthGrid::Of(FSelector->SelectorDate());
        SetDate(EncodeClampedDate(chosen.Year(), chosen.Month(), Day()));
    }
}

void TDCCalendar::StopWatchingClicks()
{
    qApp->removeEventFilter(this);
    if (gSelectorCalendar == this)
        gSelectorCalendar = nullptr;
}

bool TDCCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (FSelectorOpen && IsLeftButtonEvent(event)) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        const QRect calendar(mapToGlobal(QPoint(0, 0)), size());
        if (!calendar.contains(global) && !FSelector->frameGeometry().contains(global))
            CloseMonthSelector(false);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- date picker --------------------------------------------------------------------------

void TDCCalendar::FinishPopup(int result)
{
    if (FPopupForm)
        FPopupForm->done(result);
}

bool TDCCalendar::ExecutePopup(int x, int y)
{
    const TDateTime savedDate = FDate;
    QWidget *const savedParent = parentWidget();
    const QPoint savedPos = pos();
    const bool wasHidden = isHidden();
    int result = QDialog::Rejected;

    TPopupForm form(QStringLiteral("Choose a date"));
    QFont font = form.font();
    font.setFamily(QStringLiteral("Tahoma"));
    form.setFont(font);

    FInPopup = true;
    FPopupForm = &form;
    // Whatever happens in the modal run, the calendar goes back where it was; its date too,
    // unless a day was picked.
    const auto restore = qScopeGuard([&] {
        CloseMonthSelector(false);
        hide();
        setParent(savedParent);
        move(savedPos);
        FPopupForm = nullptr;
        FInPopup = false;
        SetMargin(1);
        if (savedParent && !wasHidden)
            show();
        if (result != QDialog::Accepted)
            SetDate(savedDate);
    });

    SetMargin(0);
    form.Hold(this);
    // The form keeps itself, frame included, inside the screen when it is shown.
    form.move(x, y);
    setFocus(Qt::OtherFocusReason);
    result = form.exec();
    return result == QDialog::Accepted;
}

} // namespace kit
