// The events of the open cell editor, passed on to the view that shows the table.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/view_messages.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

namespace {

// The view that shows the table; nullptr when the table's document has none.
TCustomDocView *HostViewOf(const TDVTableItemInfo &table)
{
    TCustomDVData *main = table.Rows->MainDVData;
    return main != nullptr ? dynamic_cast<TCustomDocView *>(main->GetParentControl()) : nullptr;
}

// A press or release in the editor as a record posted to the view, at the view's client point.
void PostMouse(TDVTableItemInfo &table, TDVMessageKind kind, TCustomDocView *sender, int button, int shift, int x,
               int y)
{
    TCustomDocView *host = HostViewOf(table);
    if (host == nullptr)
        return;
    auto data = std::make_unique<TDVMouseUpDownMessageData>(kind);
    const QPoint point = host->viewport()->mapFromGlobal(sender->viewport()->mapToGlobal(QPoint(x, y)));
    data->X = point.x();
    data->Y = point.y();
    data->ItemNo = table.GetRootItemNo();
    data->Shift = shift;
    data->Button = button;
    PostDVMessage(host, std::move(data));
}

} // namespace

void TDVTableItemInfo::EditorDVMouseDown(TCustomDocView *sender, int button, int shift, int, int x, int y)
{
    PostMouse(*this, dvmkMouseDown, sender, button, shift, x, y);
}

void TDVTableItemInfo::EditorDVMouseUp(TCustomDocView *sender, int button, int shift, int, int x, int y)
{
    PostMouse(*this, dvmkMouseUp, sender, button, shift, x, y);
}

void TDVTableItemInfo::EditorMouseMove(TCustomDocView *sender, int shift, int x, int y)
{
    if (TCustomDocView *host = HostViewOf(*this); host != nullptr && host->OnMouseMove)
        host->OnMouseMove(host, shift, x + sender->x(), y + sender->y());
}

void TDVTableItemInfo::EditorDragOver(TCustomDocView *sender, QObject *source, int x, int y, TDragState state,
                                      bool &accept)
{
    // A view without drag handling takes no drag: the editor's own drop handling gets it.
    accept = false;
    if (TCustomDocView *host = HostViewOf(*this); host != nullptr && host->OnDragOver) {
        accept = true;
        host->OnDragOver(host, source, x + sender->x(), y + sender->y(), state, accept);
    }
}

void TDVTableItemInfo::EditorDragDrop(TCustomDocView *sender, QObject *source, int x, int y)
{
    if (TCustomDocView *host = HostViewOf(*this); host != nullptr && host->OnDragDrop)
        host->OnDragDrop(host, source, x + sender->x(), y + sender->y());
}

void TDVTableItemInfo::EditorControlAction(TCustomDocView *, int controlAction, int, QObject *&control)
{
    if (TCustomDVData *main = Rows->MainDVData)
        main->ControlAction(controlAction, GetMyItemNo(), control);
}

void TDVTableItemInfo::EditorCaretGetOut(TCustomDocViewEdit *sender, TDVGetOutDirection direction)
{
    static_cast<TDVTableInplaceEdit *>(sender)->PostMessage(TDVTableInplaceEdit::dvimMoveToCell, direction);
}

} // namespace dv
