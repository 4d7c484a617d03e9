// Small services of the editor: its shared event handlers, the place of a popup menu at the caret and the
// hyperlink ids of written RTF.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_types.h"

namespace dv {

void TCustomDocViewEdit::AssignEvents(const TCustomDocViewEdit &source)
{
    TCustomDocView::AssignEvents(source);
    // The view has no key-press and key-release events of its own: the editor's stand for them.
    OnKeyPress = source.OnKeyPress;
    OnKeyUp = source.OnKeyUp;
    OnStyleConversion = source.OnStyleConversion;
    OnParaStyleConversion = source.OnParaStyleConversion;
    OnPaste = source.OnPaste;
    OnCurParaStyleChanged = source.OnCurParaStyleChanged;
    OnCurTextStyleChanged = source.OnCurTextStyleChanged;
    OnCaretMove = source.OnCaretMove;
    OnDropFiles = source.OnDropFiles;
    OnOleDragEnter = source.OnOleDragEnter;
    OnOleDragOver = source.OnOleDragOver;
    OnOleDrop = source.OnOleDrop;
    OnOleDragLeave = source.OnOleDragLeave;
}

void TCustomDocViewEdit::AdjustPopupMenuPos(QPoint &point)
{
    TDVEditDVData &data = EditData();
    int itemNo = -1;
    int offs = -1;
    data.GetCaretItemPosition(itemNo, offs);
    if (itemNo < 0 || itemNo >= data.GetItemCount())
        return;
    // At the end of a picture the word may start in the text right after it on the same line.
    if (data.GetItem(itemNo)->StyleNo < 0 && itemNo + 1 < data.GetItemCount()) {
        const TCustomDVItemInfo *next = data.GetItem(itemNo + 1);
        if (next->GetContinuesPara() && next->StyleNo >= 0) {
            ++itemNo;
            offs = data.GetItemStartOffset(itemNo);
        }
    }
    const TCustomDVItemInfo *item = data.GetItem(itemNo);
    int start = 0;
    int length = 0;
    if (item->StyleNo < 0 || !item->FindWordPainterAt(offs, start, length))
        return;
    int dNo = -1;
    int dOffs = 0;
    data.Item2DrawItem(itemNo, start, dNo, dOffs);
    if (dNo < 0)
        return;
    const TDVDrawLineInfo &drawItem = data.DrawItem(dNo);
    point.setY(drawItem.Top + drawItem.Height - data.GetVOffs());
}

bool TCustomDocViewEdit::WriteWithJumpIds(const std::function<bool()> &write)
{
    TDVEditDVData &data = EditData();
    const auto isEditor = [&data] { return (data.GetDocumentFlags() & dvflEditor) != 0; };
    if (isEditor())
        data.EnterJumpMode(false);
    const bool result = write();
    if (isEditor())
        data.LeaveJumpMode();
    return result;
}

bool TCustomDocViewEdit::SaveRTFToStream(QIODevice &stream, bool selectionOnly)
{
    return WriteWithJumpIds([&] { return TCustomDocView::SaveRTFToStream(stream, selectionOnly); });
}

bool TCustomDocViewEdit::CopyDef()
{
    return WriteWithJumpIds([this] { return TCustomDocView::CopyDef(); });
}

} // namespace dv
