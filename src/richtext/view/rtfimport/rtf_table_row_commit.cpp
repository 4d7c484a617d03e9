#include "richtext/view/rtfimport/rtf_table_row_commit.h"

#include "base/delphi_math.h"
#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_table_bounds.h"
#include "richtext/view/rtfimport/rtf_table_cells.h"
#include "richtext/view/rtfimport/rtf_table_row_measures.h"
#include "richtext/view/table/table_cell_data.h"

#include <algorithm>

namespace dv {

namespace {

constexpr uint8_t rtf_merge_First = 1;
constexpr uint8_t rtf_merge_Merged = 2;

// Commits one row; see CommitTableRow.
class TDVRTFRowCommit
{
public:
    TDVRTFRowCommit(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex, const TDVImportedCellStyles &styles,
                    double x);

    void Run();

private:
    // The table keeps at least one slot more than the row buffer and, for the first row, than its
    // boundaries; the extra columns are dropped when the table ends.
    void AppendColumns();
    void PlaceFirstRow();
    void PlaceLaterRow();
    // Fits the row's \trleft into the boundaries; the column the row's first cell starts in.
    int StartLaterRow();
    // The right boundary the cell definition i starting at column start asks for.
    int32_t CellRightBoundary(int i, int start) const;
    // Makes right a boundary when it is none yet; its index.
    int PlaceBoundary(int32_t right);
    // Column col of the rows before this one becomes one empty cell.
    void MergeColumnAbove(int col);
    // The slots first .. first + count - 1 of this row become one cell.
    void MergeRowSlots(int first, int count);
    // The cell of definition i in slot col (when it holds a cell of its own) gets the definition's
    // properties and the content of buffer cell i.
    void FillCell(int col, int firstBound, int lastBound, int i);
    // A cell that found no column of its own (the table is as wide as it may get) gives its content to
    // the cell left of it.
    void AppendToCellBefore(int col, int i);
    // Text of cells the row has no definition for joins the last cell of the row, which ends before col.
    void AppendUndefinedCells(int col);
    // Buffer cell i; nullptr when the row ended fewer cells.
    TDVTableCellData *BufferCell(int i) const;
    void Reset(int row, int col);

    TTableInfo &FInfo;
    TDVTableItemInfo &FTable;
    TDVTableRows &FRows;
    const TDVRTFRowProperties &FRow;
    int FRowIndex;
    int FCellCount;
    const TDVImportedCellStyles &FStyles;
    double FX;
};

} // namespace

void WidenCellsOverNewColumn(TDVTableItemInfo &table, int index)
{
    TDVTableRows &rows = *table.Rows;
    if (rows.IsEmpty() || index >= rows.GetColCount() - 3)
        return;
    for (int row = 0; row < rows.Count() - 1; ++row) {
        TDVTableCellData *cell = rows.GetCell(row, index);
        if (cell == nullptr)
            continue;
        cell->Clear();
        const TDVTableCellData *next = rows.GetCell(row, index + 1);
        if (next == nullptr)
            continue;
        cell->AssignAttributes(*next, true, 1, 1);
        MergeImportedCells(rows, row, index, next->RowSpan, next->ColSpan + 1, false);
    }
}

TDVRTFRowCommit::TDVRTFRowCommit(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex,
                                 const TDVImportedCellStyles &styles, double x)
    : FInfo(info), FTable(*info.Table), FRows(*info.Table->Rows), FRow(row), FRowIndex(rowIndex),
      FCellCount(row.Cells.Count()), FStyles(styles), FX(x)
{
}

void CommitTableRow(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex, const TDVImportedCellStyles &styles,
                    double x)
{
    TDVRTFRowCommit(info, row, rowIndex, styles, x).Run();
}

void TDVRTFRowCommit::Run()
{
    FTable.InsertRows(FRows.Count(), 1, -1);
    AppendColumns();
    AddRowMeasures(FInfo, FRow, FRowIndex);
    if (FRowIndex == 0)
        PlaceFirstRow();
    else
        PlaceLaterRow();
}

void TDVRTFRowCommit::Reset(int row, int col)
{
    ResetImportedCell(FTable, row, col, FStyles);
}

TDVTableCellData *TDVRTFRowCommit::BufferCell(int i) const
{
    const TDVTableRows &buffer = *FInfo.RowBuffer->Rows;
    return i < buffer.GetColCount() ? buffer.GetCell(0, i) : nullptr;
}

void TDVRTFRowCommit::AppendColumns()
{
    const int bufferSlots = FInfo.RowBuffer->Rows->GetColCount();
    const int wanted = std::max(bufferSlots, FRowIndex == 0 ? FCellCount + 1 : 0) + 1;
    const int oldCount = FRows.GetColCount();
    if (oldCount >= wanted)
        return;
    FTable.InsertCols(oldCount, wanted - oldCount, -1);
    if (FRowIndex > 1) {
        MergeImportedCells(FRows, 0, oldCount, FRows.Count(), wanted - oldCount, true);
        Reset(0, oldCount);
    }
}

void TDVRTFRowCommit::FillCell(int col, int firstBound, int lastBound, int i)
{
    TDVTableCellData *cell = FRows.GetCell(FRowIndex, col);
    if (cell == nullptr)
        return;
    const TDVRTFCellProperties &definition = *FRow.Cells.GetCellProps(i);
    ApplyRTFCellProperties(FInfo, *cell, definition, FRow, firstBound, lastBound, FX);
    AddCellEdgeBorders(FInfo, definition.Border, FRowIndex, firstBound, lastBound);
    cell->Clear();
    if (TDVTableCellData *source = BufferCell(i))
        MoveImportedContent(*cell, *source);
}

void TDVRTFRowCommit::PlaceFirstRow()
{
    TDVIntegerList &bounds = FInfo.Bounds;
    bounds.Clear();
    bounds.Add(FRow.Left);
    for (int i = 0; i < FCellCount; ++i) {
        // Every cell keeps a width, also where \cellx goes back.
        const int32_t right = FRow.Cells.GetCellProps(i)->RightBoundary;
        bounds.Add(std::max(right, MinimalRightBoundary(bounds[bounds.Count() - 1])));
    }
    for (int i = 0; i < FCellCount; ++i) {
        if (i > 0 && FRow.Cells.GetCellProps(i)->HMerge == rtf_merge_Merged) {
            int cellRow = 0;
            int cellCol = 0;
            FRows.GetCoveringCell(0, i - 1, cellRow, cellCol);
            MergeImportedCells(FRows, 0, cellCol, 1, i - cellCol + 1, false);
        }
        FillCell(i, i, i + 1, i);
    }
    AppendUndefinedCells(FCellCount);
}

void TDVRTFRowCommit::MergeColumnAbove(int col)
{
    MergeImportedCells(FRows, 0, col, FRowIndex, 1, false);
    Reset(0, col);
}

void TDVRTFRowCommit::MergeRowSlots(int first, int count)
{
    MergeImportedCells(FRows, FRowIndex, first, 1, count, false);
}

int TDVRTFRowCommit::StartLaterRow()
{
    TDVIntegerList &bounds = FInfo.Bounds;
    const int32_t left = FRow.Left;
    const TDVBoundaryMatch match = MatchBoundary(bounds, left);
    const int j = match.Index;
    if (!match.Known && j == 0) {
        // The row starts left of the table: a new first column, empty in the rows before.
        bounds.Insert(0, left);
        FTable.InsertCols(0, 1, -1);
        TDVTableCellData *cell = FRows.GetCell(FRowIndex, 0);
        const TDVTableCellData *right = FRows.GetCell(FRowIndex, 1);
        if (cell != nullptr && right != nullptr)
            cell->AssignAttributes(*right, true, 1, 1);
        if (cell != nullptr)
            cell->Clear();
        MergeColumnAbove(0);
        return 0;
    }
    if (!match.Known && j == bounds.Count()) {
        // The row starts right of the table: the gap becomes a column, empty in this row.
        bounds.Add(left);
        FTable.InsertCols(j - 1, 2, -1);
        MergeColumnAbove(j);
        WidenCellsOverNewColumn(FTable, j - 1);
        MergeRowSlots(0, j);
        Reset(FRowIndex, 0);
        if (TDVTableCellData *gap = FRows.GetCell(FRowIndex, 0))
            gap->BestWidth = bv::Round((static_cast<double>(bounds[j]) - bounds[0] - 2.0 * FRow.GapH) * FX);
        return j;
    }
    if (!match.Known) {
        // The row starts inside column j - 1, which is split there.
        bounds.Insert(j, left);
        FTable.InsertCols(j - 1, 1, -1);
        Reset(FRowIndex, j - 1);
        WidenCellsOverNewColumn(FTable, j - 1);
    }
    MergeRowSlots(0, j);
    if (j > 0)
        Reset(FRowIndex, 0);
    return j;
}

int32_t TDVRTFRowCommit::CellRightBoundary(int i, int start) const
{
    const TDVRTFCellProperties &cell = *FRow.Cells.GetCellProps(i);
    if (cell.HMerge != rtf_merge_First)
        return cell.RightBoundary;
    // The first cell of an old-style merge ends at the next known boundary, or where the next cell ends
    // when that comes first.
    const TDVIntegerList &bounds = FInfo.Bounds;
    const bool hasNext = i + 1 < FCellCount;
    const int32_t nextRight = hasNext ? FRow.Cells.GetCellProps(i + 1)->RightBoundary : cell.RightBoundary;
    if (start >= bounds.Count() - 1)
        return nextRight;
    const int32_t known = bounds[start + 1];
    return hasNext && nextRight < known ? nextRight : known;
}

int TDVRTFRowCommit::PlaceBoundary(int32_t right)
{
    TDVIntegerList &bounds = FInfo.Bounds;
    const TDVBoundaryMatch match = MatchBoundary(bounds, right);
    const int d = match.Index;
    if (match.Known)
        return d;
    if (d == bounds.Count()) {
        FTable.InsertCols(d - 1, 1, -1);
        bounds.Add(right);
        MergeColumnAbove(d - 1);
    } else {
        bounds.Insert(d, right);
        FTable.InsertCols(d - 1, 1, -1);
        WidenCellsOverNewColumn(FTable, d - 1);
    }
    return d;
}

void TDVRTFRowCommit::AppendToCellBefore(int col, int i)
{
    TDVTableCellData *source = BufferCell(i);
    if (source == nullptr || col == 0)
        return;
    int cellRow = 0;
    int cellCol = 0;
    MoveImportedContent(*FRows.GetCoveringCell(FRowIndex, col - 1, cellRow, cellCol), *source);
}

void TDVRTFRowCommit::AppendUndefinedCells(int col)
{
    if (FCellCount == 0)
        return;
    for (int i = FCellCount; i < FInfo.RowBuffer->Rows->GetColCount(); ++i)
        AppendToCellBefore(col, i);
}

void TDVRTFRowCommit::PlaceLaterRow()
{
    int s = StartLaterRow();
    for (int i = 0; i < FCellCount; ++i) {
        const int32_t right = std::max(CellRightBoundary(i, s), MinimalRightBoundary(FInfo.Bounds[s]));
        const int d = PlaceBoundary(right);
        if (d <= s) {
            AppendToCellBefore(s, i);
            continue;
        }
        MergeRowSlots(s, d - s);
        const TDVRTFCellProperties &definition = *FRow.Cells.GetCellProps(i);
        int cellRow = 0;
        int cellCol = 0;
        if (s > 0 && definition.HMerge == rtf_merge_Merged) {
            FRows.GetCoveringCell(FRowIndex, s - 1, cellRow, cellCol);
            MergeImportedCells(FRows, cellRow, cellCol, FRowIndex - cellRow + 1, d - cellCol, false);
        }
        if (definition.VMerge == rtf_merge_Merged) {
            const TDVTableCellData *above = FRows.GetCoveringCell(FRowIndex - 1, s, cellRow, cellCol);
            const int colSpan = std::max(d - cellCol, above->ColSpan);
            MergeImportedCells(FRows, cellRow, cellCol, FRowIndex - cellRow + 1, colSpan, false);
        }
        FillCell(s, s, d, i);
        s = d;
    }
    AppendUndefinedCells(s);
    for (int col = s; col < FRows.GetColCount(); ++col)
        Reset(FRowIndex, col);
}

} // namespace dv
