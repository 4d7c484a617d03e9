// Services of the view on its document: the selection queries, the drop caret, the event handlers shared with
// cell editors and the picture files of HTML pages.
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/controls/drop_caret_paint.h"

namespace dv {

bool TCustomDocView::SelectionExists()
{
    return DVData().SelectionExists(true, true);
}

TGraphic *TCustomDocView::GetSelectedImage()
{
    return DVData().GetSelectedImage();
}

// The caret's place has to be invalidated while its information still exists, so this comes before
// FreeDragDropCaret.
void TCustomDocView::FreeDropCaret()
{
    // A shown caret may lie in the window of a cell editor: that window repaints its place.
    if (const TDVDragDropCaretInfo *caret = DVData().GetDragDropCaretInfo(); caret != nullptr && caret->Shown)
        InvalidateDragDropCaret(*caret);
    // The view repaints itself only when the document reports true for the release.
    if (DVData().FreeDragDropCaret())
        Invalidate();
}

// Copies the handlers as they are at this moment: an unset one clears the view's, and a later
// change in the editor is not followed until the next call. The editor's own AssignEvents runs
// this first and then adds its editing events, so a new event of the view belongs in this list.
void TCustomDocView::AssignEvents(const TCustomDocViewEdit &editor)
{
    OnSaveComponentToFile = editor.OnSaveComponentToFile;
    OnSaveItemToFile = editor.OnSaveItemToFile;
    OnListItemHTML = editor.OnListItemHTML;
    OnURLNeeded = editor.OnURLNeeded;
    OnSelect = editor.OnSelect;
    OnImportPicture = editor.OnImportPicture;
    OnDVRightClick = editor.OnDVRightClick;
    OnDVFPictureNeeded = editor.OnDVFPictureNeeded;
    OnDVFImageListNeeded = editor.OnDVFImageListNeeded;
    OnDVFControlNeeded = editor.OnDVFControlNeeded;
    OnDVDblClick = editor.OnDVDblClick;
    OnJump = editor.OnJump;
    OnDVMouseMove = editor.OnDVMouseMove;
    OnCopy = editor.OnCopy;
    OnDVMouseDown = editor.OnDVMouseDown;
    OnDVMouseUp = editor.OnDVMouseUp;
    OnControlAction = editor.OnControlAction;
    OnItemAction = editor.OnItemAction;
    OnClick = editor.OnClick;
    OnKeyDown = editor.OnKeyDown;
    OnHTMLSaveImage = editor.OnHTMLSaveImage;
    OnSaveImage2 = editor.OnSaveImage2;
    OnDblClick = editor.OnDblClick;
    OnItemHint = editor.OnItemHint;
    OnReadHyperlink = editor.OnReadHyperlink;
}

QByteArray TCustomDocView::SaveHTMLImageFile(const QByteArray &path, const TGraphic &graphic)
{
    // The context lives for one picture only, so the number has to be carried in from
    // HTMLImageCounter and back out again.
    TDVHTMLSaveContext context;
    context.Path = path;
    context.ImagePrefix = HTMLImagePrefix;
    context.ImageNumber = HTMLImageCounter;
    const QByteArray location = SaveHTMLPictureFile(DVData(), graphic, HTMLSaveJPEG ? dvhtmlSaveJPEG : dvhtmlSaveBitmap,
                                                    HTMLImageBackColor, context);
    // Storing the number back lets the next picture continue the numbering: if saving moves it
    // from 3 to 4, the next call starts at 4. Without this, each call would start from the same
    // number.
    HTMLImageCounter = context.ImageNumber;
    return location;
}

} // namespace dv
