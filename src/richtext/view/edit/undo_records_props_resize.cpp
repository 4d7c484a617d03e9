// Resizing an embedded control, and its undo.
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/view/edit/edit_data.h"

#include <QWidget>

namespace dv {

namespace {

TDVControlItemInfo &ControlItem(TDVEditDVData &data, int itemNo)
{
    data.CheckItemClass(itemNo, &TDVControlItemInfo::ClassInfo);
    return static_cast<TDVControlItemInfo &>(*data.GetItem(itemNo));
}

// The widget behind the item's control; nullptr for a control that is no widget.
QWidget *ControlWidget(const TDVControlItemInfo &item)
{
    return item.GetControl() != nullptr ? qobject_cast<QWidget *>(item.GetControl()->Object()) : nullptr;
}

// Forgets the control being resized also when resizing raises.
class TDVResizingControlScope
{
public:
    TDVResizingControlScope(QObject *&slot, QObject *control) : FSlot(slot) { FSlot = control; }
    ~TDVResizingControlScope() { FSlot = nullptr; }
    TDVResizingControlScope(const TDVResizingControlScope &) = delete;
    TDVResizingControlScope &operator=(const TDVResizingControlScope &) = delete;

private:
    QObject *&FSlot;
};

} // namespace

void TDVEditDVData::DoResizeControl(int itemNo, int width, int height, bool reformat)
{
    QWidget *widget = ControlWidget(ControlItem(*this, itemNo));
    if (widget == nullptr || (widget->width() == width && widget->height() == height))
        return;
    if (auto *record = NewRecord<TDVUndoResizeInfo>()) {
        record->ItemNo = itemNo;
        record->Width = widget->width();
        record->Height = widget->height();
    }
    ResizeControl(itemNo, width, height, reformat);
}

void TDVEditDVData::ResizeControl(int itemNo, int width, int height, bool reformat)
{
    QWidget *widget = ControlWidget(ControlItem(*this, itemNo));
    if (widget == nullptr || (widget->width() == width && widget->height() == height))
        return;
    const int oldWidth = widget->width();
    {
        TDVResizingControlScope resizing(ResizingControl, widget);
        widget->resize(width, height);
    }
    if (!reformat)
        return;
    // The line's minimal width before the change follows from the control's change of width.
    const int lineWidth = GetLineMinWidthOnCanvas(itemNo);
    const int oldLineWidth = lineWidth - width + oldWidth;
    const bool fullFormat = width != oldWidth && (oldLineWidth >= DocumentWidth || lineWidth > DocumentWidth);
    ReformatAroundItem(fullFormat, false, false, itemNo, true);
    widget->update();
}

void TDVUndoResizeInfo::Perform(TDVUndoEditData &editData)
{
    MeasureOldWidth(editData);
    EditDataOf(editData).DoResizeControl(ItemNo, Width, Height, false);
}

} // namespace dv
