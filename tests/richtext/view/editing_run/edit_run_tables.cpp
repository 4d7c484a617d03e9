// The table steps of a random editing run: tables of the outermost document changed through their public
// calls while a cell editor may be open, and the cell editor opened, moved and closed.
#include "edit_run.h"

#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace dv_run {

namespace {

constexpr std::array<bv::TColor, 4> Colours{bv::clNone, 0x00C0FFC0, 0x00FFE0E0, bv::clWindow};

struct TCellRange
{
    int Row = 0;
    int Col = 0;
    int RowOffs = 0;
    int ColOffs = 0;
};

// A rectangle from a slot picked by a and b, c giving its extent (at most 3 x 3, inside the grid).
TCellRange PickRange(const dv::TDVTableItemInfo &table, uint16_t a, uint16_t b, uint16_t c)
{
    const int rows = table.Rows->Count();
    const int cols = table.Rows->GetColCount();
    TCellRange range;
    range.Row = a % rows;
    range.Col = b % cols;
    range.RowOffs = std::min(c % 3, rows - 1 - range.Row);
    range.ColOffs = std::min((c / 3) % 3, cols - 1 - range.Col);
    return range;
}

} // namespace

void TEditRun::ApplyTableOp(const TEditOp &op)
{
    if (op.Kind == TEditOpKind::InsertTable) {
        dv::TCustomDocViewEdit &target = Innermost();
        FEditor->InsertItem(QByteArray(),
                            std::make_unique<dv::TDVTableItemInfo>(1 + op.A % 4, 1 + op.B % 4, &target.EditData()));
        return;
    }
    if (op.Kind == TEditOpKind::InsertLine) {
        dv::TCustomDocViewEdit &target = Innermost();
        FEditor->InsertItem(QByteArray(), std::make_unique<dv::TDVBreakItemInfo>(&target.EditData()));
        return;
    }
    if (op.Kind == TEditOpKind::MoveCell) {
        MoveCellEditor(op);
        return;
    }
    if (op.Kind == TEditOpKind::CloseCell) {
        FEditor->DestroyInplaceEditor();
        return;
    }
    if (op.Kind == TEditOpKind::CellBreak) {
        if (FEditor->ActiveCellEditor() == nullptr)
            ApplyTableOp(TEditOp{TEditOpKind::OpenCell, op.A, op.B, op.C});
        if (FEditor->ActiveCellEditor() != nullptr)
            Key(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
        return;
    }
    if (op.Kind == TEditOpKind::TabCell) {
        if (FEditor->ActiveCellEditor() != nullptr)
            Key(op.A % 2 == 0 ? Qt::Key_Tab : Qt::Key_Backtab, op.A % 2 == 0 ? Qt::NoModifier : Qt::ShiftModifier,
                QStringLiteral("\t"));
        return;
    }
    dv::TDVTableItemInfo *table = PickTable(op.C);
    if (table == nullptr || table->Rows->IsEmpty())
        return;
    const int rows = table->Rows->Count();
    const int cols = table->Rows->GetColCount();
    const int itemNo = table->GetMyItemNo();
    // Calls that change the grid leave the layout to their caller: the run brackets them as a host does.
    const int oldWidth = FEditor->GetItemWidthBeforeChange(itemNo);
    const auto laidOut = [this, itemNo, oldWidth] { FEditor->ReformatAfterItemChange(itemNo, oldWidth); };
    switch (op.Kind) {
    case TEditOpKind::OpenCell: {
        int row = 0;
        int col = 0;
        table->Rows->GetCoveringCell(op.A % rows, op.B % cols, row, col);
        const bool toEnd = (op.A >> 8) % 2 == 1;
        table->EditCell(itemNo, row, col, false, false, toEnd, !toEnd, false);
        break;
    }
    case TEditOpKind::MergeCells: {
        const TCellRange range = PickRange(*table, op.A, op.B, op.C >> 4);
        table->MergeCells(range.Row, range.Col, range.ColOffs + 1, range.RowOffs + 1, (op.A >> 8) % 2 == 1);
        laidOut();
        break;
    }
    case TEditOpKind::InsertRows:
        table->InsertRows(op.A % (rows + 1), 1 + op.B % 2, static_cast<int>(op.B / 2 % (rows + 1)) - 1);
        laidOut();
        break;
    case TEditOpKind::InsertCols:
        table->InsertCols(op.A % (cols + 1), 1 + op.B % 2, static_cast<int>(op.B / 2 % (cols + 1)) - 1);
        laidOut();
        break;
    case TEditOpKind::DeleteRows: {
        const int index = op.A % rows;
        table->DeleteRows(index, std::min(1 + op.B % 2, rows - index), (op.B >> 8) % 2 == 1);
        laidOut();
        break;
    }
    case TEditOpKind::DeleteCols: {
        const int index = op.A % cols;
        table->DeleteCols(index, std::min(1 + op.B % 2, cols - index), (op.B >> 8) % 2 == 1);
        laidOut();
        break;
    }
    case TEditOpKind::CellRangeStyle: {
        const TCellRange range = PickRange(*table, op.A, op.B, op.C >> 4);
        table->Select(range.Row, range.Col, range.RowOffs, range.ColOffs);
        FEditor->ApplyTextStyle((op.A >> 8) % FStyle.TextStyles().Count());
        break;
    }
    case TEditOpKind::BorderWidth:
        // Border widths change the table's size: the host lays it out as after a grid call (a document width
        // the old borders needed would otherwise stay until the next full layout).
        if (op.A % 2 == 0)
            table->SetBorderWidth(op.B % 4);
        else
            table->SetCellBorderWidth(op.B % 3);
        laidOut();
        break;
    case TEditOpKind::Colour:
        if (op.A % 2 == 0) {
            table->SetColor(Colours[op.B % Colours.size()]);
        } else {
            int row = 0;
            int col = 0;
            table->Rows->GetCoveringCell((op.A >> 1) % rows, op.B % cols, row, col);
            table->SetCellProperty(itemNo, "Color", Colours[(op.B >> 4) % Colours.size()], row, col, false, false);
        }
        break;
    case TEditOpKind::SameProperty: {
        // Nothing changes: no step to undo, and what is left to redo stays valid.
        int row = 0;
        int col = 0;
        table->Rows->GetCoveringCell(op.B % rows, (op.B >> 4) % cols, row, col);
        switch (op.A % 5) {
        case 0:
            table->SetBorderWidth(table->BorderWidth);
            break;
        case 1:
            table->SetColor(table->Color);
            break;
        case 2:
            table->SetCellBorderWidth(table->CellBorderWidth);
            break;
        case 3:
            table->SetVisibleBorders(table->VisibleBorders);
            break;
        default:
            table->SetCellProperty(itemNo, "Color", table->GetCell(row, col)->Color, row, col, false, false);
            break;
        }
        laidOut();
        break;
    }
    case TEditOpKind::ResizeCol:
        table->ResizeCol(op.A % cols, 8 + op.B % 120, (op.A >> 8) % 2 == 1);
        break;
    case TEditOpKind::ResizeRow:
        table->ResizeRow(op.A % rows, 4 + op.B % 60);
        break;
    case TEditOpKind::StaleResize:
        // A host that skips the bracket around a grid call: the resize that follows lays the table out itself.
        if (op.A % 2 == 0) {
            table->InsertCols(op.B % (cols + 1), 1, -1);
            table->ResizeCol(op.B % (cols + 1), 8 + op.C % 120, false);
        } else {
            table->InsertRows(op.B % (rows + 1), 1, -1);
            table->ResizeRow(op.B % (rows + 1), 4 + op.C % 60);
        }
        break;
    case TEditOpKind::ClearCells: {
        const TCellRange range = PickRange(*table, op.A, op.B, op.C >> 4);
        table->Select(range.Row, range.Col, range.RowOffs, range.ColOffs);
        FEditor->DeleteSelection();
        break;
    }
    default:
        break;
    }
}

void TEditRun::MoveCellEditor(const TEditOp &op)
{
    if (FEditor->ActiveCellEditor() == nullptr)
        ApplyTableOp(TEditOp{TEditOpKind::OpenCell, op.A, op.B, op.C});
    auto *editor = dynamic_cast<dv::TDVTableInplaceEdit *>(FEditor->ActiveCellEditor());
    if (editor == nullptr || editor->Table == nullptr)
        return;
    if (op.A % 2 == 0) {
        // An arrow key pressed until the editor leaves its cell: into the neighbouring cell, or out of the table.
        constexpr std::array<int, 4> Arrows{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const int key = Arrows[op.B % Arrows.size()];
        const QPointer<dv::TDVTableInplaceEdit> moving(editor);
        for (int i = 0; i < 256 && moving != nullptr && FEditor->ActiveCellEditor() == moving.data(); ++i)
            Key(key, Qt::NoModifier);
        return;
    }
    // Another cell's editor opened while this one is open, as a click into that cell does.
    dv::TDVTableItemInfo &table = *editor->Table;
    int row = 0;
    int col = 0;
    table.Rows->GetCoveringCell(op.B % table.Rows->Count(), op.C % table.Rows->GetColCount(), row, col);
    const bool toEnd = (op.B >> 8) % 2 == 1;
    table.EditCell(-1, row, col, false, false, toEnd, !toEnd, false);
}

} // namespace dv_run
