// The chosen cell of the table seen from the document that holds it, and cells activated from outside.
#include "richtext/model/base/dv_error.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_support.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_store_sub_data.h"

namespace dv {

void TDVTableItemInfo::MakeCellChosen(int row, int col)
{
    if (auto *main = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData))
        main->SetInplaceEditor(GetCell(row, col), this);
    ChosenRow = row;
    ChosenCol = col;
}

void TDVTableItemInfo::UnchooseCell()
{
    ValidateChosenCell();
    auto *main = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    if (ChosenRow >= 0 && main != nullptr)
        main->CloseInplaceEditor(GetCell(ChosenRow, ChosenCol));
    ChosenRow = -1;
    ChosenCol = -1;
}

void TDVTableItemInfo::ChooseCell(int row, int col)
{
    ValidateChosenCell();
    auto *main = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    TDVTableCellData *cell =
        row >= 0 && row < Rows->Count() && col >= 0 && col < Rows->GetColCount() ? GetCell(row, col) : nullptr;
    if (main == nullptr || cell == nullptr || (row == ChosenRow && col == ChosenCol))
        return;
    int startNo = -1;
    int endNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    cell->GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, false);
    const int itemNo = GetMyItemNo();
    main->SetSelectionBounds(itemNo, itemNo, 1, 1);
    MakeCellChosen(row, col);
    if ((State & dvtsInserted) != 0 && IsInEditor())
        ActivateCell(row, col, false);
    auto *content = dynamic_cast<TCustomDVFormattedData *>(cell->GetContentData());
    if (content == nullptr)
        return;
    if (startNo >= 0 && endNo < content->GetItemCount())
        content->SetSelectionBounds(startNo, endNo, startOffs, endOffs);
    if (QWidget *window = DocumentWindow(content))
        window->update();
}

void TDVTableItemInfo::ActivateCell(int row, int col, bool force)
{
    if ((State & dvtsInserted) == 0)
        return;
    TCustomDVData *main = Rows->MainDVData;
    if (!IsInEditor()) {
        if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(main))
            formatted->SetInplaceEditor(GetCell(row, col), this);
        return;
    }
    if (!force && (Options & dvtoEditing) == 0)
        return;
    // A nested table: the enclosing cell is opened first, which moves this table into that cell's editor.
    if (auto *enclosing = dynamic_cast<TDVTableCellData *>(main)) {
        TDVTableItemInfo *outer = enclosing->GetTable();
        int outerRow = -1;
        int outerCol = -1;
        if (outer == nullptr || !outer->FindCellPosition(enclosing, outerRow, outerCol))
            throw EDocViewError("Internal error");
        outer->ActivateCell(outerRow, outerCol, force);
    }
    if (dynamic_cast<TDVTableCellData *>(Rows->MainDVData) == nullptr)
        EditCell(-1, row, col, force, false, false, true, false);
}

int TDVTableItemInfo::GetRootItemNo()
{
    int itemNo = GetMyItemNo();
    TCustomDVData *document = Rows->MainDVData;
    while (document != nullptr) {
        int parentNo = -1;
        std::unique_ptr<TDVStoreSubDVData> store;
        document->GetParentInfo(parentNo, store);
        TCustomDVData *parent = document->GetAbsoluteParentData();
        if (parentNo < 0 || parent == nullptr)
            break;
        itemNo = parentNo;
        document = parent;
    }
    return itemNo;
}

} // namespace dv
