#include "richtext/view/edit/undo_typing.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

namespace {

// The byte index of 1-based character position in an item text, checked against the text: a record whose
// position no longer fits its item fails instead of changing something else.
qsizetype BytePosition(const QByteArray &text, int position, bool unicode, qsizetype lastByteIndex)
{
    const int width = unicode ? 2 : 1;
    if (unicode)
        CheckUnicodeByteLength(text.size());
    const qsizetype index = static_cast<qsizetype>(position - 1) * width;
    if (position < 1 || index > lastByteIndex)
        throw EDocViewError("Undo error");
    return index;
}

} // namespace

template <class Change> void TDVTypingStepInfo::ChangeItemText(TDVUndoEditData &editData, Change change)
{
    TCustomDVData &document = editData.FormattedData();
    MeasureOldWidth(editData);
    QByteArray text = document.GetItemTextRaw(ItemNo);
    change(text);
    document.SetItemTextRaw(ItemNo, text);
}

void TDVUndoTypingInfo::Perform(TDVUndoEditData &editData)
{
    QByteArray removed;
    ChangeItemText(editData, [&](QByteArray &text) {
        const int width = CharWidth();
        const qsizetype index = BytePosition(text, StartOffset + CharCount - 1, Unicode, text.size() - width);
        removed = text.mid(index, width);
        text.remove(index, width);
    });
    --CharCount;
    editData.RedoList().RedoTypingMerge(removed, ItemNo, StartOffset + CharCount + 1);
}

int TDVRedoTypingInfo::CharCount() const
{
    if (!Unicode)
        return static_cast<int>(Text.size());
    CheckUnicodeByteLength(Text.size());
    return static_cast<int>(Text.size() / 2);
}

void TDVRedoTypingInfo::Perform(TDVUndoEditData &editData)
{
    const int position = EndOffset - CharCount();
    ChangeItemText(editData, [&](QByteArray &text) {
        const int width = CharWidth();
        text.insert(BytePosition(text, position, Unicode, text.size()), Text.right(width));
        Text.chop(width);
    });
    editData.UndoList().AddTyping(ItemNo, position, Unicode);
}

} // namespace dv
