/*
 * Paints the whole month calendar in one paintEvent pass: border, title, day names, week numbers,
 * days, then the strips the cells leave over. The painting methods are const and read the current
 * state afresh, taking positions from Layout() and its helpers and the month's numbers from FGrid,
 * so a state change shows only after a repaint. PaintDays walks the cells and passes each visible
 * day to PaintDayCell, which decides between plain, selected and rounded backgrounds and adds the
 * focus frame. Each part fills its own background before its text and lines, so that order matters
 * within a method.
 */
#include "kit/dc_calendar.h"

#include "kit/calendar_text.h"
#include "kit/kit_draw.h"
#include "platform/sys_color.h"

#include <QPaintEvent>
#include <QPainter>

namespace kit {

using bv::platform::ToQColor;

namespace {

void DrawCentredText(QPainter &painter, const QRect &r, const QString &text, TColor color)
{
    painter.setPen(ToQColor(color));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace

void TDCCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    PaintBorder(painter);
    PaintTitle(painter);
    PaintDayNames(painter);
    PaintWeekNumbers(painter);
    PaintDays(painter);
    PaintRemainder(painter);
}

void TDCCalendar::PaintBorder(QPainter &painter) const
{
    // Draws one frame per margin pixel, each a pixel further in. A margin of 0, as ExecutePopup
    // sets it, draws none.
    for (int i = 0; i < FMargin; ++i)
        KitDrawFrame(painter, rect().adjusted(i, i, -i, -i), bv::clBtnShadow, bv::clBtnHighlight);
}

void TDCCalendar::PaintTitle(QPainter &painter) const
{
    const QRect title = TitleRect();
    KitFillRect(painter, title, FTitleBackColor);
    const QString text = MonthTitle(FGrid.Year(), FGrid.Month(), (FOptions & caUseShortTitle) != 0);
    DrawCentredText(painter, title, text, FTitleFontColor);
    KitDrawFrame(painter, title, bv::clBtnHighlight, bv::clBtnShadow);

    // The drop-down mark of the month selector.
    const int right = KitRight(title), top = title.top();
    // A triangle pointing down, placed from the title's right edge: with right 200 and top 1 its
    // corners are (140, 8), (150, 8) and (145, 13).
    const QPoint mark[3] = {{right - 60, top + 7}, {right - 50, top + 7}, {right - 55, top + 12}};
    painter.setPen(ToQColor(bv::clBtnShadow));
    painter.setBrush(Qt::black);
    painter.drawPolygon(mark, 3);
    painter.setBrush(Qt::NoBrush);
}

void TDCCalendar::PaintDayNames(QPainter &painter) const
{
    const TCalendarLayout layout = Layout();
    const QRect row = layout.RowRect(1);
    // The fill runs to the margin and not just to the last column, so any leftover width beside
    // the names is covered too.
    KitFillRect(painter, KitRect(row.left(), row.top(), width() - FMargin, KitBottom(row)), FColor);
    for (int column = 0; column < 7; ++column)
        DrawCentredText(painter, layout.CellRect(column, 1), ShortDayName(column), FontColor());
    // The line under the names starts 5 pixels in and skips the week number column: with the row
    // at 1 and cells 20 wide it starts at 6, or at 26 with week numbers.
    const int left = row.left() + 5 + (layout.WeekNumbers() ? layout.CellWidth() : 0);
    KitFillRect(painter, KitRect(left, KitBottom(row) - 1, KitRight(row) - 5, KitBottom(row)), bv::clBtnShadow);
}

void TDCCalendar::PaintWeekNumbers(QPainter &painter) const
{
    const TCalendarLayout layout = Layout();
    if (!layout.WeekNumbers())
        return;
    for (int row = 0; row < CalendarWeekRows; ++row) {
        const QRect cell = layout.WeekNumberRect(row);
        KitFillRect(painter, cell, FColor);
        const int shown = FGrid.ShownWeekNumber(row);
        // A row whose displayed number differs from its own week number is drawn in the colour of
        // the neighbouring months.
        const TColor color = shown == FGrid.WeekNumberOfRow(row) ? FontColor() : FOtherMonthColor;
        DrawCentredText(painter, cell, QString::number(shown), color);
    }
    const QRect first = layout.WeekNumberRect(0);
    const QRect last = layout.WeekNumberRect(CalendarWeekRows - 1);
    const int x = KitRight(first) - 1;
    KitFillRect(painter, KitRect(x, first.top() + 5, x + 1, KitBottom(last) - 5), bv::clBtnShadow);
}

void TDCCalendar::PaintDays(QPainter &painter) const
{
    const TDateRange selection = Selection();
    for (int cell = 0; cell < CalendarCellCount; ++cell) {
        const int dayNumber = FGrid.DayNumberOfCell(cell);
        // Day numbers run on across the month's ends: in a month of 30 days, 0 is the last day of
        // the previous month and 31 the first of the next.
        const bool previous = dayNumber < 1;
        const bool next = dayNumber > FGrid.DaysInMonth();
        if (previous || next) {
            // These days pass the same colour twice, so their text stays in the other-month colour
            // even when selected. With the option off the cell is still filled, or old pixels
            // would remain.
            if (FOptions & (previous ? caShowPrevMonth : caShowNextMonth))
                PaintDayCell(painter, dayNumber, FOtherMonthColor, FOtherMonthColor, selection);
            else
                KitFillRect(painter, DayCellRect(dayNumber), FColor);
            continue;
        }
        PaintDayCell(painter, dayNumber, FontColor(), FSelFontColor, selection);
    }
    const TDateTime today = bv::Date();
    const int todayNumber = FGrid.DayNumberOf(today);
    // The range test keeps the frame off today's cell when it belongs to a neighbouring month.
    // Drawing after the loop puts the frame over the finished cell backgrounds, and the two nested
    // frames make a line two pixels thick.
    if ((FOptions & caShowToday) && todayNumber >= 1 && todayNumber <= FGrid.DaysInMonth()) {
        const QRect cell = DayCellRect(todayNumber);
        KitDrawFrame(painter, cell.adjusted(1, 1, -1, -1), FTodayColor, FTodayColor);
        KitDrawFrame(painter, cell.adjusted(2, 2, -2, -2), FTodayColor, FTodayColor);
    }
}

void TDCCalendar::PaintDayCell(QPainter &painter, int dayNumber, TColor textColor, TColor selectedTextColor,
                               const TDateRange &selection) const
{
    const QRect cell = DayCellRect(dayNumber);
    const TDateTime date = FGrid.DateOf(dayNumber);
    const QString text = QString::number(FGrid.DayShown(dayNumber));
    if (!selection.Contains(date)) {
        KitFillRect(painter, cell, FColor);
        DrawCentredText(painter, cell, text, textColor);
    } else {
        // Neighbours are looked up by date, not by column, so a range that runs on into the next
        // row keeps a straight edge at the row's end.
        const bool before = selection.Contains(date - 1);
        const bool after = selection.Contains(date + 1);
        if (!(FOptions & caUseEllipticSelection) || (before && after)) {
            KitFillRect(painter, cell, FSelBackColor);
        } else {
            // The ends of a selection are rounded; a neighbouring selected day joins the halves.
            const int half = cell.width() / 2;
            // For a selection of the 10th to the 12th, the 10th gets a plain left half and a
            // filled right half, the 11th took the branch above, and the 12th mirrors the 10th. A
            // single day has two plain halves, leaving just the ellipse. The right half takes the
            // odd pixel: 21 wide splits into 10 and 11.
            KitFillRect(painter, QRect(cell.x(), cell.y(), half, cell.height()), before ? FSelBackColor : FColor);
            KitFillRect(painter, KitRect(cell.x() + half, cell.y(), KitRight(cell), KitBottom(cell)),
                        after ? FSelBackColor : FColor);
            // Save and restore keep the antialiasing, pen and brush of the ellipse away from the
            // cells and frames painted later.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(ToQColor(FSelBackColor));
            painter.setBrush(ToQColor(FSelBackColor));
            painter.drawEllipse(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5));
            painter.restore();
        }
        DrawCentredText(painter, cell, text, selectedTextColor);
    }
    if (FFocused && (FOptions & caDrawFocus) && dayNumber == FFocusIndex)
        PaintFocusFrame(painter, cell);
}

void TDCCalendar::PaintFocusFrame(QPainter &painter, const QRect &cell) const
{
    const QColor ink = ToQColor(FontColor());
    const QColor paper = ToQColor(FColor);
    const int left = cell.left(), top = cell.top(), right = KitRight(cell) - 1, bottom = KitBottom(cell) - 1;
    // Alternates text and background colour by distance from the start of each side, so the dots
    // stay visible on a selected cell as well.
    auto dot = [&](int x, int y, int i) { painter.fillRect(x, y, 1, 1, i % 2 == 0 ? ink : paper); };
    for (int x = left; x <= right; ++x) {
        dot(x, top, x - left);
        dot(x, bottom, x - left);
    }
    // The sides come second and so decide the corners: both top corners get ink, the bottom ones
    // only when the cell's height is odd.
    for (int y = top; y <= bottom; ++y) {
        dot(left, y, y - top);
        dot(right, y, y - top);
    }
}

void TDCCalendar::PaintRemainder(QPainter &painter) const
{
    const TCalendarLayout layout = Layout();
    const int right = width() - FMargin, bottom = height() - FMargin;
    // Whole-pixel cells may not use up the width: at 200 wide with margin 1 and 7 columns of 28,
    // the grid ends at 197 and a strip of 2 pixels remains before 199.
    const int gridRight = FMargin + layout.Columns() * layout.CellWidth();
    const int gridBottom = KitBottom(layout.GridRect());
    KitFillRect(painter, KitRect(gridRight, KitBottom(TitleRect()), right, bottom), FColor);
    KitFillRect(painter, KitRect(FMargin, gridBottom, gridRight, bottom), FColor);
}

} // namespace kit
