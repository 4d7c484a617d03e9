/*
 * Covers the registry of list markers that a root document keeps for its whole tree. Markers are
 * put in through InsertItem, AddItem or a table cell, and the tests then read the registry's
 * order, counters and lifetime. The registry appears with the first registered marker and is
 * destroyed with the last, so a reference to it must not be used beyond that point.
 */
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestDocument;
using testing::TestTableItem;

// A root document with a style sheet holding two decimal lists of one level.
class ListDocument : public TestDocument
{
public:
    TDVStyle Sheet;
    ListDocument()
    {
        // Starting from an empty collection makes list numbers 0 and 1 the two styles added below.
        Sheet.ListStyles().Clear();
        for (int i = 0; i < 2; ++i) {
            TDVListLevel *level = Sheet.ListStyles().Add()->Levels.Add();
            level->SetListType(dvlstDecimal);
            // The text is the counter alone, so the second marker of a list reads "2".
            level->SetFormatString("%0:s");
        }
    }
    // The override is const but must hand out a mutable style sheet, hence the cast.
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Sheet); }
};

// Inserts a level 0 marker of list listNo before item itemNo. The document takes the marker over,
// so the returned pointer is valid only until that item is deleted.
TDVMarkerItemInfo *InsertMarker(TCustomDVData &document, int itemNo, int listNo)
{
    std::unique_ptr<TCustomDVItemInfo> marker = std::make_unique<TDVMarkerItemInfo>(&document, listNo, 0, 1, false);
    TDVMarkerItemInfo *raw = static_cast<TDVMarkerItemInfo *>(marker.get());
    QByteArray text;
    int listNoOut = 0;
    bool flag = false;
    document.InsertItem(itemNo, text, listNoOut, flag, false, marker);
    return raw;
}

std::vector<int> Counters(TDVMarkerList &list)
{
    std::vector<int> counters;
    for (int i = 0; i < list.Count(); ++i)
        counters.push_back(list.Items(i)->Counter);
    return counters;
}

TEST(MarkerRegistry, InsertedMarkersJoinInDocumentOrderAndAreNumbered)
{
    ListDocument document;
    document.AddText("text", 0, 0);
    // The markers go in out of document order. The insertion at 0 shifts the text to 1 and this
    // marker to 2, so index 3 below is the end of the document.
    TDVMarkerItemInfo *second = InsertMarker(document, 1, 0);
    TDVMarkerItemInfo *first = InsertMarker(document, 0, 0);
    TDVMarkerItemInfo *other = InsertMarker(document, 3, 1);
    ASSERT_NE(document.Markers, nullptr);
    TDVMarkerList &list = *document.Markers;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), first);
    EXPECT_EQ(list.Items(1), second);
    EXPECT_EQ(list.Items(2), other);
    // Each list counts for itself: 1 and 2 belong to list 0, the last 1 to list 1.
    EXPECT_EQ(Counters(list), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(second->MarkerText, "2");

    TDVIntegerList lists;
    lists.Add(0);
    // The search covers the markers behind the given registry index, so -1 means all of them.
    // Behind index 1 there is only a marker of list 1, which is not asked for yet.
    EXPECT_EQ(document.FindLastMarkerOfLists(-1, lists), 1);
    EXPECT_EQ(document.FindLastMarkerOfLists(1, lists), -1);
    lists.Add(1);
    EXPECT_EQ(document.FindLastMarkerOfLists(0, lists), 2);

    // Deleting the first marker renumbers the rest; the last one gone, the registry goes too.
    document.DeleteItems(0, 1);
    EXPECT_EQ(Counters(list), (std::vector<int>{1, 1}));
    EXPECT_EQ(second->MarkerText, "1");
    document.DeleteItems(0, document.GetItemCount());
    EXPECT_EQ(document.Markers, nullptr);
    EXPECT_EQ(document.GetMarkerList(false), nullptr);
    EXPECT_EQ(document.FindLastMarkerOfLists(-1, lists), -1);
}

TEST(MarkerRegistry, AMarkerInsideACellFollowsTheMarkerBeforeTheTable)
{
    ListDocument document;
    InsertMarker(document, 0, 0);
    auto table = std::make_unique<TestTableItem>(nullptr);
    TestDocument *cell = table->AddCell(document);
    // The paragraph rule puts an empty text after the marker: the table is item 2.
    document.AddItem("", std::move(table));
    TDVMarkerItemInfo *after = InsertMarker(document, 3, 0);
    // Inserted last, yet it takes registry index 1 and counter 2, pushing the marker behind the
    // table from 2 to 3.
    TDVMarkerItemInfo *inCell = InsertMarker(*cell, 0, 0);
    TDVMarkerList &list = *document.Markers;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(1), inCell);
    EXPECT_EQ(list.Items(2), after);
    EXPECT_EQ(Counters(list), (std::vector<int>{1, 2, 3}));

    // Clearing the root removes its markers without renumbering; the table takes the cell's marker away.
    document.Clear();
    EXPECT_EQ(document.Markers, nullptr);
}

TEST(MarkerRegistry, OnlyListMarkersAreRegistered)
{
    ListDocument document;
    document.AddText("text", 0, 0);
    // Item 0 is a text, so neither call may do anything, not even create an empty registry.
    document.AddMarkerToList(0);
    document.RenumberMarkersFrom(0, true);
    EXPECT_EQ(document.Markers, nullptr);
    // A marker appended by AddItem is registered only on request.
    document.AddItem("", std::make_unique<TDVMarkerItemInfo>(&document, 0, 0, 1, false));
    EXPECT_EQ(document.Markers, nullptr);
    document.AddMarkerToList(1);
    ASSERT_NE(document.Markers, nullptr);
    // Registering the same item twice must not produce a second entry.
    document.AddMarkerToList(1);
    EXPECT_EQ(document.Markers->Count(), 1);
}

} // namespace
} // namespace dv
