#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/kinds_test_document.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dv {
namespace {

TEST(TCustomDVData, TellsTheHostWhenAnEmbeddedControlGoesAway)
{
    testing::KindsDocument document;
    document.AddText("text", 0, 0);
    auto item = std::make_unique<TDVControlItemInfo>(&document);
    item->SetControl(std::make_unique<testing::FakeControl>(), &document.ParentControl);
    document.AddItem("button", std::move(item));
    document.AddText("more", 0, -1);
    document.ControlActions.clear();

    document.DeleteItems(0, 2);
    const std::vector<std::pair<int, int>> removing = {{1, 1}};
    EXPECT_EQ(document.ControlActions, removing);
    document.Clear();
    EXPECT_EQ(document.ControlActions, removing);
}

} // namespace
} // namespace dv
