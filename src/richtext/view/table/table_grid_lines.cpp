/*
 * Inserts and deletes rows and columns in a grid whose cells may span several slots. An insertion
 * first stretches the cells that cross the insertion line and gets flags for the slots they cover;
 * the new lines stay empty there and elsewhere take attributes from an optional source line. A
 * deletion first splits or shortens the cells that reach over the edges of the range, so that the
 * lines can then be removed whole. The recorder hears of each change before it is made, inside one
 * bracket per operation.
 */
#include "richtext/view/table/table_grid_axis.h"
#include "richtext/view/table/table_rows.h"

#include <algorithm>

namespace dv {

namespace {

void CheckIndex(bool valid)
{
    if (!valid)
        throw EDocViewError("Invalid row or column index");
}

} // namespace

// Counts the free slots from cross on, up to limit or the first flag: with only slot 2 flagged,
// cross 0 and limit 3 give 2.
int TDVTableRows::UnflaggedRun(const std::vector<bool> &flags, int cross, int limit)
{
    int run = 0;
    while (run < limit && cross + run < static_cast<int>(flags.size()) && !flags[static_cast<size_t>(cross + run)])
        ++run;
    return run;
}

// Works on the grid before the insertion. For 2 rows inserted at row 3, a cell at row 1, column 2
// with RowSpan 3 and ColSpan 2 gets RowSpan 5, and columns 2 and 3 are flagged. A cell that starts
// at the line itself is not stretched, as it moves along.
std::vector<bool> TDVTableRows::StretchSpansAcross(const TDVGridAxis &axis, int line, int count)
{
    const int crossCount = axis.Cols ? Count() : GetColCount();
    std::vector<bool> flags(static_cast<size_t>(crossCount), false);
    const int lineCount = axis.Cols ? GetColCount() : Count();
    // Nothing can cross the end of the grid, and there is no line here to look cells up in.
    if (line == lineCount)
        return flags;
    for (int cross = crossCount - 1; cross >= 0;) {
        int cellRow = 0;
        int cellCol = 0;
        TDVTableCellData *cell = GetCoveringCell(axis.Row(line, cross), axis.Col(line, cross), cellRow, cellCol);
        const int cellCross = axis.Cross(cellRow, cellCol);
        if (axis.Line(cellRow, cellCol) < line) {
            for (int k = cellCross; k < cellCross + cell->*axis.CrossSpan; ++k)
                flags[static_cast<size_t>(k)] = true;
            SetSpan(cellRow, cellCol, axis.Cols, cell->*axis.Span + count);
        }
        // Jumps past the whole cell; a second visit would stretch it by count again.
        cross = cellCross - 1;
    }
    return flags;
}

void TDVTableRows::InsertRows(int row, int count, bool scaleHeights, int copyFromRow)
{
    // A copyFromRow of -1 means no source row.
    CheckIndex(row >= 0 && row <= Count() && copyFromRow >= -1 && copyFromRow < Count());
    if (count < 1)
        return;
    TDVGridBracket bracket(Recorder);
    const std::vector<bool> covered = StretchSpansAcross(DVRowAxis, row, count);
    // A source at or below the insertion point moves down with its row.
    if (copyFromRow >= row)
        copyFromRow += count;
    if (Recorder != nullptr)
        Recorder->RecordInsertRows(row, count);
    InsertRowsRaw(row, count);
    const int colCount = GetColCount();
    for (int i = 0; i < colCount;) {
        // The stretched cell covers these slots, so they must not hold cells of their own.
        if (covered[static_cast<size_t>(i)]) {
            if (Recorder != nullptr)
                Recorder->RecordFreeCells(row, i, count, 1);
            FreeCells(row, i, count, 1);
            ++i;
            continue;
        }
        const TDVTableCellData *source = copyFromRow != -1 ? GetCell(copyFromRow, i) : nullptr;
        // There is no source row, or its slot is covered by another cell: the new slots are left
        // as inserted.
        if (source == nullptr) {
            ++i;
            continue;
        }
        // Shares the height among the old and new rows: a BestHeight of 60 with RowSpan 1 and 2
        // new rows becomes 60 * 1 / 3 = 20. It precedes the copying, so the source passed on
        // already has the reduced height.
        if (scaleHeights)
            SetCellBest(DVRowAxis, copyFromRow, i, source->BestHeight * source->RowSpan / (count + source->RowSpan));
        // A far source row may span columns that a cell crossing the new rows covers: never overlap it.
        const int span = UnflaggedRun(covered, i, source->ColSpan);
        for (int r = row; r < row + count; ++r) {
            AssignCellAttributes(r, i, *source, source->RowSpan, 1);
            if (span > 1) {
                if (Recorder != nullptr)
                    Recorder->RecordSpreadOverEmptyCells(r, i, span);
                SpreadOverEmptyCells(r, i, span);
            }
        }
        i += span;
    }
}

void TDVTableRows::InsertCols(int col, int count, bool scaleWidths, int copyFromCol)
{
    CheckIndex(col >= 0 && col <= GetColCount() && copyFromCol >= -1 && copyFromCol < GetColCount());
    if (count < 1)
        return;
    TDVGridBracket bracket(Recorder);
    const std::vector<bool> covered = StretchSpansAcross(DVColAxis, col, count);
    for (int i = 0; i < Count();) {
        if (covered[static_cast<size_t>(i)]) {
            if (Recorder != nullptr)
                Recorder->RecordInsertEmptySlots(i, col, 1, count);
            InsertEmptySlots(i, col, 1, count);
            ++i;
            continue;
        }
        // Unlike in InsertRows the index needs no shift: row i has not received its new columns
        // yet.
        const TDVTableCellData *source = copyFromCol != -1 ? GetCell(i, copyFromCol) : nullptr;
        if (source != nullptr && scaleWidths)
            SetCellBest(DVColAxis, i, copyFromCol, source->BestWidth * source->ColSpan / (count + source->ColSpan));
        // A far source column may span rows that a cell crossing the new columns covers: never overlap it.
        const int span = source != nullptr ? UnflaggedRun(covered, i, source->RowSpan) : 1;
        for (int k = 0; k < count; ++k) {
            if (Recorder != nullptr)
                Recorder->RecordInsertCell(i, col);
            InsertCellRaw(i, col);
            if (source != nullptr) {
                AssignCellAttributes(i, col, *source, 1, source->ColSpan);
                SetSpan(i, col, false, span);
            }
        }
        // The new cells span these lower rows too, which get empty slots here and are then skipped
        // by the loop.
        if (span > 1) {
            if (Recorder != nullptr)
                Recorder->RecordInsertEmptySlots(i + 1, col, span - 1, count);
            InsertEmptySlots(i + 1, col, span - 1, count);
        }
        i += span;
    }
}

int TDVTableRows::CutDeletionCount(const TDVGridAxis &axis, int first, int count) const
{
    const int lineCount = axis.Cols ? GetColCount() : Count();
    CheckIndex(first >= 0 && first < lineCount && count >= 1 && !(first == 0 && count > lineCount));
    return std::min(count, lineCount - first);
}

// The first pass splits cells that start inside the range and reach beyond it, so that their
// remainder survives. The second shortens cells that start before the range. Both step from cell
// to cell by the position GetCoveringCell reports.
void TDVTableRows::DetachSpansFrom(const TDVGridAxis &axis, int first, int count, bool scale)
{
    const int last = first + count - 1;
    const int crossCount = axis.Cols ? Count() : GetColCount();
    int cellRow = 0;
    int cellCol = 0;
    for (int cross = crossCount - 1; cross >= 0; cross = axis.Cross(cellRow, cellCol) - 1) {
        TDVTableCellData *cell = GetCoveringCell(axis.Row(last, cross), axis.Col(last, cross), cellRow, cellCol);
        const int cellLine = axis.Line(cellRow, cellCol);
        if (cellLine >= first && cellLine + cell->*axis.Span - 1 > last) {
            if (Recorder != nullptr)
                Recorder->RecordSplit(axis.Cols, cellRow, cellCol, scale, last + 1, cell->*axis.Best);
            SplitCell(axis, cellRow, cellCol, scale, last + 1);
        }
    }
    for (int cross = crossCount - 1; cross >= 0; cross = axis.Cross(cellRow, cellCol) - 1) {
        TDVTableCellData *cell = GetCoveringCell(axis.Row(first, cross), axis.Col(first, cross), cellRow, cellCol);
        const int cellLine = axis.Line(cellRow, cellCol);
        if (cellLine >= first)
            continue;
        const int span = cell->*axis.Span;
        const int newSpan = cellLine + span - 1 > last ? span - count : first - cellLine;
        // Uses the old span, so a best size of 90 going from 6 lines to 4 becomes 60.
        if (scale)
            SetCellBest(axis, cellRow, cellCol, cell->*axis.Best * newSpan / span);
        SetSpan(cellRow, cellCol, axis.Cols, newSpan);
    }
}

void TDVTableRows::DeleteLines(const TDVGridAxis &axis, int first, int count, bool scale)
{
    count = CutDeletionCount(axis, first, count);
    TDVGridBracket bracket(Recorder);
    // Must precede the removal: afterwards no cell reaches across the edge of the range, and
    // removing the lines takes only cells that lie wholly inside.
    DetachSpansFrom(axis, first, count, scale);
    if (axis.Cols) {
        // With a null record the removed cells are deleted and kept stays empty.
        TDVUndoInfo *record = Recorder != nullptr ? Recorder->RecordDeleteCols(first, count) : nullptr;
        TDVKeptCells kept = RemoveCols(first, count, record);
        if (record != nullptr)
            Recorder->KeepCols(*record, std::move(kept));
    } else {
        TDVUndoInfo *record = Recorder != nullptr ? Recorder->RecordDeleteRows(first, count) : nullptr;
        TDVKeptRows kept = RemoveRows(first, count, record);
        if (record != nullptr)
            Recorder->KeepRows(*record, std::move(kept));
    }
}

void TDVTableRows::DeleteRows(int row, int count, bool scaleHeights)
{
    DeleteLines(DVRowAxis, row, count, scaleHeights);
}

void TDVTableRows::DeleteCols(int col, int count, bool scaleWidths)
{
    DeleteLines(DVColAxis, col, count, scaleWidths);
}

} // namespace dv
