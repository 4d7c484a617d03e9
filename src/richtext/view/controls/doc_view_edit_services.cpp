// Small services of the editor: its shared event handlers and the place of a popup menu at the caret.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TCustomDocViewEdit::AssignEvents(const TCustomDocViewEdit &source)
{
    OnSaveComponentToFile = source.OnSaveComponentToFile;
    OnSaveItemToFile = source.OnSaveItemToFile;
    OnListItemHTML = source.OnListItemHTML;
    OnURLNeeded = source.OnURLNeeded;
    OnSelect = source.OnSelect;
    OnImportPicture = source.OnImportPicture;
    OnDVRightClick = source.OnDVRightClick;
    OnDVFPictureNeeded = source.OnDVFPictureNeeded;
    OnDVFImageListNeeded = source.OnDVFImageListNeeded;
    OnDVFControlNeeded = source.OnDVFControlNeeded;
    OnDVDblClick = source.OnDVDblClick;
    OnJump = source.OnJump;
    OnDVMouseMove = source.OnDVMouseMove;
    OnCopy = source.OnCopy;
    OnDVMouseDown = source.OnDVMouseDown;
    OnDVMouseUp = source.OnDVMouseUp;
    OnControlAction = source.OnControlAction;
    OnItemAction = source.OnItemAction;
    OnClick = source.OnClick;
    OnKeyDown = source.OnKeyDown;
    OnHTMLSaveImage = source.OnHTMLSaveImage;
    OnSaveImage2 = source.OnSaveImage2;
    OnDblClick = source.OnDblClick;
    OnItemHint = source.OnItemHint;
    OnReadHyperlink = source.OnReadHyperlink;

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

} // namespace dv
