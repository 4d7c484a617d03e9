#pragma once

#include "richtext/view/edit/unused_group_drop.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_recorder.h"

#include <optional>

namespace dv {

// BeginModify ... EndModify around one change of the table, with its grid changes recorded for undo while
// the scope lives; closed also when the change raises. A change that records nothing (it changed nothing, or
// it raised before it changed anything) leaves no undo group behind.
class TDVTableModifyScope
{
public:
    explicit TDVTableModifyScope(TDVTableItemInfo &table);
    ~TDVTableModifyScope();
    TDVTableModifyScope(const TDVTableModifyScope &) = delete;
    TDVTableModifyScope &operator=(const TDVTableModifyScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    // The undo group the change opened, dropped again when nothing was recorded into it.
    std::optional<TDVUnusedGroupDrop> FUnused;
    std::optional<TDVTableUndoScope> FRecording;
};

} // namespace dv
