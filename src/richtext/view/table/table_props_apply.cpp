// Restyling the cells of a table, each cell in a scratch editor, as one undoable change.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/style_apply_state.h"
#include "richtext/view/edit/unused_group_drop.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_props_records.h"

#include <optional>

namespace dv {

namespace {

// Keeps the owner editor's commands in its last undo group (when asked) until the operation ends, also when
// it raises; an operation that recorded nothing leaves no group.
class TDVGroupModeScope
{
public:
    TDVGroupModeScope(TDVEditDVData &editor, bool on) : FEditor(on ? &editor : nullptr)
    {
        if (FEditor == nullptr)
            return;
        FEditor->OpenUndoGroup(dvugItemModification, QString(), true);
        FUnused.emplace(FEditor->UndoList());
        FEditor->SetUndoGroupMode(true);
    }
    // Group mode ends before FUnused looks at the group.
    ~TDVGroupModeScope()
    {
        if (FEditor != nullptr)
            FEditor->SetUndoGroupMode(false);
    }
    TDVGroupModeScope(const TDVGroupModeScope &) = delete;
    TDVGroupModeScope &operator=(const TDVGroupModeScope &) = delete;

private:
    TDVEditDVData *FEditor;
    std::optional<TDVUnusedGroupDrop> FUnused;
};

bool IsTextMode(TDVConversionMode mode)
{
    return mode == cmTextStyle || mode == cmTextConversion || mode == cmTextTemplate;
}

} // namespace

bool TDVTableItemInfo::ApplyStyleConversionToNested(TCustomDVData *, int userData, bool selectedOnly,
                                                    TDVConversionMode mode)
{
    return ApplyToCells(mode, userData, selectedOnly);
}

bool TDVTableItemInfo::ApplyToCells(TDVConversionMode mode, int userData, bool selectedOnly)
{
    TDVEditDVData *editor = OwnerEditor(*this);
    TCustomDocViewEdit *root = RootEditorOf(*this);
    if ((Options & dvtoEditing) == 0 || editor == nullptr || root == nullptr)
        return false;
    const bool hasSelection = (State & dvtsCellsSelected) != 0 && SelStartRow >= 0 && SelStartCol >= 0;
    if (selectedOnly && (!hasSelection || !root->BeforeChange(false)))
        return false;
    const int oldWidth = selectedOnly ? GetWidthBeforeChange(-1) : 0;
    bool restyled = false;
    {
        TDVGroupModeScope groupMode(*editor, selectedOnly);
        std::unique_ptr<TCustomDocViewEdit> scratch = CreateScratchEditor(*root);
        TDVUndoMultiCellsModify *record =
            RecordMultiCellsModify(*editor, GetMyItemNo(), root->EditData().GetAbsoluteRootData());
        const TDVStyleConversionEvent &handler =
            mode == cmParaConversion ? root->OnParaStyleConversion : root->OnStyleConversion;
        for (int r = 0; r < Rows->Count(); ++r)
            for (int c = 0; c < Rows->GetRow(r)->Count(); ++c) {
                TDVTableCellData *cell = GetCell(r, c);
                if (cell == nullptr || (selectedOnly && !IsCellSelected(r, c)))
                    continue;
                bool allow = true;
                if (OnCellEditing)
                    OnCellEditing(*this, r, c, true, allow);
                if (!allow)
                    continue;
                LoadScratchEditor(*scratch, *cell);
                TDVEditDVData &data = scratch->EditData();
                {
                    TStateBitGuard applying(data.State, dvstApplyingToCells);
                    data.RunStyleConversion(mode, userData, false, handler);
                }
                if (!data.UndoList().IsEmpty()) {
                    if (record != nullptr)
                        record->KeepCellGroups(r, c, data.UndoList());
                    SetSizeChanged();
                    restyled = true;
                }
                UnloadScratchEditor(*scratch, *cell);
            }
    }
    if (IsTextMode(mode))
        RestartLiveSpelling();
    if (!selectedOnly)
        return restyled;
    if (restyled)
        ReformatAfterChange(-1, oldWidth);
    Changed();
    return restyled;
}

} // namespace dv
