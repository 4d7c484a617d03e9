#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/store_sub_dv_data.h"

#include <cstdint>
#include <memory>

namespace dv {

class TDVRectItemInfo;

// One page part of a printed item that is cut over pages.
class TDVMultiDrawItemPart
{
public:
    virtual ~TDVMultiDrawItemPart() = default;
    // Height of the part in printer pixels.
    int32_t Height = 0;
    // Where the part starts inside its item; -1 when the part does not say.
    virtual int GetPartStart() const { return -1; }
};

// A page part of a picture or control: a horizontal band of its image, in screen pixels of the picture.
class TDVImagePrintPart : public TDVMultiDrawItemPart
{
public:
    int32_t ImageTop = 0;
    int32_t ImageHeight = 0;
    int GetPartStart() const override { return ImageTop; }
};

class TDVMultiDrawItemPartsList : public TDVList<TDVMultiDrawItemPart>
{
public:
    TDVMultiDrawItemPart *GetPart(int index) const { return Items(index); }
};

// A printing draw item that owns the page parts of its item.
class TDVMultiDrawItemInfo : public TDVDrawLineInfo
{
public:
    TDVMultiDrawItemPartsList PartsList;
    // The height of a whole page (device pixels) while the print job cuts the item; 0 when not known. An item
    // may begin dividing a piece that no page could hold in the room left where it begins.
    int32_t PageHeight = 0;

    // The stored places inside the item's nested documents where page part `part` begins and ends, so that
    // saving a page holds what the page shows; nullptr (the item's start or end) in the base, where a part of
    // the item saves the whole item.
    virtual std::unique_ptr<TDVStoreSubDVData> PartStartPlace(int) const { return nullptr; }
    virtual std::unique_ptr<TDVStoreSubDVData> PartEndPlace(int) const { return nullptr; }
};

// The printing draw item of a picture or control that may be cut over pages, no part being lower than
// the item's minimum height on page.
class TDVMultiImagePrintInfo : public TDVMultiDrawItemInfo
{
public:
    TDVMultiImagePrintInfo(const TDVDeviceResolution &res, TDVRectItemInfo *item) : Res(res), Item(item) {}

    TDVDeviceResolution Res;
    // Not owned.
    TDVRectItemInfo *Item;

    // The item sets the size itself when it creates the draw item.
    void SetSize(int32_t, int32_t) override {}
    // With a minimum height, one part holding the whole picture.
    bool StartParts() override;
    // The first part may end at height (device pixels) leaving parts of at least the minimum height, or
    // the picture ends above it.
    bool CanBreakAt(int32_t height) override;
    // Cuts the last part at height (device pixels) and adds the rest as a new part.
    bool BreakLastPartAt(int32_t height) override;

private:
    int ImageHeight() const;
};

} // namespace dv
