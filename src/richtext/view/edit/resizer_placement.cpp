// Where the editing document shows its item resizer.
#include "richtext/view/edit/edit_data.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/item_resizer.h"

namespace dv {

void TDVEditDVData::UpdateResizer()
{
    Resizer.reset();
    if (CaretHost == nullptr || !CaretHost->ItemResizingAllowed())
        return;
    int startItemNo = -1;
    int endItemNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    GetSelectionBoundsItems(startItemNo, endItemNo, startOffs, endOffs, true);
    // A click on a picture or a control selects it whole: from before it to after it.
    if (startItemNo < 0 || startItemNo != endItemNo || startOffs != 0 || endOffs != 1)
        return;
    TCustomDVItemInfo *item = GetItem(startItemNo);
    if (item->StyleNo >= 0 || !item->GetBoolProperty(dvbpResizable) || IsItemParaReadOnly(startItemNo))
        return;
    const int dNo = GetFirstDrawItemOfItem(startItemNo);
    Resizer = std::make_shared<TDVItemResizer>(DrawItem(dNo), dNo, *item);
}

void TDVEditDVData::CheckResizer()
{
    if (Resizer && (Resizer->ResizerDrawIndex >= DrawItemCount() ||
                    &DrawItem(Resizer->ResizerDrawIndex) != Resizer->ResizerDrawItem))
        UpdateResizer();
}

void TDVEditDVData::PaintOverlay(bv::platform::Canvas &canvas, int offX, int offY, int firstDNo, int lastDNo)
{
    TDocViewDVData::PaintOverlay(canvas, offX, offY, firstDNo, lastDNo);
    if (Resizer)
        Resizer->PaintHandles(canvas, offX, offY);
}

} // namespace dv
