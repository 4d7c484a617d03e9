/*
 * Checks the operations that cross from a document into the documents nested in its table cells:
 * comparing positions, finding the outer item that holds an inner one, and walking through the
 * items. The tests start from the same small tree, built afresh by DocumentTree for each test.
 * Item numbers start again at 0 in each cell, so a position is a document together with a number.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestDocument;
using testing::TestTableItem;

// root: items 0..2 text, 3 a table of two cells (each with two items), 4..7 text.
struct DocumentTree
{
    // Owns the whole tree; the pointers below refer into it and are valid as long as it lives.
    TestDocument Root;
    TestTableItem *Table = nullptr;
    TestDocument *Cell0 = nullptr;
    TestDocument *Cell1 = nullptr;

    DocumentTree()
    {
        for (int i = 0; i < 3; ++i)
            Root.AddText("r" + QByteArray::number(i), 0, 0);
        auto table = std::make_unique<TestTableItem>(nullptr);
        Table = table.get();
        Cell0 = Table->AddCell(Root);
        Cell1 = Table->AddCell(Root);
        for (TestDocument *cell : {Cell0, Cell1})
            for (int i = 0; i < 2; ++i)
                cell->AddText("c" + QByteArray::number(i), 0, 0);
        // The table goes in after three texts and so becomes item 3, which the tests rely on.
        Root.AddItem("", std::move(table));
        for (int i = 4; i < 8; ++i)
            Root.AddText("r" + QByteArray::number(i), 0, 0);
    }
};

TEST(CompareDocumentPositions, OrdersPositionsAcrossNestedDocuments)
{
    DocumentTree tree;
    TestDocument &root = tree.Root;
    // Within one document the result is the difference of the item numbers, 2 - 6 = -4, not just a
    // sign.
    EXPECT_EQ(CompareDocumentPositions(&root, 2, &root, 6), -4);
    EXPECT_EQ(CompareDocumentPositions(&root, 5, &root, 5), 0);
    // Inside a cell of the table at item 3 comes after the table item itself, before item 7.
    EXPECT_GT(CompareDocumentPositions(tree.Cell0, 0, &root, 3), 0);
    EXPECT_LT(CompareDocumentPositions(&root, 3, tree.Cell0, 1), 0);
    EXPECT_LT(CompareDocumentPositions(tree.Cell1, 1, &root, 7), 0);
    EXPECT_GT(CompareDocumentPositions(&root, 4, tree.Cell1, 0), 0);
    // Two cells compare by their stored places.
    EXPECT_LT(CompareDocumentPositions(tree.Cell0, 1, tree.Cell1, 0), 0);
    EXPECT_GT(CompareDocumentPositions(tree.Cell1, 0, tree.Cell0, 1), 0);
    EXPECT_EQ(CompareDocumentPositions(tree.Cell1, 1, tree.Cell1, 0), 1);

    // Shares no root with the tree, so there is no order to give and the comparison raises.
    TestDocument stranger;
    try {
        CompareDocumentPositions(tree.Cell0, 0, &stranger, 0);
        FAIL() << "positions of unrelated documents compared";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Error when comparing positions in the document");
    }
}

TEST(TCustomDVData, FindsTheItemThatHoldsANestedItem)
{
    DocumentTree tree;
    const TCustomDVItemInfo *inner = tree.Cell1->GetItem(1);
    // The search returns the number in the outer document, here the table's 3, and not the item's
    // number 1 in its cell.
    EXPECT_EQ(tree.Root.FindItemContaining(0, inner), 3);
    // Starting at 4 passes over the table, so its contents are not found.
    EXPECT_EQ(tree.Root.FindItemContaining(4, inner), -1);
    EXPECT_EQ(tree.Root.FindItemContaining(0, tree.Root.GetItem(6)), 6);
    // A start equal to the item count is allowed and finds nothing.
    EXPECT_EQ(tree.Root.FindItemContaining(8, tree.Root.GetItem(6)), -1);
}

TEST(TCustomDVData, EnumeratesItemsDepthFirstUntilTheCallbackStops)
{
    DocumentTree tree;
    std::vector<std::string> visited;
    auto record = [&](int stopAt) {
        visited.clear();
        return tree.Root.EnumItems(
            [&](QObject *, TCustomDVData *document, int itemNo, bool &doContinue, void *, void *) {
                visited.push_back(document->GetItemTextRaw(itemNo).toStdString());
                // The document is compared too, because numbers 0 and 1 also occur in both cells.
                if (document == &tree.Root && itemNo == stopAt)
                    doContinue = false;
            },
            nullptr, nullptr, nullptr);
    };
    // No item has number -1, so the walk runs to the end and returns true.
    EXPECT_TRUE(record(-1));
    // The empty text is the table itself, visited before its cells.
    const std::vector<std::string> all = {"r0", "r1", "r2", "", "c0", "c1", "c0", "c1", "r4", "r5", "r6", "r7"};
    EXPECT_EQ(visited, all);
    EXPECT_FALSE(record(2));
    EXPECT_EQ(visited, (std::vector<std::string>{"r0", "r1", "r2"}));
    // Stopping at the table item skips its cells.
    EXPECT_FALSE(record(3));
    EXPECT_EQ(visited.size(), 4u);
    EXPECT_TRUE(TestDocument().EnumItems([](QObject *, TCustomDVData *, int, bool &, void *, void *) {}, nullptr,
                                         nullptr, nullptr));
}

} // namespace
} // namespace dv
