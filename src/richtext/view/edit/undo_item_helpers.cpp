/*
 * Tells the host about items that undo records give up, and decides whether a changed line width
 * calls for formatting the whole document.
 */
#include "richtext/view/edit/undo_item_helpers.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/format/formatted_data.h"

#include <QByteArray>

namespace dv {

void FreeUndoItem(std::unique_ptr<TCustomDVItemInfo> item, TCustomDVData *ownerDocument)
{
    if (!item)
        return;
    // Both events go out while the item is still alive; it is freed only when the function
    // returns.
    if (ownerDocument != nullptr) {
        QByteArray text;
        ownerDocument->ItemAction(dviaRemoving, item.get(), text, ownerDocument);
        ownerDocument->DoControlAction(dvcaDestroy, -1, item.get());
    }
    // The item takes its checkpoint and tag with it.
}

bool ChangesDocumentWidth(int before, int after, int documentWidth)
{
    // With a document width of 500, going from 500 to 400 or from 300 to 600 counts, but from 300
    // to 400 does not.
    return before != after && (before >= documentWidth || after > documentWidth);
}

bool ItemWidthChanged(int itemNo, int oldWidth, TDVUndoEditData &data)
{
    return ChangesDocumentWidth(oldWidth, data.GetLineMinWidthOnCanvas(itemNo), data.FormattedData().DocumentWidth);
}

} // namespace dv
