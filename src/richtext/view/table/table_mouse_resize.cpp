// Column and row resizing by a dragged border: the new border position becomes best widths or heights of the
// cells that end at that border, set through the undoable cell setters.
#include "richtext/model/base/dv_error.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_modify_scope.h"
#include "richtext/view/table/table_props.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// The slots of the cells that end at one grid line: the cells of span 1 starting there, and the cells
// spanning from an earlier line to it.
struct TDVEndingCells
{
    std::vector<std::pair<int, int>> Single;
    std::vector<std::pair<int, int>> Spanning;
};

// The cells ending at column col (vertical false) or at row `line` (vertical true).
TDVEndingCells CellsEndingAt(const TDVTableRows &rows, int line, bool vertical)
{
    TDVEndingCells cells;
    const int across = vertical ? rows.GetColCount() : rows.Count();
    for (int i = 0; i < across; ++i) {
        const int row = vertical ? line : i;
        const int col = vertical ? i : line;
        int cellRow = 0;
        int cellCol = 0;
        const TDVTableCellData *cell = rows.GetCoveringCell(row, col, cellRow, cellCol);
        // A cell that spans across is visited from the slot where it crosses the line first.
        if ((vertical ? cellCol : cellRow) != i)
            continue;
        const int start = vertical ? cellRow : cellCol;
        const int span = vertical ? cell->RowSpan : cell->ColSpan;
        if (start == line && span == 1)
            cells.Single.emplace_back(cellRow, cellCol);
        else if (start < line && start + span - 1 == line)
            cells.Spanning.emplace_back(cellRow, cellCol);
    }
    return cells;
}

// Lays the table out again after its size changed and reports the change to the editor. A new column width
// may change the document's width (the whole document is laid out when the table's line was or becomes the
// widest); a new row height only moves the lines below. The caret keeps its item position.
class TDVTableSizeChange
{
public:
    explicit TDVTableSizeChange(TDVTableItemInfo &table)
        : FTable(table), FEditor(OwnerEditor(table)), FItemNo(FEditor != nullptr ? table.GetMyItemNo() : -1),
          FOldWidth(FItemNo >= 0 ? table.GetWidthBeforeChange(FItemNo) : 0)
    {
    }

    void Finish(bool widthChanged)
    {
        FTable.FormattingInfo.Width = 0;
        FTable.SetSizeChanged();
        if (FItemNo < 0)
            return;
        if (FEditor->GetFirstDrawItemOfItem(FItemNo) >= 0) {
            if (widthChanged)
                FTable.ReformatAfterChange(FItemNo, FOldWidth);
            else
                FEditor->ReformatAroundItem(false, false, false, FItemNo, false);
        }
        FEditor->InvalidateDocView();
        FTable.Changed();
    }

private:
    TDVTableItemInfo &FTable;
    TDVEditDVData *FEditor;
    int FItemNo;
    int FOldWidth;
};

// A host that changed the grid without laying the document out again (the editor's item-size bracket) leaves
// a layout of another grid, which a resize measures from: the table is laid out first, and without a layout
// for its grid the resize fails before it changes or records anything.
void LayOutForResize(TDVTableItemInfo &table)
{
    const TDVTableItemFormattingInfo &layout = table.FormattingInfo;
    const auto fits = [&] {
        return layout.ColStarts.Count() == table.Rows->GetColCount() && layout.RowStarts.Count() == table.Rows->Count();
    };
    if (fits())
        return;
    TDVEditDVData *editor = OwnerEditor(table);
    const int itemNo = editor != nullptr ? table.GetMyItemNo() : -1;
    if (itemNo >= 0 && editor->GetFirstDrawItemOfItem(itemNo) >= 0) {
        table.SetSizeChanged();
        editor->ReformatAroundItem(true, true, true, itemNo, false);
    }
    if (!fits())
        throw EDocViewError("The table is not laid out for its rows and columns");
}

} // namespace

void TDVTableItemInfo::ResizeCol(int col, int newWidth, bool keepNeighbour)
{
    if (col < 0 || col >= Rows->GetColCount())
        return;
    LayOutForResize(*this);
    TDVTableSizeChange change(*this);
    {
        TDVTableModifyScope modify(*this);
        const int colCount = Rows->GetColCount();
        const int tableWidth = FormattingInfo.Width;
        const int outerHalf = BorderWidth + BorderHSpacing + CellBorderWidth;
        const bool last = col == colCount - 1;
        const TDVEndingCells cells = CellsEndingAt(*Rows, col, false);
        if (Rows->IsPercentColumn(col)) {
            const int edge = last ? outerHalf / 2 : CellBorderWidth + CellHSpacing / 2;
            const int room = std::max(tableWidth - GetHorzExtra(), 1);
            // A width that rounds to no percentage at all keeps 1 percent.
            auto percent = [&](int distance) {
                const int value = -(distance - edge) * 100 / room;
                return value >= 0 ? -1 : value;
            };
            for (const auto &[row, c] : cells.Single)
                SetCellBestWidth(percent(newWidth), row, c);
            for (const auto &[row, c] : cells.Spanning) {
                const int distance = FormattingInfo.ColStarts[col] + newWidth - GetCell(row, c)->Left;
                SetCellBestWidth(cells.Single.empty() ? percent(distance) : 0, row, c);
            }
        } else {
            // The content width that puts the border after column c at distance from the column's start.
            auto contentWidth = [&](int c, int distance) {
                const int edge = c == colCount - 1 ? (outerHalf + 1) / 2 : CellBorderWidth + CellHSpacing / 2;
                return distance - 2 * CellPadding - edge;
            };
            const int width = contentWidth(col, newWidth);
            for (const auto &[row, c] : cells.Single)
                SetCellBestWidth(std::max(width, 1), row, c);
            for (const auto &[row, c] : cells.Spanning) {
                const int grown = GetCell(row, c)->Width - 2 * CellPadding + width - FormattingInfo.ColWidths[col];
                SetCellBestWidth(cells.Single.empty() ? std::max(grown, 1) : 0, row, c);
            }
            const int next = col + 1;
            if (!keepNeighbour && next < colCount && !Rows->IsPercentColumn(next)) {
                // The next column's right border stays where it is.
                const int rightBorder =
                    next + 1 < colCount ? FormattingInfo.ColStarts[next + 1] - CellBorderWidth - (CellHSpacing + 1) / 2
                                        : tableWidth - outerHalf / 2;
                const int nextDistance =
                    rightBorder - FormattingInfo.ColStarts[col] - (CellHSpacing + 1) / 2 - newWidth - CellBorderWidth;
                for (const auto &[row, c] : CellsEndingAt(*Rows, next, false).Single)
                    SetCellBestWidth(std::max(contentWidth(next, nextDistance), 1), row, c);
            }
        }
    }
    change.Finish(true);
}

void TDVTableItemInfo::ResizeRow(int row, int newHeight)
{
    if (row < 0 || row >= Rows->Count())
        return;
    LayOutForResize(*this);
    TDVTableSizeChange change(*this);
    {
        TDVTableModifyScope modify(*this);
        const bool last = row == Rows->Count() - 1;
        const int edge = last ? (GetVertFrame() + CellBorderWidth + 1) / 2 : CellVSpacing / 2 + CellBorderWidth;
        const int height = newHeight - 2 * CellPadding - edge;
        const TDVEndingCells cells = CellsEndingAt(*Rows, row, true);
        for (const auto &[r, col] : cells.Single)
            SetCellBestHeight(std::max(height, 0), r, col);
        for (const auto &[r, col] : cells.Spanning) {
            const int grown = height + FormattingInfo.RowStarts[row] - GetCell(r, col)->Top;
            SetCellBestHeight(cells.Single.empty() ? std::max(grown, 0) : 0, r, col);
        }
    }
    change.Finish(false);
}

} // namespace dv
