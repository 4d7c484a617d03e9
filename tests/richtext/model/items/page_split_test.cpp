/*
 * Checks where a picture may be divided for printing and how the pieces are measured. Picture
 * supplies a fixed height and a bitmap-printing switch, so a test decides whether breaking is
 * possible. Parts flattens the part list into tuples of image top, image height and device height,
 * which one comparison can cover. The cutting test builds on its own state: StartParts makes one
 * whole part, and a successful BreakLastPartAt splits the last one.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/page_split.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

class Picture : public testing::TestObjectItem
{
public:
    using TestObjectItem::TestObjectItem;
    int Height = 100;
    bool PrintsThroughBitmap = true;
    int GetImageHeight(const TDVStyle *) const override { return Height; }
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override
    {
        return code == dvbpPrintToBMP ? PrintsThroughBitmap : TestObjectItem::GetBoolPropertyEx(code, style);
    }
};

std::vector<std::tuple<int, int, int>> Parts(const TDVMultiImagePrintInfo &info)
{
    std::vector<std::tuple<int, int, int>> parts;
    for (int i = 0; i < info.PartsList.Count(); ++i) {
        // The list hands out the base part type, so the image fields need a cast; it is unchecked
        // and relies on the list holding image parts.
        const auto &part = static_cast<const TDVImagePrintPart &>(*info.PartsList.GetPart(i));
        parts.emplace_back(part.ImageTop, part.ImageHeight, part.Height);
        EXPECT_EQ(part.GetPartStart(), part.ImageTop);
    }
    return parts;
}

TEST(TDVMultiImagePrintInfo, MayBreakWhereBothPartsKeepTheMinimumHeight)
{
    Picture picture(nullptr);
    picture.MinHeightOnPage = 20;
    TDVMultiImagePrintInfo info(TDVDeviceResolution{}, &picture);
    // With height 100 and minimum 20, a break fits from 20 to 80; 101 lies past the picture and is
    // accepted as well.
    for (int y : {20, 50, 80, 101})
        EXPECT_TRUE(info.CanBreakAt(y)) << y;
    for (int y : {0, 19, 81, 100})
        EXPECT_FALSE(info.CanBreakAt(y)) << y;
    picture.PrintsThroughBitmap = false;
    EXPECT_FALSE(info.CanBreakAt(50));
    picture.PrintsThroughBitmap = true;
    // A minimum of 0 turns breaking off, so even StartParts refuses.
    picture.MinHeightOnPage = 0;
    EXPECT_FALSE(info.CanBreakAt(50));
    EXPECT_FALSE(info.StartParts());
    EXPECT_FALSE(info.BreakLastPartAt(50));
}

TEST(TDVMultiImagePrintInfo, CutsThePictureIntoPagePartsScaledToTheDevice)
{
    Picture picture(nullptr);
    picture.MinHeightOnPage = 20;
    TDVDeviceResolution printer;
    printer.DevicePpiY = 192;
    TDVMultiImagePrintInfo info(printer, &picture);
    // Before StartParts there is no last part to split, so the call throws.
    EXPECT_THROW(info.BreakLastPartAt(60), EDocViewError);
    ASSERT_TRUE(info.StartParts());
    EXPECT_EQ(Parts(info), (std::vector<std::tuple<int, int, int>>{{0, 100, 200}}));
    // 60 device pixels are 30 screen pixels of the picture.
    EXPECT_TRUE(info.CanBreakAt(60));
    ASSERT_TRUE(info.BreakLastPartAt(60));
    EXPECT_EQ(Parts(info), (std::vector<std::tuple<int, int, int>>{{0, 30, 60}, {30, 70, 140}}));
    // The rest would keep only 10 pixels; then a part no higher than the minimum stays whole.
    EXPECT_FALSE(info.BreakLastPartAt(120));
    // 100 device pixels are 50 picture pixels: the 70 left become 50 and 20, exactly the minimum.
    ASSERT_TRUE(info.BreakLastPartAt(100));
    EXPECT_EQ(Parts(info), (std::vector<std::tuple<int, int, int>>{{0, 30, 60}, {30, 50, 100}, {80, 20, 40}}));
    EXPECT_FALSE(info.BreakLastPartAt(20));
}

TEST(TDVMultiDrawItemPart, StartsNowhereInTheBase)
{
    EXPECT_EQ(TDVMultiDrawItemPart().GetPartStart(), -1);
}

} // namespace
} // namespace dv
