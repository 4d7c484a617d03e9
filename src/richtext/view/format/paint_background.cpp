/*
 * Paints what lies behind the document and tells an item which colour or picture is behind it.
 * PaintBackground works in viewport coordinates on a canvas whose origin is the corner of rect.
 * GetItemBackground reuses it to render the piece behind one item into a bitmap, converting from
 * document coordinates first.
 */
#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/format/formatted_data.h"

#include <QPainter>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

void TCustomDVFormattedData::PaintBackground(Canvas &canvas, const TRect &rect)
{
    const bv::TColor color = GetColor();
    const TDVBackground *background = GetBackground();
    if (background == nullptr) {
        // Without a colour the canvas keeps whatever it already shows.
        if (color == bv::clNone)
            return;
        canvas.Brush().Color = color;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.FillRect({0, 0, rect.Width(), rect.Height()});
        return;
    }
    // The scroll position plus the origin of a nested document, so that tiles line up with the outer ones.
    int originX = 0;
    int originY = 0;
    GetOrigin(originX, originY);
    background->Draw(canvas, rect, GetHOffs() + originX, GetVOffs() + originY, 0, 0, GetWidth(), GetHeight(), color,
                     false);
}

// The paragraph's own colour wins, and then no bitmap is made. Otherwise color is the document's
// colour, and useBitmap becomes true when a visible background image also has to be shown behind a
// laid-out item.
void TCustomDVFormattedData::GetItemBackground(int itemNo, TRect &rect, bool itemArea, bv::TColor &color,
                                               std::unique_ptr<TBitmap> &bitmap, bool &useBitmap)
{
    useBitmap = false;
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    const TDVStyle *style = GetStyle();
    color = style != nullptr ? style->ParaStyles().GetItem(item.ParaNo)->Background.Color : bv::clNone;
    if (color != bv::clNone)
        return;
    color = GetColor();
    const TDVBackground *background = GetBackground();
    if (background == nullptr || !background->HasVisibleImage() || item.DrawItemNo < 0 ||
        item.DrawItemNo >= DrawItemCount())
        return;
    useBitmap = true;
    // With itemArea set, rect is an output in document coordinates; otherwise the caller's rect is
    // used as given.
    if (itemArea)
        rect = GetItemImageArea(itemNo);
    if (bitmap == nullptr)
        bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(rect.Width(), rect.Height());
    // A QPainter cannot draw on null pixels. The bitmap then stays unpainted although useBitmap is
    // already true.
    if (bitmap->Pixels().isNull())
        return;
    QPainter painter(&bitmap->Pixels());
    Canvas canvas(&painter);
    if (color != bv::clNone) {
        canvas.Brush().Color = color;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.FillRect({0, 0, rect.Width(), rect.Height()});
    }
    const int hOffs = GetHOffs();
    const int vOffs = GetVOffs();
    // PaintBackground adds the scroll position again, so it is taken off here: a left edge of 500
    // at a scroll of 300 is passed as 200, and the image is still aligned as at 500.
    PaintBackground(canvas, {rect.Left - hOffs, rect.Top - vOffs, rect.Right - hOffs, rect.Bottom - vOffs});
}

// The image lies inside the item's border: a draw item at 10 with a border of 2 and an image 50
// wide spans 12 to 62. An item without a valid draw item gives an empty rectangle.
TRect TCustomDVFormattedData::GetItemImageArea(int itemNo) const
{
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    if (item.DrawItemNo < 0 || item.DrawItemNo >= DrawItemCount())
        return {};
    const TDVDrawLineInfo &drawItem = DrawItem(item.DrawItemNo);
    const TDVStyle *style = GetStyle();
    const int left = drawItem.Left + item.GetBorderWidth();
    const int top = drawItem.Top + item.GetBorderHeight();
    return {left, top, left + item.GetImageWidth(style), top + item.GetImageHeight(style)};
}

bool TCustomDVFormattedData::IsControlFocused()
{
    const auto *control = dynamic_cast<const TDVScroller *>(GetParentControl());
    // A missing parent, or one that is not a TDVScroller, counts as unfocused.
    return control != nullptr && control->IsFocusedEx();
}

} // namespace dv
