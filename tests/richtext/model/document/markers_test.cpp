#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::MakeObject;
using testing::TestDocument;
using testing::TestTableItem;

TCustomDVItemInfo *AddMarker(TestDocument &document)
{
    document.AddItem("", MakeObject(dvsListMarker, 0));
    TCustomDVItemInfo *marker = document.GetItem(document.GetItemCount() - 1);
    document.AddText("item", 0, -1);
    return marker;
}

TEST(TCustomDVData, FindsThePreviousMarkerAcrossNestedDocuments)
{
    // root: 0 text, 1-2 marker + text, 3 text, 4 table (cell 0: text, marker+text; cell 1: text; cell 2:
    // marker+text), 5 text.
    TestDocument root;
    root.AddText("intro", 0, 0);
    TCustomDVItemInfo *first = AddMarker(root);
    root.AddText("plain", 0, 0);
    auto table = std::make_unique<TestTableItem>(nullptr);
    TestDocument *cell0 = table->AddCell(root);
    TestDocument *cell1 = table->AddCell(root);
    TestDocument *cell2 = table->AddCell(root);
    cell0->AddText("c", 0, 0);
    TCustomDVItemInfo *inCell0 = AddMarker(*cell0);
    cell1->AddText("c", 0, 0);
    TCustomDVItemInfo *inCell2 = AddMarker(*cell2);
    root.AddItem("", std::move(table));
    root.AddText("after", 0, 0);

    EXPECT_EQ(root.FindPreviousMarker(0), nullptr);
    EXPECT_EQ(root.FindPreviousMarker(1), first);
    EXPECT_EQ(root.FindPreviousMarker(3), first);
    // After the table: the last marker inside it.
    EXPECT_EQ(root.FindPreviousMarker(5), inCell2);
    EXPECT_EQ(root.FindPreviousMarker(4), inCell2);
    // Inside a cell: the cell's own items, then earlier cells, then the document before the table.
    EXPECT_EQ(cell0->FindPreviousMarker(0), first);
    EXPECT_EQ(cell0->FindPreviousMarker(2), inCell0);
    EXPECT_EQ(cell1->FindPreviousMarker(0), inCell0);
    EXPECT_EQ(cell2->FindPreviousMarker(0), inCell2);
    EXPECT_EQ(cell2->FindPreviousMarker(-1), inCell0);
    EXPECT_EQ(TestDocument().FindPreviousMarker(3), nullptr);
}

} // namespace
} // namespace dv
