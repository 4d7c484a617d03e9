// Where the editing document shows its item resizer.
#include "richtext/view/edit/edit_data.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/drop_caret_paint.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/item_resizer.h"
#include "richtext/view/edit/style_apply_state.h"

namespace dv {

void TDVEditDVData::UpdateResizer()
{
    // A restyling in progress places the resizer once it is done.
    if ((State & dvstStyleReformatting) != 0)
        return;
    Resizer.reset();
    if (CaretHost == nullptr || !CaretHost->ItemResizingAllowed())
        return;
    // A picture or a control that the selection covers exactly, however its ends were reached.
    const int dNo = GetResizableDrawItem();
    if (dNo < 0 || IsItemParaReadOnly(DrawItem(dNo).ItemNo))
        return;
    Resizer = std::make_shared<TDVItemResizer>(DrawItem(dNo), dNo, *GetItem(DrawItem(dNo).ItemNo));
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
    // A relayout repaints before the caret is placed again; the resizer's draw item may be gone by then.
    CheckResizer();
    if (Resizer)
        Resizer->PaintHandles(canvas, offX, offY);
    DrawDragDropCaret(*this, canvas, offX, offY);
}

} // namespace dv
