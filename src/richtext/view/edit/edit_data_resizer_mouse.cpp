// The mouse driving the item resizer of the editing document.
#include "richtext/view/edit/edit_data.h"

#include "platform/canvas.h"
#include "richtext/view/edit/item_resizer.h"

namespace dv {

namespace {

constexpr TCursor crCross = -3;

} // namespace

bool TDVEditDVData::ResizerHandleAt(int x, int y, int &handle) const
{
    return Resizer && Resizer->HandleAt(x, y, GetVOffs(), GetHOffs(), handle);
}

void TDVEditDVData::XorDraw()
{
    if (!Resizer || !Resizer->Resizing) {
        TDocViewDVData::XorDraw();
        return;
    }
    // Only a paint reaches the screen: outside one, the next paint shows the frame as XorDrawn says.
    bv::platform::Canvas *canvas = GetCanvas();
    if (canvas != nullptr && canvas->Painter() != nullptr)
        Resizer->DrawFrame(*canvas, GetHOffs(), GetVOffs());
    else
        InvalidateDocView();
    Interaction().XorDrawn = !Interaction().XorDrawn;
}

void TDVEditDVData::MouseMove(int shift, int x, int y)
{
    if (Resizer && Resizer->Resizing) {
        XorDraw();
        Resizer->MoveResize(shift, x, y, GetVOffs(), GetHOffs());
        MoveXorFeedback(x, y);
        return;
    }
    int handle = 0;
    if (ResizerHandleAt(x, y, handle)) {
        SetControlCursor(TDVItemResizer::GetHandleCursor(handle));
        return;
    }
    TDocViewDVData::MouseMove(shift, x, y);
}

void TDVEditDVData::MouseDown(int button, int shift, int x, int y)
{
    if (Resizer && Resizer->BeginResize(x, y, GetVOffs(), GetHOffs())) {
        XorDraw();
        SetControlCursor(crCross);
        return;
    }
    TDocViewDVData::MouseDown(button, shift, x, y);
}

void TDVEditDVData::MouseUp(int button, int shift, int x, int y)
{
    if (!Resizer || (!Resizer->Resizing && !Resizer->ResizeCancelled)) {
        TDocViewDVData::MouseUp(button, shift, x, y);
        return;
    }
    if (Resizer->Resizing)
        HideXorFeedback();
    // A cancelled drag ends here without anything else of a release.
    if (!Resizer->EndResize())
        return;
    SetControlCursor(GetNormalCursor());
    // Resizing reformats, which makes the resizer again: its values are taken first.
    const int itemNo = Resizer->ResizedItemNo;
    const int width = Resizer->ResizerItemWidth;
    const int height = Resizer->ResizerItemHeight;
    ResizeItem(itemNo, width, height);
}

bool TDVEditDVData::CancelResize()
{
    if (!Resizer || !Resizer->Resizing)
        return false;
    HideXorFeedback();
    Resizer->CancelResize();
    SetControlCursor(GetNormalCursor());
    return true;
}

} // namespace dv
