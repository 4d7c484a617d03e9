/*
 * Compares the minimal width of an item's line before and after a change, so MeasureOldWidth has
 * to run ahead of the change.
 */
#include "richtext/view/edit/undo_measured_info.h"

#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_item_helpers.h"

namespace dv {

bool TDVUndoMeasuredInfo::NeedsFullFormatAfter(TDVUndoEditData &data)
{
    return ItemWidthChanged(ItemNo, OldWidth, data);
}

void TDVUndoMeasuredInfo::MeasureOldWidth(TDVUndoEditData &data)
{
    OldWidth = data.GetLineMinWidthOnCanvas(ItemNo);
}

} // namespace dv
