/*
 * Turns layout positions into window positions by subtracting the scroll offsets, so the draw
 * items must already have their final Left and Top.
 */
#include "richtext/view/format/reformat_controls.h"

#include "richtext/model/items/rect_item_info.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

void PlaceEmbeddedControls(TCustomDVFormattedData &document)
{
    if ((document.GetDocumentFlags() & dvflNoControlPlacement) != 0 || (document.State & dvstNoControlPlacement) != 0)
        return;
    for (int d = 0; d < document.DrawItemCount(); ++d) {
        const TDVDrawLineInfo &drawItem = document.DrawItem(d);
        // A negative style number marks a non-text item, which is what makes the downcast valid.
        if (document.GetItemStyle(drawItem.ItemNo) < 0)
            static_cast<TDVNonTextItemInfo *>(document.GetItem(drawItem.ItemNo))
                ->MoveTo(drawItem.Left - document.GetHOffs(), drawItem.Top - document.GetVOffs());
    }
}

} // namespace dv
