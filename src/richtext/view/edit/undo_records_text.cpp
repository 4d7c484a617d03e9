#include "richtext/view/edit/undo_records_text.h"

#include "richtext/view/edit/edit_data.h"

namespace dv {

void TDVUndoChangeTextInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoChangeText(ItemNo, Text);
}

void TDVUndoDeleteSubstringInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoInsertSubstring(ItemNo, Offset, Text);
}

void TDVUndoInsertSubstringInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoDeleteSubstring(ItemNo, StartOffset, CharCount);
}

void TDVUndoStyleNoInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoSetStyleNo(ItemNo, OldStyleNo);
}

void TDVUndoAssociatedTextStyleNoInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoSetAssociatedTextStyleNo(ItemNo, OldStyleNo);
}

void TDVUndoTagInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoSetTag(ItemNo, OldTag, true);
}

void TDVUndoExtraIntProperty::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoSetExtraIntProperty(ItemNo, Prop, OldValue);
}

} // namespace dv
