/*
 * Writes old property values back through the editor's undoable store, and replays nested undo
 * history. Each property record supplies an empty record of its own class for the store to fill as
 * its inverse, then adds the data the store does not know.
 */
#include "richtext/view/edit/undo_records_props.h"

#include "richtext/view/edit/edit_data.h"

namespace dv {

void TDVUndoModifyItemIntProperty::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &data = EditDataOf(editData);
    // The store takes ownership of the new record and returns a plain pointer to it; on null there
    // is no inverse to complete.
    if (TDVUndoModifyItemIntProperty *opposite = data.DoSetItemIntProperty(
            ItemNo, PerformTarget(data), CreateOpposite(), AffectsWidth, AffectsSize, OldValue, PropertyName))
        CopyExtraTo(*opposite);
}

std::unique_ptr<TDVUndoModifyItemIntProperty> TDVUndoModifyItemIntProperty::CreateOpposite() const
{
    // A derived record has to override this to create its own class, or its inverse would lose the
    // derived behaviour.
    return std::make_unique<TDVUndoModifyItemIntProperty>();
}

TDVPropertyObject TDVUndoModifyItemIntProperty::PerformTarget(TDVEditDVData &) const
{
    return Target;
}

void TDVUndoModifyItemIntProperties::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &data = EditDataOf(editData);
    if (TDVUndoModifyItemIntProperties *opposite = data.DoSetItemIntProperties(
            ItemNo, PerformTarget(data), CreateOpposite(), AffectsWidth, AffectsSize, Properties))
        CopyExtraTo(*opposite);
}

std::unique_ptr<TDVUndoModifyItemIntProperties> TDVUndoModifyItemIntProperties::CreateOpposite() const
{
    return std::make_unique<TDVUndoModifyItemIntProperties>();
}

TDVPropertyObject TDVUndoModifyItemIntProperties::PerformTarget(TDVEditDVData &) const
{
    return Target;
}

void TDVCompositeUndo::GetAffectedItems(int &first, int &last, TDVUndoEditData &) const
{
    // Both ends are set, so nothing carries over from the record asked before.
    first = ItemNo;
    last = ItemNo;
}

void TDVCompositeUndo::Perform(TDVUndoEditData &editData)
{
    // Covers a null list as well as an empty one, so Nested can be dereferenced below.
    if (!IsUsedUp())
        Nested->Undo(editData);
}

} // namespace dv
