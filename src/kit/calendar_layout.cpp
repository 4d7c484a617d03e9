/*
 * Maps the parts of a month calendar to pixel rectangles, and a pixel back to a grid cell. The
 * margin, cell size and week-number switch fixed at construction are the only state, so the result
 * of each call follows from them and its arguments. Grid cells reach pixels through CellRect,
 * which shifts the days one column right when week numbers are shown; CellAt reverses that shift.
 */
#include "kit/calendar_layout.h"

#include "kit/calendar_math.h"

#include <algorithm>

namespace kit {

namespace {

constexpr int kTitleAndDayNameRows = 2;
constexpr int kRows = kTitleAndDayNameRows + CalendarWeekRows;

} // namespace

TCalendarLayout::TCalendarLayout(int margin, int cellWidth, int cellHeight, bool weekNumbers)
    : FMargin(margin), FCellWidth(std::max(cellWidth, 1)), FCellHeight(std::max(cellHeight, 1)),
      FWeekNumbers(weekNumbers)
{
}

TCalendarLayout TCalendarLayout::Fit(QSize size, int margin, bool weekNumbers)
{
    const int columns = weekNumbers ? 8 : 7;
    // The divisions drop the remainder: 200 pixels with a margin of 4 and 7 columns give cells of
    // 192 / 7 = 27, so 3 pixels stay unused at the right.
    return TCalendarLayout(margin, (size.width() - 2 * margin) / columns, (size.height() - 2 * margin) / kRows,
                           weekNumbers);
}

QSize TCalendarLayout::FittedSize() const
{
    return QSize(Columns() * FCellWidth + 2 * FMargin, kRows * FCellHeight + 2 * FMargin);
}

QRect TCalendarLayout::TitleRect(int controlWidth) const
{
    return QRect(FMargin, FMargin, controlWidth - 2 * FMargin, FCellHeight);
}

QRect TCalendarLayout::RowRect(int row) const
{
    return QRect(FMargin, FMargin + row * FCellHeight, Columns() * FCellWidth, FCellHeight);
}

QRect TCalendarLayout::CellRect(int dayColumn, int row) const
{
    const int w = FWeekNumbers ? 1 : 0;
    return QRect((dayColumn + w) * FCellWidth + FMargin, FMargin + row * FCellHeight, FCellWidth, FCellHeight);
}

QRect TCalendarLayout::GridCellRect(int cell) const
{
    return CellRect(cell % 7, cell / 7 + kTitleAndDayNameRows);
}

QRect TCalendarLayout::WeekNumberRect(int weekRow) const
{
    return QRect(FMargin, FMargin + (weekRow + kTitleAndDayNameRows) * FCellHeight, FCellWidth, FCellHeight);
}

QRect TCalendarLayout::GridRect() const
{
    const QRect first = CellRect(0, kTitleAndDayNameRows);
    return QRect(first.topLeft(), QSize(7 * FCellWidth, CalendarWeekRows * FCellHeight));
}

int TCalendarLayout::CellAt(QPoint point) const
{
    const int w = FWeekNumbers ? 1 : 0;
    // With margin 0, cells of 20 x 16 and week numbers, the point (50, 40) gives column 50 / 20 -
    // 1 = 1 and week row 40 / 16 - 2 = 0, so cell 1.
    return (point.x() - FMargin) / FCellWidth - w + ((point.y() - FMargin) / FCellHeight - kTitleAndDayNameRows) * 7;
}

QPoint TCalendarLayout::CellCentre(int cell) const
{
    const QRect r = GridCellRect(cell);
    return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

} // namespace kit
