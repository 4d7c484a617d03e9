// Hyperlink areas, mouse capture and the XOR feedback drawn over the window.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include <QWidget>

#include <utility>

namespace dv {

// Ids are handed out upwards from nextId, which returns as the first free one, so several
// documents can fill one list without sharing ids.
void TCustomDVFormattedData::BuildJumpList(int &nextId, TDVJumpList &list)
{
    JumpCount = 0;
    const TDVStyle *style = GetStyle();
    int lastJumpItem = -1;
    for (int dNo = 0; dNo < DrawItemCount(); ++dNo) {
        const TDVDrawLineInfo &d = DrawItem(dNo);
        TCustomDVItemInfo *item = GetItem(d.ItemNo);
        if (item->GetBoolPropertyEx(dvbpJump, style)) {
            // Draw items of one item follow each other, so comparing with the last link is enough
            // to share an id. With nextId 5, a link wrapped over three lines adds three areas with
            // id 5, and the next link gets 6.
            if (d.ItemNo != lastJumpItem) {
                item->JumpId = nextId + JumpCount;
                ++JumpCount;
                lastJumpItem = d.ItemNo;
            }
            auto jump = std::make_unique<TDVJumpInfo>();
            jump->Document = this;
            jump->Left = d.Left;
            jump->Top = d.Top;
            jump->Width = d.Width;
            jump->Height = d.Height;
            jump->Id = item->JumpId;
            jump->DrawItemNo = dNo;
            const int styleNo = GetItemStyle(d.ItemNo);
            if (styleNo >= 0)
                jump->Cursor = style->TextStyles().GetItem(styleNo)->JumpCursor;
            else if (style != nullptr)
                jump->Cursor = item->GetJumpCursor(*style);
            list.Add(std::move(jump));
        } else if (IsDrawItemItemStart(dNo)) {
            // Areas inside an item are collected once, at its first draw item. The item moves
            // innerId past the ids it used, and the difference goes back into JumpCount so that
            // later links do not reuse them.
            int innerId = nextId + JumpCount;
            item->BuildJumps(d.Left, d.Top, innerId, list);
            JumpCount = innerId - nextId;
        }
    }
    nextId += JumpCount;
}

void TCustomDVFormattedData::ClearJumps()
{
    // The state is tested directly, so that clearing does not create one just to empty its list.
    if (FInteraction != nullptr)
        FInteraction->JumpList.Clear();
    ReleaseCapture();
}

void TCustomDVFormattedData::ReleaseCapture()
{
    // Without a state made nothing was lit or pressed.
    if (FInteraction == nullptr) {
        State &= ~dvstDrawHover;
        return;
    }
    TDVInteractionState &own = *FInteraction;
    // The mouse may be captured by another document, whose hover flag and ids have to be reset as
    // well as this one's.
    if (TCustomDVFormattedData *captured = own.CaptureData) {
        captured->State &= ~dvstDrawHover;
        captured->Interaction().HotJumpId = -1;
        captured->Interaction().PressedJumpId = -1;
        DoDVMouseMove(-1);
    }
    State &= ~dvstDrawHover;
    own.HotJumpId = -1;
    own.PressedJumpId = -1;
    // Cleared last, so the capturing document is still known while the mouse move to -1 is
    // reported.
    own.CaptureData = nullptr;
}

void TCustomDVFormattedData::SetXorDrawer(TDVXorDrawProc callback, TCustomDVItemInfo *owner)
{
    // XOR drawing is erased by drawing it again, so the old callback has to do this before it is
    // replaced.
    HideXorFeedback();
    Interaction().XorCallback = callback;
    Interaction().XorOwner = owner;
}

void TCustomDVFormattedData::RemoveXorDrawer(TDVXorDrawProc callback)
{
    // A callback that has already been replaced must not remove its successor.
    if (std::as_const(*this).Interaction().XorCallback != callback)
        return;
    // During destruction the feedback is dropped without drawing.
    if (!IsControlDestroying())
        HideXorFeedback();
    Interaction().XorCallback = nullptr;
    Interaction().XorOwner = nullptr;
}

// Only the new place is drawn. Feedback still visible has to be taken off with HideXorFeedback
// first, because the old coordinates are overwritten here.
void TCustomDVFormattedData::MoveXorFeedback(int x, int y)
{
    Interaction().XorX = x;
    Interaction().XorY = y;
    XorDraw();
}

// The result tells the caller whether there was feedback to put back afterwards.
bool TCustomDVFormattedData::HideXorFeedback()
{
    const bool wasDrawn = std::as_const(*this).Interaction().XorDrawn;
    if (wasDrawn)
        XorDraw();
    return wasDrawn;
}

void TCustomDVFormattedData::InvalidateClientRect(const bv::platform::TRect &rect)
{
    // The update is queued by Qt and painted later; without a window there is nothing to do.
    if (QWidget *window = ControlWindow())
        window->update(rect.ToQRect());
}

void TCustomDVFormattedData::InvalidateDocView()
{
    if (QWidget *window = ControlWindow())
        window->update();
}

} // namespace dv
