// Hyperlink areas, mouse capture and the XOR feedback drawn over the window.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include <QWidget>

namespace dv {

void TCustomDVFormattedData::BuildJumpList(int &nextId, TDVJumpList &list)
{
    JumpCount = 0;
    const TDVStyle *style = GetStyle();
    int lastJumpItem = -1;
    for (int dNo = 0; dNo < DrawItemCount(); ++dNo) {
        const TDVDrawLineInfo &d = DrawItem(dNo);
        TCustomDVItemInfo *item = GetItem(d.ItemNo);
        if (item->GetBoolPropertyEx(dvbpJump, style)) {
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
            int innerId = nextId + JumpCount;
            item->BuildJumps(d.Left, d.Top, innerId, list);
            JumpCount = innerId - nextId;
        }
    }
    nextId += JumpCount;
}

void TCustomDVFormattedData::ClearJumps()
{
    JumpList.Clear();
    ReleaseCapture();
}

void TCustomDVFormattedData::ReleaseCapture()
{
    if (CaptureData != nullptr) {
        CaptureData->State &= ~dvstDrawHover;
        CaptureData->HotJumpId = -1;
        CaptureData->PressedJumpId = -1;
        DoDVMouseMove(-1);
    }
    State &= ~dvstDrawHover;
    HotJumpId = -1;
    PressedJumpId = -1;
    CaptureData = nullptr;
}

void TCustomDVFormattedData::SetXorDrawer(TDVXorDrawProc callback, TCustomDVItemInfo *owner)
{
    HideXorFeedback();
    XorCallback = callback;
    XorOwner = owner;
}

void TCustomDVFormattedData::RemoveXorDrawer(TDVXorDrawProc callback)
{
    if (XorCallback != callback)
        return;
    if (!IsControlDestroying())
        HideXorFeedback();
    XorCallback = nullptr;
    XorOwner = nullptr;
}

void TCustomDVFormattedData::MoveXorFeedback(int x, int y)
{
    XorX = x;
    XorY = y;
    XorDraw();
}

bool TCustomDVFormattedData::HideXorFeedback()
{
    const bool wasDrawn = XorDrawn;
    if (XorDrawn)
        XorDraw();
    return wasDrawn;
}

void TCustomDVFormattedData::InvalidateClientRect(const bv::platform::TRect &rect)
{
    if (QWidget *window = ControlWindow())
        window->update(rect.ToQRect());
}

void TCustomDVFormattedData::InvalidateDocView()
{
    if (QWidget *window = ControlWindow())
        window->update();
}

} // namespace dv
