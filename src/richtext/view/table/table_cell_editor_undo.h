#pragma once

#include "richtext/view/edit/undo_info.h"
#include "richtext/view/edit/undo_list.h"

#include <cstdint>
#include <memory>

namespace dv {

// The history a cell's in-place editor recorded while the cell was edited, as one record of the owning
// editor. Performing it opens the editor on the cell again, gives the history back to the editor and has
// the editor undo (or redo) its last step there.
class TDVUndoCellModify : public TDVUndoInfo
{
public:
    // The table's index in the document the record is performed on; -1 without undo.
    int32_t ItemNo = -1;
    // The record belongs to a redo list.
    bool IsRedo = false;
    // The editor's history; the record is used up once it has handed it over.
    std::unique_ptr<TDVUndoList> Nested;
    int32_t Row = 0;
    int32_t Col = 0;
    // The editor's caret when the history was handed over.
    int32_t CaretItemNo = -1;
    int32_t CaretOffs = 0;

    bool NeedsFormat() const override { return false; }
    bool IsUsedUp() const override { return Nested == nullptr || Nested->IsEmpty(); }
    void Perform(TDVUndoEditData &editData) override;
};

} // namespace dv
