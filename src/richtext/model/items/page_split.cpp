/*
 * Cuts a picture into horizontal bands for printed pages. StartParts makes one band of the whole
 * image; each BreakLastPartAt then shortens the last band and appends the remainder. Break heights
 * arrive in device pixels, while the limits and bands are kept in screen pixels.
 */
#include "richtext/model/items/page_split.h"

#include "richtext/model/items/rect_item_info.h"

#include <memory>

namespace dv {

namespace {

void AddPart(TDVMultiDrawItemPartsList &parts, int32_t imageTop, int32_t imageHeight, const TDVDeviceResolution &res)
{
    auto part = std::make_unique<TDVImagePrintPart>();
    part->ImageTop = imageTop;
    part->ImageHeight = imageHeight;
    part->Height = ScaleYToDevice(imageHeight, res);
    parts.Add(std::move(part));
}

} // namespace

int TDVMultiImagePrintInfo::ImageHeight() const
{
    return Item->GetImageHeight(nullptr);
}

bool TDVMultiImagePrintInfo::StartParts()
{
    // Paginating again starts the parts afresh.
    PartsList.Clear();
    if (Item->MinHeightOnPage == 0)
        return false;
    AddPart(PartsList, 0, ImageHeight(), Res);
    return true;
}

bool TDVMultiImagePrintInfo::CanBreakAt(int32_t height)
{
    const int32_t min = Item->MinHeightOnPage;
    const int32_t y = ScaleYToScreen(height, Res);
    if (y <= 0 || !Item->GetBoolPropertyEx(dvbpPrintToBMP, nullptr) || min <= 0 || y < min)
        return false;
    const int imageHeight = ImageHeight();
    // With a minimum of 50 and an image of 120, y 60 passes, y 100 fails because only 20 would
    // remain, and y 130 passes.
    return imageHeight - y >= min || imageHeight < y;
}

bool TDVMultiImagePrintInfo::BreakLastPartAt(int32_t height)
{
    const int32_t min = Item->MinHeightOnPage;
    if (min <= 0)
        return false;
    if (PartsList.IsEmpty())
        throw EDocViewError("Internal printing error");
    auto &last = static_cast<TDVImagePrintPart &>(*PartsList.Last());
    if (min >= last.ImageHeight)
        return false;
    const int32_t y = ScaleYToScreen(height, Res);
    const int32_t rest = last.ImageHeight - y;
    if (rest < min || y < min)
        return false;
    last.ImageHeight = y;
    last.Height = ScaleYToDevice(y, Res);
    // y counts from the top of the last band, so adding its ImageTop keeps the bands adjoining: 0
    // to 300 cut at 200 gives tops 0 and 200.
    AddPart(PartsList, last.ImageTop + y, rest, Res);
    return true;
}

} // namespace dv
