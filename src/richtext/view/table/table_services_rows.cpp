// Row and column insertion and deletion on the table, inside one undo group of the editor's document.
#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_modify_scope.h"
#include "richtext/view/table/table_props.h"

#include <QWidget>

namespace dv {

namespace {

// Checked before anything closes or records, so that a refused change leaves the table and the undo list
// as they were.
void CheckRowColIndex(bool valid)
{
    if (!valid)
        throw EDocViewError("Invalid row or column index");
}

// An insertion before index among lineCount lines, copying line copyIndex (-1: none).
bool ValidInsertion(int index, int copyIndex, int lineCount)
{
    return index >= 0 && index <= lineCount && copyIndex >= -1 && copyIndex < lineCount;
}

// A deletion of count lines from index among lineCount lines.
bool ValidDeletion(int index, int count, int lineCount)
{
    return index >= 0 && index < lineCount && count >= 1 && !(index == 0 && count > lineCount);
}

// Closes the cell editor, makes the grid change inside the modify bracket, has the new and moved cells
// checked for spelling and the table laid out again.
template <class Change> void ChangeLines(TDVTableItemInfo &table, Change change)
{
    table.DestroyInplaceEditor(true);
    {
        TDVTableModifyScope modify(table);
        change();
    }
    table.RestartLiveSpelling();
    table.SetSizeChanged();
}

} // namespace

void TDVTableItemInfo::BeginModify()
{
    if (TDVEditDVData *editor = OwnerEditor(*this)) {
        editor->OpenUndoGroup(dvugItemModification, QString(), true);
        editor->SetUndoGroupMode(true);
    }
}

void TDVTableItemInfo::EndModify()
{
    if (TDVEditDVData *editor = OwnerEditor(*this))
        editor->SetUndoGroupMode(false);
}

void TDVTableItemInfo::InsertRows(int index, int count, int copyIndex, bool select)
{
    CheckRowColIndex(ValidInsertion(index, copyIndex, Rows->Count()));
    ChangeLines(*this, [&] { Rows->InsertRows(index, count, false, copyIndex); });
    if (select)
        SelectRows(index, count);
}

void TDVTableItemInfo::InsertCols(int index, int count, int copyIndex, bool select)
{
    CheckRowColIndex(ValidInsertion(index, copyIndex, Rows->GetColCount()));
    ChangeLines(*this, [&] { Rows->InsertCols(index, count, false, copyIndex); });
    if (select)
        SelectCols(index, count);
}

void TDVTableItemInfo::DeleteRows(int index, int count, bool scaleHeights)
{
    if (Rows->IsEmpty())
        return;
    CheckRowColIndex(ValidDeletion(index, count, Rows->Count()));
    int row = -1;
    int col = -1;
    EditedPlaceAfterDeletion(true, index, count, row, col);
    ChangeLines(*this, [&] { Rows->DeleteRows(index, count, scaleHeights); });
    ReopenEditorAfterDeletion(row, col);
}

void TDVTableItemInfo::DeleteCols(int index, int count, bool scaleWidths)
{
    if (Rows->IsEmpty())
        return;
    CheckRowColIndex(ValidDeletion(index, count, Rows->GetColCount()));
    int row = -1;
    int col = -1;
    EditedPlaceAfterDeletion(false, index, count, row, col);
    ChangeLines(*this, [&] { Rows->DeleteCols(index, count, scaleWidths); });
    ReopenEditorAfterDeletion(row, col);
}

void TDVTableItemInfo::MergeCells(int topRow, int leftCol, int colCount, int rowCount, bool allowEmptyLines)
{
    ChangeLines(*this, [&] { Rows->MergeCells(topRow, leftCol, true, allowEmptyLines, rowCount, colCount); });
}

void TDVTableItemInfo::RestartLiveSpelling()
{
    // A table outside a document (one an import is still building row by row) has no words to check, and
    // looking for its item number would scan the whole item list for every row it gets.
    if ((State & dvtsInserted) == 0 || Rows->MainDVData == nullptr)
        return;
    auto *root = dynamic_cast<TDocViewDVData *>(Rows->MainDVData->GetAbsoluteRootData());
    if (root == nullptr)
        return;
    const int itemNo = GetMyItemNo();
    if (itemNo >= 0)
        ViewLiveSpelling(root->DocView).LiveSpellingSetRestart(Rows->MainDVData, itemNo, 0);
}

void TDVTableItemInfo::DeleteEmptyRows()
{
    for (int row = Rows->Count() - 1; row >= 0; --row) {
        const TDVTableRow &line = *Rows->GetRow(row);
        bool hasOwnCell = false;
        for (int col = 0; col < line.Count() && !hasOwnCell; ++col)
            hasOwnCell = line.GetCell(col) != nullptr;
        if (!hasOwnCell)
            DeleteRows(row, 1, false);
    }
}

} // namespace dv
