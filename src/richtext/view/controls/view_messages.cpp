/*
 * Carries events of nested editors through the Qt event queue to the view that holds them.
 * PostDVMessage wraps a record in a TDVMessageEvent, which owns it; when the queue delivers the
 * event, HandleEvent knows it by its type and DispatchMessageData turns the record's kind into a
 * call on the view or its data. HandleEvent also starts queued drags, which come under an event
 * type of their own, and leaves the rest to TDVScroller.
 */
#include "richtext/view/controls/view_messages.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/mouse_types.h"

#include <QCoreApplication>

namespace dv {

namespace {

// The record as the class its kind promises; nullptr for a record of another class.
template <class T> const T *As(const TDVMessageData &data)
{
    // The pointer form of dynamic_cast does not throw on a mismatch, so DispatchMessageData passes
    // over such a record without a call.
    return dynamic_cast<const T *>(&data);
}

} // namespace

TDVMessageEvent::TDVMessageEvent(std::unique_ptr<TDVMessageData> data) : QEvent(EventType), FData(std::move(data)) {}

TDVMessageEvent::~TDVMessageEvent() = default;

void PostDVMessage(QObject *receiver, std::unique_ptr<TDVMessageData> data)
{
    // TDVMessageEvent::Data() dereferences the record unchecked, so an event without one must not
    // be queued.
    if (receiver != nullptr && data != nullptr)
        QCoreApplication::postEvent(receiver, new TDVMessageEvent(std::move(data)));
}

void TCustomDocView::DispatchMessageData(const TDVMessageData &data)
{
    switch (data.Kind) {
    case dvmkDblClick:
        if (const auto *dbl = As<TDVDblClickMessageData>(data))
            FDVData->DoDVDblClick(dbl->ClickedWord, dbl->StyleNo);
        break;
    case dvmkJump:
        if (const auto *jump = As<TDVJumpMessageData>(data))
            FDVData->DoJump(jump->Id);
        break;
    case dvmkMouseUp:
    case dvmkMouseDown:
        if (const auto *m = As<TDVMouseUpDownMessageData>(data)) {
            if (data.Kind == dvmkMouseUp)
                FDVData->DoDVMouseUp(m->Button, m->Shift, m->ItemNo, m->X, m->Y);
            else
                FDVData->DoDVMouseDown(m->Button, m->Shift, m->ItemNo, m->X, m->Y);
        }
        break;
    case dvmkClick:
        Click();
        break;
    case dvmkControlDblClick: {
        // Records of this kind carry no position, so the cursor is read at delivery, not at the
        // click, and converted to viewport coordinates.
        const QPoint point = viewport()->mapFromGlobal(CurrentInputState().Cursor);
        DblClick(point.x(), point.y());
        break;
    }
    case dvmkMouseMove:
        if (const auto *move = As<TDVMouseMoveMessageData>(data))
            MouseMove(move->Shift, move->X, move->Y);
        break;
    case dvmkDragDrop:
    case dvmkEndDrag:
        if (const auto *dnd = As<TDVDNDMessageData>(data)) {
            if (data.Kind == dvmkDragDrop)
                DragDrop(dnd->Obj, dnd->X, dnd->Y);
            else
                DoEndDrag(dnd->Obj, dnd->X, dnd->Y);
        }
        break;
    }
}

bool TCustomDocView::HandleEvent(QEvent *event)
{
    if (event->type() == DragStartEventType) {
        // Posted by a press inside the selection: the drag runs once that press has been handled.
        DVData().StartDrag();
        return true;
    }
    if (event->type() != TDVMessageEvent::EventType)
        return TDVScroller::HandleEvent(event);
    // The cast rests on the type check above. The reference stays valid for the call because the
    // event, which owns the record, is deleted only after it is handled.
    DispatchMessageData(static_cast<TDVMessageEvent *>(event)->Data());
    return true;
}

void TCustomDocView::HandlerFailed()
{
    DVData().Beep();
}

} // namespace dv
