/*
 * Undoes adding and removing checkpoints through the editor's own primitives.
 */
#include "richtext/view/edit/undo_records_checkpoints.h"

#include "richtext/model/items/checkpoint_info.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

TDVUndoAddCPInfo::TDVUndoAddCPInfo()
{
    RecordKind = dvukCheckpoint;
}

void TDVUndoAddCPInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoDeleteCheckpoint(ItemNo);
}

TDVUndoDeleteCPInfo::TDVUndoDeleteCPInfo()
{
    RecordKind = dvukCheckpoint;
}

// Defined here because the header only forward-declares TDVCPInfo, and unique_ptr needs the
// complete type to delete it.
TDVUndoDeleteCPInfo::~TDVUndoDeleteCPInfo() = default;

void TDVUndoDeleteCPInfo::Perform(TDVUndoEditData &editData)
{
    // The checkpoint is moved out, so a record can restore it only once.
    EditDataOf(editData).DoAddCheckpoint(ItemNo, std::move(Checkpoint));
}

} // namespace dv
