// Table and cell properties set by name, recorded for undo in an editor's document, and the change
// reports and reformatting around them.
#include "richtext/view/table/table_props.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/unused_group_drop.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_modify_scope.h"
#include "richtext/view/table/table_props_records.h"

namespace dv {

namespace {

// A best size shared by divisor cells; a divisor below 1 keeps the whole size.
int32_t SizeShare(int32_t size, int divisor)
{
    return divisor > 0 ? size / divisor : size;
}

} // namespace

TDVTableItemInfo &TableAtItem(TDVEditDVData &editData, int itemNo)
{
    auto *table = itemNo >= 0 && itemNo < editData.GetItemCount()
                      ? dynamic_cast<TDVTableItemInfo *>(editData.GetItem(itemNo))
                      : nullptr;
    if (table == nullptr)
        throw EDocViewError("Undo error");
    return *table;
}

TDVTableCellData &ExistingCell(const TDVTableItemInfo &table, int row, int col)
{
    const bool inside = row >= 0 && row < table.Rows->Count() && col >= 0 && col < table.Rows->GetColCount();
    TDVTableCellData *cell = inside ? table.GetCell(row, col) : nullptr;
    if (cell == nullptr)
        throw EDocViewError("Invalid row or column index");
    return *cell;
}

TDVEditDVData *OwnerEditor(const TDVTableItemInfo &table)
{
    if ((table.State & dvtsInserted) == 0)
        return nullptr;
    return dynamic_cast<TDVEditDVData *>(table.Rows->MainDVData);
}

TDVTableCellData *EditedCell(const TDVTableItemInfo &table, int &row, int &col)
{
    row = -1;
    col = -1;
    if (table.InplaceEditor == nullptr || table.ChosenRow < 0 || table.ChosenCol < 0 ||
        table.ChosenRow >= table.Rows->Count() || table.ChosenCol >= table.Rows->GetColCount())
        return nullptr;
    TDVTableCellData *cell = table.GetCell(table.ChosenRow, table.ChosenCol);
    if (cell != nullptr) {
        row = table.ChosenRow;
        col = table.ChosenCol;
    }
    return cell;
}

void TDVTableItemInfo::SetProperty(const QByteArray &name, int32_t value, bool affectsSize, bool affectsWidth)
{
    if (TDVEditDVData *editor = OwnerEditor(*this)) {
        // The cell editor's history goes first, so that it stays in order with this change.
        if (InplaceEditor != nullptr)
            FlushEditorUndo();
        {
            TDVNotInsertedScope plainWrites(*this);
            editor->OpenUndoGroup(dvugItemModification, QString(), false);
            const TDVUnusedGroupDrop unchanged(editor->UndoList());
            editor->DoSetItemIntProperty(GetMyItemNo(), TablePropertyObject(*this),
                                         std::make_unique<TDVUndoModifyItemIntProperty>(), affectsWidth, affectsSize,
                                         value, name);
        }
        if (auto *view = dynamic_cast<TCustomDocView *>(editor->GetAbsoluteRootData()->GetParentControl()))
            view->viewport()->update();
    } else {
        TDVNotInsertedScope plainWrites(*this);
        TablePropertyObject(*this).Set(name, value);
    }
    SetSizeChanged();
}

void TDVTableItemInfo::SetCellProperty(int itemNo, const QByteArray &name, int32_t value, int row, int col,
                                       bool affectsSize, bool affectsWidth)
{
    TDVTableCellData &cell = ExistingCell(*this, row, col);
    if (TDVEditDVData *editor = OwnerEditor(*this)) {
        TDVNotInsertedScope plainWrites(*this);
        editor->OpenUndoGroup(dvugItemModification, QString(), false);
        const TDVUnusedGroupDrop unchanged(editor->UndoList());
        if (itemNo == -1)
            itemNo = GetMyItemNo();
        auto *record = static_cast<TDVUndoModifyCellIntProperty *>(editor->DoSetItemIntProperty(
            itemNo, CellPropertyObject(cell), std::make_unique<TDVUndoModifyCellIntProperty>(), affectsWidth,
            affectsSize, value, name));
        if (record != nullptr) {
            record->Row = row;
            record->Col = col;
        }
    } else {
        CellPropertyObject(cell).Set(name, value);
    }
    SetSizeChanged();
}

void TDVTableItemInfo::AssignCellAttributes(int itemNo, int row, int col, const TDVTableCellData &source,
                                            bool includeSize, int colDivisor, int rowDivisor)
{
    TDVTableCellData &cell = ExistingCell(*this, row, col);
    TDVEditDVData *editor = OwnerEditor(*this);
    if (editor == nullptr) {
        cell.AssignAttributes(source, includeSize, rowDivisor, colDivisor);
        SetSizeChanged();
        return;
    }
    if (itemNo == -1)
        itemNo = GetMyItemNo();
    TDVPropertyValues values{{"Color", source.Color},
                             {"BorderColor", source.BorderColor},
                             {"BorderLightColor", source.BorderLightColor},
                             {"VAlign", source.VAlign},
                             {"BackgroundStyle", source.GetBackgroundStyle()}};
    if (includeSize) {
        values.emplace_back("BestWidth", SizeShare(source.BestWidth, colDivisor));
        values.emplace_back("BestHeight", SizeShare(source.BestHeight, rowDivisor));
    }
    {
        // One undo group for the whole copy.
        TDVTableModifyScope modify(*this);
        SetVisibleBordersUndoable(*editor, itemNo, *this, row, col, source.VisibleBorders);
        SetBackgroundImageUndoable(*editor, itemNo, *this, row, col, source.GetBackgroundImage());
        TDVNotInsertedScope plainWrites(*this);
        editor->OpenUndoGroup(dvugItemModification, QString(), false);
        auto *record = static_cast<TDVUndoModifyCellIntProperties *>(editor->DoSetItemIntProperties(
            itemNo, CellPropertyObject(cell), std::make_unique<TDVUndoModifyCellIntProperties>(), includeSize,
            includeSize, values));
        if (record != nullptr) {
            record->Row = row;
            record->Col = col;
        }
    }
    SetSizeChanged();
}

int TDVTableItemInfo::GetWidthBeforeChange(int itemNo)
{
    TDVEditDVData *editor = OwnerEditor(*this);
    if (editor == nullptr)
        return 0;
    return editor->GetItemWidthBeforeChange(itemNo == -1 ? GetMyItemNo() : itemNo);
}

void TDVTableItemInfo::ReformatAfterChange(int itemNo, int oldWidth)
{
    if (TDVEditDVData *editor = OwnerEditor(*this))
        editor->ReformatAfterItemChange(itemNo == -1 ? GetMyItemNo() : itemNo, oldWidth);
}

bv::TColor TDVTableItemInfo::GetTableColor(bool useDocumentColor) const
{
    if (Color != bv::clNone)
        return Color;
    const bv::TColor paragraphColor = ParagraphColor();
    if (paragraphColor != bv::clNone || !useDocumentColor)
        return paragraphColor;
    auto *formatted = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    return formatted != nullptr ? formatted->GetColor() : bv::clNone;
}

} // namespace dv
