#pragma once

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_recorder.h"

#include <optional>

namespace dv {

// BeginModify ... EndModify around one change of the table, with its grid changes recorded for undo while
// the scope lives; closed also when the change raises.
class TDVTableModifyScope
{
public:
    explicit TDVTableModifyScope(TDVTableItemInfo &table) : FTable(table)
    {
        FTable.BeginModify();
        FRecording.emplace(table);
    }
    ~TDVTableModifyScope()
    {
        FRecording.reset();
        FTable.EndModify();
    }
    TDVTableModifyScope(const TDVTableModifyScope &) = delete;
    TDVTableModifyScope &operator=(const TDVTableModifyScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    std::optional<TDVTableUndoScope> FRecording;
};

} // namespace dv
