#pragma once

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_recorder.h"

#include <optional>

namespace dv {

class TDVUndoInfos;

// BeginModify ... EndModify around one change of the table, with its grid changes recorded for undo while
// the scope lives; closed also when the change raises. A change that raises before it changed anything records
// nothing: the empty undo group it opened is dropped.
class TDVTableModifyScope
{
public:
    explicit TDVTableModifyScope(TDVTableItemInfo &table);
    ~TDVTableModifyScope();
    TDVTableModifyScope(const TDVTableModifyScope &) = delete;
    TDVTableModifyScope &operator=(const TDVTableModifyScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    std::optional<TDVTableUndoScope> FRecording;
    // Exceptions in flight when the change began: more when the scope ends mean the change raised.
    int FExceptions;
    // The undo group the change records into, and whether the change opened it (it was empty then).
    TDVUndoInfos *FGroup = nullptr;
    bool FOwnGroup = false;

    void DropEmptyGroup();
};

} // namespace dv
