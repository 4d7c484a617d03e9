#include "richtext/view/table/table_modify_scope.h"

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_props.h"

namespace dv {

TDVTableModifyScope::TDVTableModifyScope(TDVTableItemInfo &table) : FTable(table)
{
    FTable.BeginModify();
    if (TDVEditDVData *editor = OwnerEditor(FTable))
        FUnused.emplace(editor->UndoList());
    FRecording.emplace(table);
}

TDVTableModifyScope::~TDVTableModifyScope()
{
    FRecording.reset();
    FTable.EndModify();
    // After group mode ended: the group is dropped only when it is the change's own.
    FUnused.reset();
}

} // namespace dv
