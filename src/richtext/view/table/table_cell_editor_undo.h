#pragma once

#include "richtext/view/edit/undo_records_props.h"

#include <cstdint>

namespace dv {

class TDVTableItemInfo;
class TDVUndoList;

// The history a cell's in-place editor recorded while the cell was edited, as one record of the owning
// editor. Performing it opens the editor on the cell again, gives the history back to the editor and has
// the editor undo (or redo) its last step there. ItemNo is the table's index in the document the record is
// performed on (-1 without undo); the record is used up once it has handed its history over.
class TDVUndoCellModify : public TDVCompositeUndo
{
public:
    int32_t Row = 0;
    int32_t Col = 0;
    // The editor's caret when the history was handed over.
    int32_t CaretItemNo = -1;
    int32_t CaretOffs = 0;

    // Set while the record waits for the end of the step whose way back it holds (see SettleHandedBackHistory):
    // the table whose cell editor handed the history back.
    TDVTableItemInfo *HandedBackBy = nullptr;

    void Perform(TDVUndoEditData &editData) override;
};

// After a group of recorded was filled by an undo (redo) step: the history a cell editor handed back into it
// during the step goes to the group's end, with the table's index as the step left it, so that performing the
// group steps into the cell first, while the owning document is still laid out as its items are.
void SettleHandedBackHistory(TDVUndoList &recorded);

} // namespace dv
