#include "kit/popup_selector.h"

#include "kit/calendar_math.h"
#include "kit/calendar_text.h"
#include "kit/dc_calendar.h"
#include "kit/kit_draw.h"
#include "platform/sys_color.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>

namespace kit {

using bv::platform::ToQColor;

namespace {

constexpr int kBorder = 1;

// Months per tick and tick interval for each thumb position 0 .. 6 while it is dragged.
struct TTrackSpeed
{
    int step;
    int interval;
};
constexpr std::array<TTrackSpeed, 7> kTrackSpeeds = {{
    {-12, 100},
    {-4, 150},
    {-1, 200},
    {0, 0},
    {1, 200},
    {4, 150},
    {12, 100},
}};

QString RowTitle(TDateTime date)
{
    const TMonthGrid month = TMonthGrid::Of(date);
    return MonthTitle(month.Year(), month.Month());
}

} // namespace

// ---- scroll bar ---------------------------------------------------------------------------

TDCMSelScrollBar::TDCMSelScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setRange(0, 6);
    setValue(RestPosition);
    setSingleStep(1);
    setPageStep(2);
    connect(this, &QAbstractSlider::actionTriggered, this, &TDCMSelScrollBar::ActionTriggered);
    connect(this, &QAbstractSlider::sliderReleased, this, &TDCMSelScrollBar::ThumbReleased);
}

void TDCMSelScrollBar::ActionTriggered(int action)
{
    TScrollCode code;
    switch (action) {
    case SliderSingleStepSub:
        code = scLineUp;
        break;
    case SliderSingleStepAdd:
        code = scLineDown;
        break;
    case SliderPageStepSub:
        code = scPageUp;
        break;
    case SliderPageStepAdd:
        code = scPageDown;
        break;
    case SliderToMinimum:
        code = scTop;
        break;
    case SliderToMaximum:
        code = scBottom;
        break;
    case SliderMove:
        // The thumb follows the mouse while dragged; it springs back when released.
        if (OnScroll)
            OnScroll(scTrack, sliderPosition());
        return;
    default:
        return;
    }
    setSliderPosition(RestPosition);
    if (OnScroll)
        OnScroll(code, RestPosition);
}

void TDCMSelScrollBar::ThumbReleased()
{
    setValue(RestPosition);
    if (OnScroll)
        OnScroll(scPosition, RestPosition);
}

// ---- selector -----------------------------------------------------------------------------

TPopupSelector::TPopupSelector(TDCCalendar *calendar)
    : QWidget(calendar, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), FCalendar(calendar),
      FDate(calendar->Date()), FTimer(new QTimer(this)), FScrollBar(new TDCMSelScrollBar(this))
{
    // A window of its own that still takes the calendar's font.
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    FScrollBar->OnScroll = [this](TScrollCode code, int position) { Scroll(code, position); };
    connect(FTimer, &QTimer::timeout, this, &TPopupSelector::TimerTick);
    ApplyBounds();
}

TPopupSelector::~TPopupSelector() = default;

void TPopupSelector::SetSelectorDate(TDateTime date)
{
    if (date == FDate)
        return;
    FDate = date;
    InvalidateList();
}

int TPopupSelector::Month() const
{
    int year = 0, month = 0, day = 0;
    bv::DecodeDate(FDate, year, month, day);
    return month;
}

TDateTime TPopupSelector::RowDate(int row) const
{
    return ShiftDate(FDate, dsMonths, row - VisibleRows / 2);
}

void TPopupSelector::SetMonth(int month)
{
    const int current = Month();
    if (month == current)
        return;
    FDate = ShiftDate(FDate, dsMonths, month - current);
    InvalidateList();
}

QRect TPopupSelector::ListRect() const
{
    return QRect(kBorder, kBorder, FItemWidth, VisibleRows * FRowHeight);
}

void TPopupSelector::ApplyBounds()
{
    const QFontMetrics metrics(font());
    const QString widest = MonthTitle(2000, 9);
    FItemWidth = metrics.horizontalAdvance(widest) + 16;
    FRowHeight = metrics.height() + 4;
    const int barWidth = KitScrollBarSize();
    setFixedSize(FItemWidth + barWidth + 2 * kBorder, VisibleRows * FRowHeight + 2 * kBorder);
    FScrollBar->setGeometry(kBorder + FItemWidth, kBorder, barWidth, VisibleRows * FRowHeight);
}

void TPopupSelector::PopupAt(const QRect &rect)
{
    ApplyBounds();
    const QPoint origin = FCalendar->mapToGlobal(QPoint(0, 0));
    const int clientWidth = width() - 2 * kBorder;
    const int clientHeight = height() - 2 * kBorder;
    QPoint at(origin.x() + (rect.x() + KitRight(rect) - clientWidth) / 2 - kBorder,
              origin.y() + (rect.y() + KitBottom(rect) - clientHeight) / 2 - kBorder);
    // Near a screen edge the list moves inside the screen rather than being cut off.
    if (const QScreen *screen = QGuiApplication::screenAt(origin + rect.center())) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), KitRight(area) - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), KitBottom(area) - height())));
    }
    move(at);
    show();
}

void TPopupSelector::HideSelector()
{
    FTimer->stop();
    FStep = 0;
    hide();
}

void TPopupSelector::InvalidateList()
{
    if (isVisible())
        update(ListRect());
}

void TPopupSelector::Select(bool accept)
{
    if (OnSelect)
        OnSelect(this, accept);
}

void TPopupSelector::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier)
        return;
    switch (key) {
    case Qt::Key_PageUp:
        SetMonth(Month() - 4);
        break;
    case Qt::Key_PageDown:
        SetMonth(Month() + 4);
        break;
    case Qt::Key_Up:
        SetMonth(Month() - 1);
        break;
    case Qt::Key_Down:
        SetMonth(Month() + 1);
        break;
    default:
        break;
    }
}

void TPopupSelector::Scroll(TScrollCode code, int trackPosition)
{
    switch (code) {
    case scLineUp:
        SetMonth(Month() - 1);
        break;
    case scLineDown:
        SetMonth(Month() + 1);
        break;
    case scPageUp:
        SetMonth(Month() - 4);
        break;
    case scPageDown:
        SetMonth(Month() + 4);
        break;
    case scPosition:
        FTimer->stop();
        FStep = 0;
        break;
    case scTrack: {
        const TTrackSpeed speed = kTrackSpeeds[static_cast<size_t>(std::clamp(trackPosition, 0, 6))];
        FStep = speed.step;
        if (FStep == 0) {
            FTimer->stop();
        } else if (FTimer->interval() != speed.interval || !FTimer->isActive()) {
            FTimer->start(speed.interval);
        }
        break;
    }
    default:
        break;
    }
}

bool TPopupSelector::TimerActive() const
{
    return FTimer->isActive();
}

int TPopupSelector::TimerInterval() const
{
    return FTimer->interval();
}

void TPopupSelector::TimerTick()
{
    SetMonth(Month() + FStep);
}

void TPopupSelector::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(font());
    KitDrawFrame(painter, rect(), bv::clWindowFrame, bv::clWindowFrame);
    const QRect list = ListRect();
    for (int i = 0; i < VisibleRows; ++i) {
        const QRect row(list.x(), list.y() + i * FRowHeight, FItemWidth, FRowHeight);
        if (!event->rect().intersects(row))
            continue;
        const bool middle = i == VisibleRows / 2;
        KitFillRect(painter, row, middle ? FCalendar->SelBackColor() : FCalendar->Color());
        painter.setPen(ToQColor(middle ? FCalendar->SelFontColor() : FCalendar->FontColor()));
        painter.drawText(row, Qt::AlignCenter | Qt::TextSingleLine, RowTitle(RowDate(i)));
    }
}

void TPopupSelector::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (!ListRect().contains(pos))
        return;
    // The pressed month becomes the middle row; the pointer moves with it so that it stays on
    // the month it pressed.
    const int row = (pos.y() - kBorder) / FRowHeight;
    const QPoint global = event->globalPosition().toPoint();
    QCursor::setPos(global.x(), global.y() - (row - 3) * FRowHeight);
    SetMonth(Month() + row - 3);
}

void TPopupSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Select(ListRect().contains(event->position().toPoint()));
}

void TPopupSelector::keyPressEvent(QKeyEvent *event)
{
    // Should the window system give the list the keyboard after all, the calendar still decides.
    QCoreApplication::sendEvent(FCalendar, event);
}

void TPopupSelector::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyBounds();
}

} // namespace kit
