/*
 * Replays reformat requests and bracket records, and tells from an item's line width before and
 * after a change whether the whole document needs formatting.
 */
#include "richtext/view/edit/undo_records_brackets.h"

#include "richtext/view/edit/edit_data.h"

namespace dv {

TDVUndoReformateRange::TDVUndoReformateRange()
{
    RecordKind = dvukReformatRange;
}

void TDVUndoReformateRange::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).RecordReformatRange(ItemNo, LastItemNo, RootFormat);
}

bool TDVUndoModifyItemProps::NeedsFullFormatBefore(TDVUndoEditData &data)
{
    if (!AffectsSize || !AffectsWidth)
        return false;
    // Kept for NeedsFullFormatAfter, so this must be asked before the change.
    OldWidth = data.GetLineMinWidthOnCanvas(ItemNo);
    return OldWidth >= data.FormattedData().DocumentWidth;
}

bool TDVUndoModifyItemProps::NeedsFullFormatAfter(TDVUndoEditData &data)
{
    if (!AffectsSize || !AffectsWidth)
        return false;
    const int width = data.GetLineMinWidthOnCanvas(ItemNo);
    // Equality counts only before: at document width 500 a line of 500 may set that width, but
    // growing from 480 to 500 does not exceed it.
    return width != OldWidth && width > data.FormattedData().DocumentWidth;
}

TDVUndoModifyItemTerminator::TDVUndoModifyItemTerminator(bool opening) : Opening(opening)
{
    RecordKind = dvukItemProperty;
    AffectsWidth = true;
    AffectsSize = true;
}

void TDVUndoModifyItemTerminator::Perform(TDVUndoEditData &editData)
{
    // A group runs from last to first, so the closing record comes up first and has to begin the
    // opposite series.
    EditDataOf(editData).RecordModifyBracket(ItemNo, !Opening);
}

} // namespace dv
