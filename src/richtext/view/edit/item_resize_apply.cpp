// Applying the size that a drag of the item resizer ends with.
#include "richtext/view/edit/edit_data.h"

#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/item_resizer.h"
#include "richtext/view/edit/undo_list.h"

namespace dv {

namespace {

// Keeps the commands of a scope in the last undo group, also when the scope ends by an exception.
class UndoGroupModeScope
{
public:
    explicit UndoGroupModeScope(TDVEditDVData &data) : FData(data) { FData.SetUndoGroupMode(true); }
    ~UndoGroupModeScope() { FData.SetUndoGroupMode(false); }
    UndoGroupModeScope(const UndoGroupModeScope &) = delete;
    UndoGroupModeScope &operator=(const UndoGroupModeScope &) = delete;

private:
    TDVEditDVData &FData;
};

} // namespace

bool TDVEditDVData::ResizeItem(int itemNo, int width, int height)
{
    TCustomDVItemInfo &item = *GetItem(itemNo);
    const bool control = dynamic_cast<TDVControlItemInfo *>(&item) != nullptr;
    int newWidth = 0;
    int newHeight = 0;
    int value = 0;
    if (dynamic_cast<TDVRectItemInfo *>(&item) == nullptr || (!control && !item.GetIntProperty(dvepWidth, value)))
        return false;
    ResizedContentSize(item, width, height, newWidth, newHeight);
    if (CaretHost == nullptr || !CaretHost->BeforeChange())
        return false;
    {
        OpenUndoGroup(dvugItemModification, QString(), true);
        const UndoGroupModeScope groupMode(*this);
        // An embedded control takes the size itself; a picture is stretched through its properties.
        if (control) {
            DoResizeControl(itemNo, newWidth, newHeight, true);
        } else {
            const int oldLineWidth = GetLineMinWidthOnCanvas(itemNo);
            DoSetExtraIntProperty(itemNo, dvepHeight, newHeight);
            DoSetExtraIntProperty(itemNo, dvepWidth, newWidth);
            // The whole document is laid out when the line was the widest or becomes wider than the document.
            const int newLineWidth = GetLineMinWidthOnCanvas(itemNo);
            const bool fullFormat =
                newLineWidth != oldLineWidth && (oldLineWidth >= DocumentWidth || DocumentWidth < newLineWidth);
            const int dNo = GetFirstDrawItemOfItem(itemNo);
            int first = 0;
            int last = 0;
            GetReformatParaRange(dNo, dNo, first, last);
            ReformatAfterEdit(fullFormat, first, last, 0);
        }
    }
    CaretHost->Changed();
    return true;
}

} // namespace dv
