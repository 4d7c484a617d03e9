/*
 * Checks which way a restyling request goes from an item: a tab hands its own text style to the
 * document, while another non-text item passes the request on to its nested text. Both ends are
 * replaced by recorders that store the arguments they get, and the tests compare those lists.
 */
#include "kinds_test_document.h"
#include "richtext/model/items/kinds/tab_item_info.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace dv {
namespace {

using testing::KindsDocument;

// Records the restyling questions the items put to their document.
class ConversionDocument : public KindsDocument
{
public:
    // In the order style, paragraph, item, user data.
    std::vector<std::tuple<int, int, int, int>> Asked;
    void ConvertAssociatedTextStyle(int styleNo, int paraNo, int itemNo, int userData) override
    {
        Asked.emplace_back(styleNo, paraNo, itemNo, userData);
    }
};

// An item with nested documents, recording what it is asked to convert in them.
class NestingItem : public TDVNonTextItemInfo
{
public:
    using TDVNonTextItemInfo::TDVNonTextItemInfo;
    std::vector<std::tuple<int, bool, TDVConversionMode>> Converted;
    bool ApplyStyleConversionToNested(TCustomDVData *, int userData, bool selectedOnly, TDVConversionMode mode) override
    {
        Converted.emplace_back(userData, selectedOnly, mode);
        // Reports no change, so the caller has nothing further to act on from this recorder.
        return false;
    }
};

TEST(StyleConversionHooks, TabConvertsItsFontThroughTheDocument)
{
    ConversionDocument document;
    TDVTabItemInfo tab(nullptr);
    tab.TextStyleNo = 2;
    tab.ParaNo = 1;
    // The tab adds its own style 2 and paragraph 1 to the item number 5 and user data 9 it is
    // given.
    tab.ApplyStyleConversion(&document, 5, 9);
    EXPECT_EQ(document.Asked, (std::vector<std::tuple<int, int, int, int>>{{2, 1, 5, 9}}));
}

TEST(StyleConversionHooks, OtherItemsConvertAllTheirNestedTextByTheHostsHandler)
{
    ConversionDocument document;
    NestingItem item(nullptr);
    item.ApplyStyleConversion(&document, 0, 4);
    EXPECT_EQ(item.Converted, (std::vector<std::tuple<int, bool, TDVConversionMode>>{{4, false, cmTextConversion}}));
    // The item has no text style of its own to convert, so the document must not be asked.
    EXPECT_TRUE(document.Asked.empty());
}

} // namespace
} // namespace dv
