#include "richtext/view/table/table_modify_scope.h"

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_props.h"

#include <exception>

namespace dv {

TDVTableModifyScope::TDVTableModifyScope(TDVTableItemInfo &table)
    : FTable(table), FExceptions(std::uncaught_exceptions())
{
    FTable.BeginModify();
    FRecording.emplace(table);
    if (TDVEditDVData *editor = OwnerEditor(FTable); editor != nullptr && !editor->UndoList().IsEmpty()) {
        FGroup = editor->UndoList().Last();
        FOwnGroup = FGroup->IsEmpty();
    }
}

TDVTableModifyScope::~TDVTableModifyScope()
{
    FRecording.reset();
    FTable.EndModify();
    if (std::uncaught_exceptions() > FExceptions)
        DropEmptyGroup();
}

void TDVTableModifyScope::DropEmptyGroup()
{
    // Only a group of the change's own: a group it joined (a host's group mode) holds earlier changes.
    TDVEditDVData *editor = OwnerEditor(FTable);
    if (editor != nullptr && FOwnGroup && !editor->UndoList().IsEmpty() && editor->UndoList().Last() == FGroup)
        editor->UndoList().DropEmptyGroup();
}

} // namespace dv
