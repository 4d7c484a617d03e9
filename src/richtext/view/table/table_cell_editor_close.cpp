// Closing the in-place cell editor: the items go back to the cell, and the editor may be closed for a
// moment around a sizing drag and opened again on the same cell and selection.
#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_cell_editor_support.h"
#include "richtext/view/table/table_item_info.h"

#include <algorithm>

namespace dv {

namespace {

// The selection of an editor's document and its holder item, kept while the items move between documents.
struct TKeptSelection
{
    int StartItemNo = -1;
    int EndItemNo = -1;
    int StartOffs = 0;
    int EndOffs = 0;
    TCustomDVItemInfo *Holder = nullptr;

    explicit TKeptSelection(TDVEditDVData &document) : Holder(document.SelectionHolder)
    {
        document.AnchorEmptySelectionAtCaret();
        document.GetSelectionBoundsItems(StartItemNo, EndItemNo, StartOffs, EndOffs, false);
    }
    TKeptSelection(const TDVSavedEditorState &state)
        : StartItemNo(state.StartItemNo), EndItemNo(state.EndItemNo), StartOffs(state.StartOffs),
          EndOffs(state.EndOffs), Holder(state.SelectionHolder)
    {
    }

    void SaveInto(TDVSavedEditorState &state) const
    {
        state.StartItemNo = StartItemNo;
        state.EndItemNo = EndItemNo;
        state.StartOffs = StartOffs;
        state.EndOffs = EndOffs;
        state.SelectionHolder = Holder;
    }

    void RestoreInto(TCustomDVFormattedData &document) const
    {
        const int count = document.GetItemCount();
        if (StartItemNo >= 0 && EndItemNo >= 0 && StartItemNo < count && EndItemNo < count)
            document.SetSelectionBounds(StartItemNo, EndItemNo, StartOffs, EndOffs);
        document.SelectionHolder = Holder;
    }
};

} // namespace

TDVTableInplaceEdit *TDVTableItemInfo::GetInplaceEdit() const
{
    return static_cast<TDVTableInplaceEdit *>(InplaceEditor.get());
}

const TDVTableCellData *TDVTableItemInfo::GetEditedCell() const
{
    const TDVTableInplaceEdit *editor = GetInplaceEdit();
    return editor != nullptr ? editor->Cell : nullptr;
}

bool TDVTableItemInfo::GetEditedCell(int &row, int &col) const
{
    const TDVTableInplaceEdit *editor = GetInplaceEdit();
    row = editor != nullptr ? editor->Row : -1;
    col = editor != nullptr ? editor->Col : -1;
    return editor != nullptr;
}

void TDVTableItemInfo::DestroyInplaceEditor(bool notifyOwner)
{
    TDVTableInplaceEdit *editor = GetInplaceEdit();
    if (editor == nullptr)
        return;
    if (!notifyOwner)
        editor->Closing = true;
    else if (auto *main = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData))
        main->CloseInplaceEditor(editor->Cell);
    // Letting the cell go may have freed the editor already; the editor's destructor releases it.
    delete GetInplaceEdit();
}

void TDVTableItemInfo::CloseInplaceEditor(TDVTableInplaceEdit &editor, bool clearing)
{
    auto *main = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    QWidget *window = DocumentWindow(main);
    clearing = clearing || main == nullptr || (main->State & dvstClearing) != 0 || window == nullptr;
    TDVTableCellData *cell = std::exchange(editor.Cell, nullptr);
    if (cell == nullptr)
        return;
    TDVTableInplaceDVData &data = editor.CellData();
    MoveEditorUndo(editor);
    const TKeptSelection selection(data);
    cell->MoveItemsFrom(&data);
    if (!clearing) {
        UpdateOrigin();
        cell->FormatForced(false);
        selection.RestoreInto(*cell);
        window->update();
        if (auto *root = dynamic_cast<TCustomDocViewEdit *>(window)) {
            TCustomDocViewEdit &rootEditor = root->GetRootEditor();
            rootEditor.DoCaretMove();
            if (IsInEditor() && rootEditor.GetReadOnly())
                rootEditor.EditData().EnterJumpMode(true);
        }
    }
    if (OnCellEndEdit)
        OnCellEndEdit(*this, editor.Row, editor.Col, clearing);
}

void TDVTableItemInfo::SaveEditorSelection(TDVTableInplaceEdit &editor)
{
    TKeptSelection(editor.CellData()).SaveInto(SavedEditorState);
    SavedEditorState.Row = editor.Row;
    SavedEditorState.Col = editor.Col;
    SavedEditorState.Valid = true;
}

void TDVTableItemInfo::RestoreEditorSelection(TDVTableInplaceEdit &editor)
{
    TKeptSelection(SavedEditorState).RestoreInto(editor.CellData());
    // The caret goes back to the selection's moving end, where it stood before the editor closed (the editor
    // was opened with it at the cell's start).
    editor.CellData().SelectionChanged(false);
    editor.viewport()->update();
}

void TDVTableItemInfo::SuspendInplaceEditor()
{
    TDVTableInplaceEdit *editor = GetInplaceEdit();
    if (editor == nullptr)
        return;
    if (editor->MouseActionRunning)
        throw EDVTableInplaceError("Cannot destroy cell inplace editor at this time");
    SaveEditorSelection(*editor);
    DestroyInplaceEditor(true);
}

void TDVTableItemInfo::ResumeInplaceEditor()
{
    if (!SavedEditorState.Valid)
        return;
    EditCell(-1, SavedEditorState.Row, SavedEditorState.Col, true, false, false, true, false);
    if (TDVTableInplaceEdit *editor = GetInplaceEdit()) {
        RestoreEditorSelection(*editor);
        SavedEditorState.Valid = false;
    }
}

void TDVTableItemInfo::EditedPlaceAfterDeletion(bool rows, int index, int count, int &row, int &col) const
{
    if (!GetEditedCell(row, col)) {
        row = rows ? index : 0;
        col = rows ? 0 : index;
        return;
    }
    int &moved = rows ? row : col;
    if (moved >= index + count)
        moved -= count;
}

void TDVTableItemInfo::ReopenEditorAfterDeletion(int row, int col)
{
    if (Rows->IsEmpty() || Rows->GetColCount() == 0 || (Options & dvtoEditing) == 0)
        return;
    row = std::min(row, Rows->Count() - 1);
    col = std::min(col, Rows->GetColCount() - 1);
    int coverRow = row;
    int coverCol = col;
    Rows->GetCoveringCell(row, col, coverRow, coverCol);
    EditCell(-1, coverRow, coverCol, false, false, false, true, false);
}

} // namespace dv
