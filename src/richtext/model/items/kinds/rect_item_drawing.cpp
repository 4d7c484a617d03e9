#include "richtext/model/items/kinds/rect_item_drawing.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <algorithm>

namespace dv {

using bv::platform::TBrushStyle;
using bv::platform::TPenStyle;

void DrawItemFrameRect(bv::platform::Canvas &canvas, bv::TColor color, int left, int top, int right, int bottom)
{
    canvas.Pen().Color = color;
    canvas.Pen().Width = 1;
    canvas.Pen().Style = TPenStyle::psSolid;
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(left, top, right, bottom);
}

void DrawItemFrames(bv::platform::Canvas &canvas, int state, const TDVStyle *style, int x, int y, int width, int height,
                    int s)
{
    if (style == nullptr)
        return;
    if ((state & dvisCurrent) != 0 && style->CurrentItemColor != bv::clNone)
        DrawItemFrameRect(canvas, style->CurrentItemColor, x - 1, y - 1, x + width + 2 * s + 1, y + height + 2 * s + 1);
    if ((state & dvisSelected) != 0) {
        const bv::TColor color = (state & dvisFocused) != 0 ? style->SelColor : style->InactiveSelColor;
        if (color != bv::clNone)
            DrawItemFrameRect(canvas, color, x, y, x + width + 2 * s, y + height + 2 * s);
    }
}

int ImagePartTop(const TDVDrawLineInfo *drawItem, int part)
{
    const auto *multi = dynamic_cast<const TDVMultiImagePrintInfo *>(drawItem);
    if (multi == nullptr || part < 0 || part >= multi->PartsList.Count())
        return 0;
    return -static_cast<const TDVImagePrintPart &>(*multi->PartsList.GetPart(part)).ImageTop;
}

bool ShrunkOnPaper(const TDVNonTextItemInfo &item, const TDVDrawLineInfo &drawItem, const TDVDeviceResolution &res)
{
    return drawItem.Width < ScaleXToDevice(item.GetWidth(), res) ||
           drawItem.Height < ScaleYToDevice(item.GetHeight(), res);
}

bv::platform::TRect PrintedImageBox(const TCustomDVItemInfo &item, const TDVDrawLineInfo &drawItem, int x, int y,
                                    const TDVDeviceResolution &res)
{
    const int width = std::max(drawItem.Width - 2 * ScaleXToDevice(item.GetBorderWidth(), res), 1);
    const int height = std::max(drawItem.Height - 2 * ScaleYToDevice(item.GetBorderHeight(), res), 1);
    return {x, y, x + width, y + height};
}

std::unique_ptr<TDVDrawLineInfo> CreateImagePrintingDrawItem(TDVRectItemInfo &item, TCustomDVData *,
                                                             const TDVDeviceResolution &res)
{
    if (!item.GetBoolPropertyEx(dvbpPrintToBMP, nullptr) || item.MinHeightOnPage == 0)
        return std::make_unique<TDVDrawLineInfo>();
    auto info = std::make_unique<TDVMultiImagePrintInfo>(res, &item);
    info->Width = bv::MulDiv(item.GetWidth(), res.DevicePpiX, res.ScreenPpiX);
    info->Height = bv::MulDiv(item.GetHeight(), res.DevicePpiY, res.ScreenPpiY);
    return info;
}

} // namespace dv
