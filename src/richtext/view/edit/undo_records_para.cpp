/*
 * Gives items back their old paragraph styles, paragraph starts, line breaks and page breaks. Each
 * Perform passes the kept value to an editor primitive; the style and paragraph-start records also
 * keep its full-format answer for the query that follows.
 */
#include "richtext/view/edit/undo_records_para.h"

#include "richtext/view/edit/edit_data.h"

namespace dv {

TDVUndoParaInfo::TDVUndoParaInfo()
{
    RecordKind = dvukParaStyles;
}

void TDVUndoParaInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoSetParaRange(ItemNo, ItemNo + Count - 1, FullFormat, ParaNo);
}

void TDVUndoParaInfo::GetAffectedItems(int &first, int &last, TDVUndoEditData &) const
{
    first = ItemNo;
    // One past the last restyled item: ItemNo 5 with Count 3 restyles 5 to 7 and answers 8. The
    // group's Perform cuts the range to the document's last item.
    last = ItemNo + Count;
}

TDVUndoParaListInfo::TDVUndoParaListInfo()
{
    RecordKind = dvukParaStyles;
}

void TDVUndoParaListInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoSetParaList(StartItemNo, List, FullFormat);
}

void TDVUndoParaListInfo::GetAffectedItems(int &first, int &last, TDVUndoEditData &) const
{
    first = StartItemNo;
    // Also one past the last listed item.
    last = StartItemNo + List.Count();
}

TDVUndoNewLineInfo::TDVUndoNewLineInfo()
{
    RecordKind = dvukNewLine;
}

void TDVUndoNewLineInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoSetParaStart(ItemNo, OldContinuesPara, FullFormat, OldParaNo);
}

TDVUndoBRInfo::TDVUndoBRInfo()
{
    RecordKind = dvukLineBreak;
}

void TDVUndoBRInfo::Perform(TDVUndoEditData &editData)
{
    // This record has no field for the primitive's last answer, so it is dropped.
    bool ignored = false;
    EditDataOf(editData).DoSetLineBreak(ItemNo, OldLineBreak, ignored);
}

TDVUndoPageBreakInfo::TDVUndoPageBreakInfo()
{
    RecordKind = dvukPageBreak;
}

void TDVUndoPageBreakInfo::Perform(TDVUndoEditData &editData)
{
    EditDataOf(editData).DoSetPageBreak(ItemNo, OldPageBreak);
}

} // namespace dv
