// The scratch editor in which operations over many table cells run cell by cell.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"

namespace dv {

TCustomDocViewEdit *RootEditorOf(const TDVTableItemInfo &table)
{
    TDVEditDVData *editor = OwnerEditor(table);
    auto *control = editor != nullptr ? dynamic_cast<TCustomDocViewEdit *>(editor->GetParentControl()) : nullptr;
    return control != nullptr ? &control->GetRootEditor() : nullptr;
}

std::unique_ptr<TCustomDocViewEdit> CreateScratchEditor(TCustomDocViewEdit &root)
{
    auto scratch = std::make_unique<TDocViewEdit>(&root);
    scratch->hide();
    // Measured as the root measures: the tables in the cells are laid out here and keep that layout.
    scratch->SetTextMetricsSource(root.GetCanvas().MetricsSource());
    scratch->Options = root.Options;
    scratch->SetEditorOptions(root.EditorOptions());
    scratch->SetStyle(root.Style());
    scratch->SetUndoLimit(root.UndoLimit() != 0 ? -1 : 0);
    return scratch;
}

void LoadScratchEditor(TCustomDocViewEdit &scratch, TDVTableCellData &cell)
{
    TDVEditDVData &data = scratch.EditData();
    data.Clear();
    data.MoveItemsFrom(&cell);
    scratch.Format();
    scratch.SelectAll();
}

void UnloadScratchEditor(TCustomDocViewEdit &scratch, TDVTableCellData &cell)
{
    cell.MoveItemsFrom(&scratch.EditData());
}

} // namespace dv
