#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/kinds_test_document.h"

#include <QPointer>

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

// The host's part of a document is gone when the document's own destructor frees the items, so a control
// freed then is not reported (reaching the host there would call into a destroyed object).
TEST(TCustomDVData, ADocumentDestroyedWithAControlFreesItWithoutAskingTheHost)
{
    auto document = std::make_unique<testing::KindsDocument>();
    auto control = std::make_unique<testing::FakeControl>();
    const QPointer<QObject> widget(control->Object());
    auto item = std::make_unique<TDVControlItemInfo>(document.get());
    item->SetControl(std::move(control), &document->ParentControl);
    document->AddItem("button", std::move(item));
    document.reset();
    EXPECT_TRUE(widget.isNull()) << "the control is freed with its document";
}

} // namespace
} // namespace dv
