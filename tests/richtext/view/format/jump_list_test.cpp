/*
 * Checks the hyperlink list built from a laid-out document, the reset of hover and mouse capture,
 * and the pairing of xor feedback draws. Draw items are placed by hand, so the expected positions
 * rest on no formatting. The test document logs the calls it reports and the xor drawers write to
 * one shared log, which lets the tests compare whole sequences, order included.
 */
#include "formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// A hyperlink text wrapped over two draw items, plain text, a hyperlink picture, and an item holding a
// nested document that brings two hyperlinks of its own.
class NestedLinksItem : public SizedItem
{
public:
    using SizedItem::SizedItem;
    // The running id comes by reference: taking 12 and 13 here leaves 14 for whatever follows. The
    // position passed in goes into both jumps unchanged, so the test finds the outer draw item's
    // top, 29, in them.
    void BuildJumps(int left, int top, int &nextId, TDVList<TDVJumpInfo> &list) override
    {
        for (int i = 0; i < 2; ++i) {
            auto jump = std::make_unique<TDVJumpInfo>();
            jump->Id = nextId++;
            jump->Left = left;
            jump->Top = top;
            list.Add(std::move(jump));
        }
    }
};

TEST(FormattedJumps, IdsAreSharedPerItemAndContinueAcrossNestedDocuments)
{
    FormattedTestDocument doc;
    TFontInfo *link = doc.Style.TextStyles().Add();
    link->Jump = true;
    link->JumpCursor = 55;
    const int linkStyle = doc.Style.TextStyles().Count() - 1;
    doc.AddText("link text", linkStyle);
    doc.AddText("plain", 0, false);
    doc.AddSized(dvsPicture)->Jump = true;
    auto nested = std::make_unique<NestedLinksItem>(&doc, dvsTable);
    doc.AddItem(QByteArray(), std::move(nested));
    // Offsets count from 1: the two pieces hold characters 1 to 4 and 6 to 9 of "link text", and
    // the space at 5 belongs to neither.
    doc.Place(0, 1, 4, 5, 5, 24, 12, true);
    doc.Place(0, 6, 4, 5, 17, 24, 12, true);
    doc.Place(1, 1, 5, 29, 17, 30, 12, false);
    doc.Place(2, 0, 1, 59, 17, 10, 10, false);
    doc.Place(3, 0, 1, 5, 29, 100, 40, true);

    int nextId = 10;
    TDVJumpList list;
    doc.BuildJumpList(nextId, list);
    ASSERT_EQ(list.Count(), 5);
    struct Expected
    {
        int Id, DrawItemNo, Top;
        TCursor Cursor;
    };
    const Expected expected[] = {{10, 0, 5, 55}, {10, 1, 17, 55}, {11, 3, 17, 77}};
    for (int i = 0; i < 3; ++i) {
        const Expected &e = expected[i];
        EXPECT_EQ(list[i]->Id, e.Id) << i;
        EXPECT_EQ(list[i]->DrawItemNo, e.DrawItemNo) << i;
        EXPECT_EQ(list[i]->Top, e.Top) << i;
        EXPECT_EQ(list[i]->Cursor, e.Cursor) << i;
        EXPECT_EQ(list[i]->Document, &doc) << i;
    }
    EXPECT_EQ(list[3]->Id, 12);
    EXPECT_EQ(list[4]->Id, 13);
    EXPECT_EQ(list[4]->Top, 29);
    EXPECT_EQ(doc.GetItem(0)->JumpId, 10);
    EXPECT_EQ(doc.GetItem(2)->JumpId, 11);
    // Ids are counted here, not list entries: 10 to 13 make four, while the wrapped text puts two
    // of the five entries under id 10.
    EXPECT_EQ(doc.JumpCount, 4);
    EXPECT_EQ(nextId, 14);
}

TEST(FormattedJumps, ReleasingTheCaptureResetsBothDocuments)
{
    FormattedTestDocument outer;
    FormattedTestDocument inner;
    // This pointer is the test's only link from the outer document to the inner one, so the inner
    // reset below shows that the release follows it before clearing it.
    outer.Interaction().CaptureData = &inner;
    inner.State |= dvstDrawHover;
    inner.Interaction().HotJumpId = 3;
    inner.Interaction().PressedJumpId = 3;
    outer.State |= dvstDrawHover;
    outer.Interaction().HotJumpId = 4;
    outer.Interaction().JumpList.Add(std::make_unique<TDVJumpInfo>());
    outer.ClearJumps();
    EXPECT_EQ(outer.Interaction().JumpList.Count(), 0);
    EXPECT_EQ(outer.Interaction().CaptureData, nullptr);
    EXPECT_EQ(outer.Calls, (std::vector<std::string>{"MouseMove -1"}));
    for (FormattedTestDocument *doc : {&outer, &inner}) {
        EXPECT_EQ(doc->State & dvstDrawHover, 0u);
        EXPECT_EQ(doc->Interaction().HotJumpId, -1);
        EXPECT_EQ(doc->Interaction().PressedJumpId, -1);
    }
    // Without a capturing document nothing is reported.
    outer.Calls.clear();
    outer.ReleaseCapture();
    EXPECT_TRUE(outer.Calls.empty());
}

TEST(FormattedJumps, ReleasingTheCaptureOfADocumentNeverFollowedByTheMouseClearsItsHover)
{
    FormattedTestDocument doc;
    // With no capturing document the flag must still go, and no mouse move is logged.
    doc.State |= dvstDrawHover;
    doc.ClearJumps();
    EXPECT_EQ(doc.State & dvstDrawHover, 0u);
    EXPECT_TRUE(doc.Calls.empty());
}

// The drawers are plain functions that capture nothing, so they share this log; the test empties
// it before use.
std::vector<std::string> xorLog;

void LogXor(TCustomDVItemInfo *owner, TCustomDVFormattedData &, bool, int x, int y)
{
    xorLog.push_back((owner != nullptr ? "owned " : "") + std::to_string(x) + "," + std::to_string(y));
}

void OtherXor(TCustomDVItemInfo *, TCustomDVFormattedData &, bool, int, int)
{
    xorLog.push_back("other");
}

TEST(FormattedXor, FeedbackIsDrawnAndErasedInPairs)
{
    xorLog.clear();
    FormattedTestDocument doc;
    doc.AddSized(dvsTable, true);
    TCustomDVItemInfo *owner = doc.GetItem(0);
    EXPECT_FALSE(doc.HideXorFeedback());
    doc.MoveXorFeedback(1, 2); // no drawer: only the position is kept
    EXPECT_TRUE(xorLog.empty());

    doc.SetXorDrawer(LogXor, owner);
    EXPECT_TRUE(doc.IsXorDrawer(LogXor));
    doc.MoveXorFeedback(3, 4);
    EXPECT_TRUE(doc.Interaction().XorDrawn);
    EXPECT_TRUE(doc.HideXorFeedback());
    EXPECT_FALSE(doc.Interaction().XorDrawn);
    doc.MoveXorFeedback(5, 6);
    doc.RemoveXorDrawer(OtherXor); // another drawer's removal changes nothing
    EXPECT_TRUE(doc.Interaction().XorDrawn);
    doc.SetXorDrawer(OtherXor, nullptr); // erases the visible feedback first
    EXPECT_FALSE(doc.Interaction().XorDrawn);
    doc.MoveXorFeedback(7, 8);
    doc.RemoveXorDrawer(OtherXor);
    EXPECT_FALSE(doc.Interaction().XorDrawn);
    EXPECT_EQ(doc.Interaction().XorCallback, nullptr);
    // Each visible feedback leaves two equal entries, since drawing the same xor shape again
    // restores the pixels. The second "owned 5,6" comes from the old drawer while SetXorDrawer
    // replaces it; "other" then appears once for the move to 7,8 and once for the removal.
    EXPECT_EQ(xorLog, (std::vector<std::string>{"owned 3,4", "owned 3,4", "owned 5,6", "owned 5,6", "other", "other"}));
}

} // namespace
} // namespace dv::testing
