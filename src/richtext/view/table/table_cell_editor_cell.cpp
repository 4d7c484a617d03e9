// A table cell and the table's in-place editor: the cell's content lives in the editor's document while the
// editor is open on it, and the cell passes the choosing of nested documents on to its table.
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_link.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

namespace {

// The bit on the cell and on its content document (the editor's while it is open) for the duration. The
// editor may close meanwhile, freeing its document: the bit is taken back only from a content document the
// cell still has.
class TCellStateScope
{
public:
    TCellStateScope(TDVTableCellData &cell, uint32_t bit)
        : FCellBit(cell.State, bit), FCell(cell), FContent(cell.GetContentData()), FBit(bit),
          FContentHadBit((FContent->State & bit) != 0)
    {
        FContent->State |= bit;
    }
    ~TCellStateScope()
    {
        if (!FContentHadBit && FCell.GetContentData() == FContent)
            FContent->State &= ~FBit;
    }
    TCellStateScope(const TCellStateScope &) = delete;
    TCellStateScope &operator=(const TCellStateScope &) = delete;

private:
    TStateBitGuard FCellBit;
    TDVTableCellData &FCell;
    TCustomDVData *FContent;
    uint32_t FBit;
    bool FContentHadBit;
};

} // namespace

bool TDVTableCellData::IsEdited() const
{
    const TDVTableItemInfo *table = GetTable();
    return table != nullptr && table->GetEditedCell() == this;
}

TCustomDVData *TDVTableCellData::GetContentData()
{
    if (!IsEdited())
        return this;
    return &GetTable()->GetInplaceEdit()->DVData();
}

QWidget *TDVTableCellData::GetCellInplaceEditor()
{
    return IsEdited() ? GetTable()->GetInplaceEdit() : nullptr;
}

TCustomDVData *TDVTableCellData::Edit()
{
    if (IsEdited() || GetTable() == nullptr)
        return GetContentData();
    int row = -1;
    int col = -1;
    if (GetTable()->FindCellPosition(this, row, col))
        GetTable()->EditCell(-1, row, col, false, false, false, true, false);
    return GetContentData();
}

void TDVTableCellData::Deselect(TCustomDVItemInfo *newHolder, bool makeEvent)
{
    const bool running = (State & dvstInsideDeselect) != 0;
    TDVItemFormattedData::Deselect(newHolder, makeEvent);
    if (UndoHolder() != nullptr || running || newHolder != nullptr)
        return;
    TCellStateScope deselecting(*this, dvstInsideDeselect);
    if (auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument()))
        document->CloseInplaceEditor(this);
}

void TDVTableCellData::SetInplaceEditor(TCustomDVFormattedData *document, TCustomDVItemInfo *item)
{
    if (TDVTableItemInfo *table = GetTable()) {
        int row = -1;
        int col = -1;
        if (table->FindCellPosition(this, row, col))
            table->MakeCellChosen(row, col);
    }
    TDVItemFormattedData::SetInplaceEditor(document, item);
    if (document != GetChosenDVData())
        CloseInplaceEditor(dynamic_cast<TCustomDVFormattedData *>(GetChosenDVData()));
    if (FExtras != nullptr || document != nullptr || item != nullptr) {
        Extras().ChosenDVData = document;
        Extras().ChosenItem = item;
    }
}

void TDVTableCellData::CloseInplaceEditor(TCustomDVFormattedData *document)
{
    TDVItemFormattedData::CloseInplaceEditor(document);
    TCustomDVData *chosen = GetChosenDVData();
    if ((State & dvstClosingEditorFromView) != 0 || chosen == nullptr || document == nullptr)
        return;
    if (document != chosen && document != chosen->GetContentData())
        return;
    TCellStateScope closing(*this, dvstClosingEditorFromView);
    if (auto *content = dynamic_cast<TCustomDVFormattedData *>(chosen->GetContentData()))
        content->Deselect(nullptr, false);
    FExtras->ChosenDVData = nullptr;
    if (TCustomDVItemInfo *item = std::exchange(FExtras->ChosenItem, nullptr))
        UnchooseItem(*item);
}

} // namespace dv
