#pragma once

#include "table_in_editor_fixture.h"

#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"

#include <string>

namespace dv_test {

// The editor's 3 x 3 table driven by the mouse the way its document passes events on: table-relative
// points, the table at item 1.
class TableMouseFixture : public TableInEditorFixture
{
protected:
    static constexpr int TableItemNo = 1;

    struct Point
    {
        int X, Y;
    };

    void SetUp() override
    {
        TableInEditorFixture::SetUp();
        Edit().UndoList().Clear();
    }

    Point CellCentre(int row, int col) const
    {
        const dv::TDVTableCellData &cell = *Table->GetCell(row, col);
        return {cell.Left + cell.Width / 2, cell.Top + cell.Height / 2};
    }
    // A point on the line between columns col - 1 and col, halfway down row 0.
    Point ColumnLine(int col) const { return {Table->FormattingInfo.ColStarts[col] - 1, CellCentre(0, 0).Y}; }
    Point RowLine(int row) const { return {CellCentre(0, 0).X, Table->FormattingInfo.RowStarts[row] - 1}; }

    void Press(Point p, int button = dv::mbLeft, int shift = dv::ssLeft)
    {
        Table->MouseDown(button, shift, p.X, p.Y, TableItemNo, &Edit());
    }
    void Move(Point p, int shift = dv::ssLeft) { Table->MouseMove(shift, p.X, p.Y, TableItemNo, &Edit()); }
    void Release(Point p, int button = dv::mbLeft, int shift = 0)
    {
        Table->MouseUp(button, shift, p.X, p.Y, TableItemNo, &Edit());
    }

    // The cells drawn as selected: rows separated by " | ", "X" selected, "o" not, "." a covered slot.
    std::string SelectedCells() const
    {
        std::string picture;
        for (int r = 0; r < Table->Rows->Count(); ++r) {
            picture += r > 0 ? " | " : "";
            for (int c = 0; c < Table->Rows->GetColCount(); ++c) {
                const dv::TDVTableCellData *cell = Table->GetCell(r, c);
                picture += cell == nullptr ? '.' : (cell->State & dv::dvstCompletelySelected) != 0 ? 'X' : 'o';
            }
        }
        return picture;
    }
};

} // namespace dv_test
