#pragma once

#include <QRect>
#include <QSize>

// Pixel geometry of the month calendar, free of widgets: a title row, a row of day names and six
// week rows, each row one cell high; seven day columns, preceded by a week-number column when
// week numbers are shown; a margin of plain border around it all. Rectangles have exclusive
// right and bottom edges.
namespace kit {

class TCalendarLayout
{
public:
    TCalendarLayout(int margin, int cellWidth, int cellHeight, bool weekNumbers);
    // The cell size that fills a control of the given size.
    static TCalendarLayout Fit(QSize size, int margin, bool weekNumbers);

    int Margin() const { return FMargin; }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }
    bool WeekNumbers() const { return FWeekNumbers; }
    // 8 with the week-number column, else 7.
    int Columns() const { return FWeekNumbers ? 8 : 7; }

    // The size a self-sizing calendar takes: every column and eight rows plus the margins.
    QSize FittedSize() const;

    // Rows: 0 the title, 1 the day names, 2 .. 7 the week rows.
    QRect TitleRect(int controlWidth) const;
    QRect RowRect(int row) const;
    // Day column 0 .. 6 (Sunday first) of row r.
    QRect CellRect(int dayColumn, int row) const;
    // Cell 0 .. 41 of the month grid (row-major).
    QRect GridCellRect(int cell) const;
    QRect WeekNumberRect(int weekRow) const;
    // Rows 2 .. 7 over the seven day columns.
    QRect GridRect() const;

    // The grid cell 0 .. 41 under a point, counted as the calendar counts it (divisions
    // truncating toward zero); meaningful only for points inside GridRect.
    int CellAt(QPoint point) const;
    // The centre of a grid cell.
    QPoint CellCentre(int cell) const;

private:
    int FMargin;
    int FCellWidth;
    int FCellHeight;
    bool FWeekNumbers;
};

} // namespace kit
