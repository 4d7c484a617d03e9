#include "richtext/view/edit/undo_item_helpers.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/format/formatted_data.h"

#include <QByteArray>

namespace dv {

namespace {

// The control of an item is destroyed with it.
constexpr int ControlActionDestroy = 4;

} // namespace

void FreeUndoItem(std::unique_ptr<TCustomDVItemInfo> item, TCustomDVData *ownerDocument)
{
    if (!item)
        return;
    if (ownerDocument != nullptr) {
        QByteArray text;
        ownerDocument->ItemAction(dviaRemoving, item.get(), text, ownerDocument);
        ownerDocument->DoControlAction(ControlActionDestroy, -1, item.get());
    }
    // The item takes its checkpoint and tag with it.
}

bool ItemWidthChanged(int itemNo, int oldWidth, TDVUndoEditData &data)
{
    const int width = data.GetLineMinWidthOnCanvas(itemNo);
    const int documentWidth = data.FormattedData().DocumentWidth;
    return width != oldWidth && (oldWidth >= documentWidth || documentWidth < width);
}

} // namespace dv
