// The mouse over a table: the document that holds the table passes moves, presses and releases on to it
// (table-relative points), and the table selects cells, rows or columns, drags a grid line to resize a column
// or a row, or hands the event to the cell's own document.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/inverted_outline.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_mouse_support.h"
#include "richtext/view/table/table_props.h"

#include <QPoint>
#include <QWidget>

#include <algorithm>

namespace dv {

namespace {

constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;

// The window of the document's outermost control takes the keyboard focus.
void FocusOwnerControl(TCustomDVFormattedData &owner)
{
    if (auto *control = qobject_cast<QWidget *>(owner.GetAbsoluteRootData()->GetParentControl()))
        control->setFocus(Qt::MouseFocusReason);
}

// The editor lets a change of its document happen; a document without an editor control has nobody to ask.
bool EditorAllowsChange(TCustomDVFormattedData &owner)
{
    auto *editor = dynamic_cast<TDVEditDVData *>(&owner);
    return editor == nullptr || editor->CaretHost == nullptr || editor->CaretHost->BeforeChange();
}

bool IsReadOnlyEditor(const TCustomDocViewEdit *editor)
{
    return editor != nullptr && editor->GetReadOnly();
}

// (x, y) of the table in the client area of the cell editor laid over cell.
QPoint EditorPoint(const TDVTableCellData &cell, int x, int y)
{
    return {x - cell.Left, y - cell.Top - cell.GetVAlignShift()};
}

// The cell editor that a press opened takes that press at the same place of the cell, and the mouse until the
// release, as if the press had been its own.
void PassPressToEditor(TDVTableInplaceEdit &editor, const TDVTableCellData &cell, int button, int shift, int x, int y)
{
    GrabMouseUntilRelease(*editor.viewport());
    const QPoint point = EditorPoint(cell, x, y);
    static_cast<TCustomDocView &>(editor).MouseDown(button, shift, point.x(), point.y());
}

// A dotted line of single pixels at offsets 0, 2 and 4 of every 8 from 0 to length, across at the given
// position.
void DrawDottedLine(bv::platform::Canvas &canvas, bool vertical, int across, int length)
{
    for (int along = 0; along < length; along += 8) {
        for (int offset = 0; offset <= 4 && along + offset < length; offset += 2) {
            const int pos = along + offset;
            if (vertical)
                InvertLine(canvas, across, pos, across, pos + 1, false);
            else
                InvertLine(canvas, pos, across, pos + 1, across, false);
        }
    }
}

} // namespace

void TDVTableItemInfo::DrawSizingLine(TCustomDVItemInfo *owner, TCustomDVFormattedData &document, bool, int x, int y)
{
    const auto &table = static_cast<const TDVTableItemInfo &>(*owner);
    bv::platform::Canvas *canvas = document.GetCanvas();
    if (canvas == nullptr)
        return;
    if ((table.State & dvtsColSizing) != 0)
        DrawDottedLine(*canvas, true, std::max(x, table.SizingMin + table.DocX - document.GetHOffs()),
                       document.GetHeight());
    else
        DrawDottedLine(*canvas, false, std::max(y, table.SizingMin + table.DocY - document.GetVOffs()),
                       document.GetWidth());
}

bool TDVTableItemInfo::MouseMove(int shift, int x, int y, int, TCustomDVData *document)
{
    auto *owner = dynamic_cast<TCustomDVFormattedData *>(document);
    if (Rows->IsEmpty() || owner == nullptr || owner->IsXorDrawer(&DrawSizingLine))
        return false;
    OriginX = 0;
    OriginY = 0;
    if (BusyLevel > 0)
        return true;
    int row = -1;
    int col = -1;
    if (GetCellAt(x, y, row, col)) {
        if (MouseSelecting && (shift & ssLeft) != 0) {
            const int rowOffs = row - SelStartRow;
            const int colOffs = col - SelStartCol;
            const bool changed = rowOffs != SelRowOffs || colOffs != SelColOffs;
            SelRowOffs = rowOffs;
            SelColOffs = colOffs;
            if (rowOffs != 0 || colOffs != 0)
                State |= dvtsCellsSelected;
            else
                State &= static_cast<uint16_t>(~dvtsCellsSelected);
            if (changed) {
                UpdateCellSelection();
                owner->InvalidateDocView();
                if (TDVTableInplaceEdit *edit = GetInplaceEdit())
                    edit->ShowAsSelected(HasOwnSelection());
            }
        }
        TDVTableCellData *cell = GetCell(row, col);
        if ((!MouseSelecting || !HasOwnSelection()) && IsInCellContent(*this, *cell, x, y))
            cell->MouseMove(shift, x, y);
        return true;
    }
    const bool allowSelection = (owner->GetOptions() & dvoAllowSelection) != 0;
    const bool editor = IsInEditor();
    int prevStart = 0;
    int borderPos = 0;
    TCursor cursor = crArrow;
    const int colBorder = GetColBorderAt(x, prevStart, borderPos);
    if ((Options & dvtoRowSelect) != 0 && colBorder == 0 && allowSelection) {
        cursor = RowSelectCursor();
    } else if (editor && (Options & dvtoColSizing) != 0 && colBorder > 0) {
        cursor = crHSplit;
    } else {
        const int rowBorder = GetRowBorderAt(y, prevStart, borderPos);
        if ((Options & dvtoColSelect) != 0 && rowBorder == 0 && allowSelection)
            cursor = ColSelectCursor();
        else if (editor && (Options & dvtoRowSizing) != 0 && rowBorder > 0)
            cursor = crVSplit;
    }
    owner->SetControlCursor(cursor);
    return true;
}

bool TDVTableItemInfo::MouseDown(int button, int shift, int x, int y, int itemNo, TCustomDVData *document)
{
    auto *owner = dynamic_cast<TCustomDVFormattedData *>(document);
    if (Rows->IsEmpty() || BusyLevel > 0 || owner == nullptr || (owner->State & dvstDblClickedWord) != 0)
        return false;
    OriginX = 0;
    OriginY = 0;
    const bool editor = IsInEditor();
    int row = -1;
    int col = -1;
    const bool onCell = GetCellAt(x, y, row, col);
    if (onCell && (button == mbLeft || button == mbRight) && editor && (Options & dvtoEditing) != 0) {
        // A right click on the selection keeps it: no cell editor opens and the selection stays.
        if (button == mbRight && (IsCellSelected(row, col) || IsInsideDocSelection()))
            return false;
        // Hyperlinks work in the new editor with Ctrl held or in a read-only editor.
        EditCell(itemNo, row, col, false, button == mbLeft, false, false,
                 (shift & ssCtrl) != 0 || IsReadOnlyEditor(RootEditorOf(*this)));
        int editedRow = -1;
        int editedCol = -1;
        if (GetEditedCell(editedRow, editedCol) && editedRow == row && editedCol == col) {
            PassPressToEditor(*GetInplaceEdit(), *GetCell(row, col), button, shift, x, y);
            return false;
        }
    }
    if (onCell) {
        DestroyInplaceEditor(true);
        if (editor)
            FocusOwnerControl(*owner);
        if (button == mbLeft || button == mbRight)
            MakeCellChosen(row, col);
        TDVTableCellData *cell = GetCell(row, col);
        if (IsInCellContent(*this, *cell, x, y))
            cell->MouseDown(button, shift, x, y);
        auto *root = dynamic_cast<TCustomDVFormattedData *>(owner->GetAbsoluteRootData());
        const bool dragPending = root != nullptr && (root->State & dvstDragStartPending) != 0;
        if (button == mbLeft && !dragPending && StartMouseSelection(row, col))
            owner->InvalidateDocView();
        return false;
    }
    constexpr TDVTableOptions borderOptions = dvtoRowSizing | dvtoColSizing | dvtoColSelect | dvtoRowSelect;
    if (button != mbLeft || (Options & borderOptions) == 0) {
        DestroyInplaceEditor(true);
        FocusOwnerControl(*owner);
        return false;
    }
    // A drag of a grid line keeps the line's centre under the mouse: SizingDelta becomes the line's position
    // minus the press position. An open cell editor closes for the drag and opens again after it; while a press
    // inside it is still selecting cells it cannot close, and the drag does not start.
    auto startSizing = [&](bool columns, int index, int pos) {
        SizingIndex = index;
        SizingDelta -= pos;
        owner->SetXorDrawer(&DrawSizingLine, this);
        owner->GetCaptureItemCoords(this, DocX, DocY);
        State = static_cast<uint16_t>(columns ? State | dvtsColSizing : State & ~dvtsColSizing);
        State = static_cast<uint16_t>((shift & ssShift) != 0 ? State | dvtsSizingShift : State & ~dvtsSizingShift);
        try {
            SuspendInplaceEditor();
        } catch (const EDVTableInplaceError &) {
            owner->RemoveXorDrawer(&DrawSizingLine);
            owner->ClearCaptureItem(this);
            owner->Beep();
        }
    };
    // The line under pos across columns (or rows) is looked for when its sizing or the selection zone on that
    // side is on; a press on an inner or the far line starts sizing in an editor.
    auto findLine = [&](bool columns, int pos, int &border) {
        const TDVTableOptions sizing = columns ? dvtoColSizing : dvtoRowSizing;
        const bool canSize = editor && (Options & sizing) != 0;
        if (!canSize && (Options & (columns ? dvtoRowSelect : dvtoColSelect)) == 0)
            return false;
        border = columns ? GetColBorderAt(pos, SizingMin, SizingDelta) : GetRowBorderAt(pos, SizingMin, SizingDelta);
        SizingStartPos = pos;
        if (border <= 0 || !canSize)
            return false;
        startSizing(columns, border, pos);
        return true;
    };
    int colBorder = -1;
    int rowBorder = -1;
    if (findLine(true, x, colBorder) || findLine(false, y, rowBorder))
        return false;
    if (rowBorder == 0 && (Options & dvtoColSelect) != 0) {
        if (const int column = GetColumnAt(x); column >= 0)
            SelectCols(column, 1);
        owner->GetCaptureItemCoords(this, DocX, DocY);
    } else if (colBorder == 0 && (Options & dvtoRowSelect) != 0) {
        if (const int line = GetRowAt(y); line >= 0)
            SelectRows(line, 1);
        owner->GetCaptureItemCoords(this, DocX, DocY);
    }
    return false;
}

bool TDVTableItemInfo::MouseUp(int button, int shift, int x, int y, int itemNo, TCustomDVData *document)
{
    auto *owner = dynamic_cast<TCustomDVFormattedData *>(document);
    if (Rows->IsEmpty() || BusyLevel > 0 || owner == nullptr)
        return false;
    OriginX = 0;
    OriginY = 0;
    int row = -1;
    int col = -1;
    TDVTableCellData *cell = GetCellAt(x, y, row, col) ? GetCell(row, col) : nullptr;
    const bool inContent = cell != nullptr && InplaceEditor == nullptr && IsInCellContent(*this, *cell, x, y);
    if (button != mbLeft) {
        if (!inContent)
            return false;
        cell->MouseUp(button, shift, x, y);
        ValidateChosenCell();
        const bool chosenWithSelection = row == ChosenRow && col == ChosenCol && ChosenCellHasSelection();
        if (button == mbRight && (owner->GetOptions() & dvoRClickDeselects) != 0 && !IsCellSelected(row, col) &&
            !IsInsideDocSelection() && !chosenWithSelection)
            owner->SetSelectionAndNotify(itemNo, 1, itemNo, 1);
        return false;
    }
    if (owner->IsXorDrawer(&DrawSizingLine)) {
        owner->RemoveXorDrawer(&DrawSizingLine);
        // The capture goes first: an editor refuses changes while an item holds the mouse.
        owner->ClearCaptureItem(this);
        // A line dragged past the start of its column or row stops there, as the sizing line showed it.
        if (EditorAllowsChange(*owner)) {
            if ((State & dvtsColSizing) != 0 && x != SizingStartPos)
                ResizeCol(SizingIndex - 1, std::max(x + SizingDelta - SizingMin, 0), (State & dvtsSizingShift) != 0);
            else if ((State & dvtsColSizing) == 0 && y != SizingStartPos)
                ResizeRow(SizingIndex - 1, std::max(y + SizingDelta - SizingMin, 0));
        }
        ResumeInplaceEditor();
        return false;
    }
    // Where the editor could not keep the mouse, the release that ends a press inside it arrives here; the
    // editor gets it and ends its part (a cell selection started in it comes back here to end).
    if (TDVTableInplaceEdit *edit = GetInplaceEdit(); edit != nullptr && edit->MouseActionRunning) {
        const QPoint point = EditorPoint(*GetEditedCell(), x, y);
        static_cast<TCustomDocView &>(*edit).MouseUp(button, shift, point.x(), point.y());
    }
    if (MouseSelecting && InplaceEditor == nullptr) {
        int startRow = 0;
        int startCol = 0;
        if (SelStartRow >= 0 && SelStartRow < Rows->Count() && SelStartCol >= 0 && SelStartCol < Rows->GetColCount())
            Rows->GetCoveringCell(SelStartRow, SelStartCol, startRow, startCol)->MouseUp(button, shift, x, y);
        ValidateChosenCell();
        if (ChosenRow >= 0 && (GetCell(ChosenRow, ChosenCol)->State & dvstCompletelySelected) != 0)
            UnchooseCell();
    } else if (!MouseSelecting && inContent) {
        cell->MouseUp(button, shift, x, y);
    }
    owner->ClearCaptureItem(this);
    MouseSelecting = false;
    return false;
}

} // namespace dv
