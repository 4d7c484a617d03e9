#include "richtext/view/format/test_formatted_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dv::testing {
namespace {

std::vector<int> FirstDrawItems(const TCustomDVFormattedData &document)
{
    std::vector<int> result;
    for (int i = 0; i < document.GetItemCount(); ++i)
        result.push_back(document.GetItem(i)->DrawItemNo);
    return result;
}

// The last draw item that shows item itemNo.
int LastDrawItemOf(const TCustomDVFormattedData &document, int itemNo)
{
    int dNo = document.GetItem(itemNo)->DrawItemNo;
    while (dNo + 1 < document.DrawItemCount() && document.DrawItem(dNo + 1).ItemNo == itemNo)
        ++dNo;
    return dNo;
}

// Four paragraphs; the second has two items and wraps (31 characters fit on a line of the 200-pixel client
// area), the third has a line break, some space around it and
// one and a half line spacing.
class Reformat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TParaInfo &spaced = doc.AddParaStyle();
        spaced.SpaceBefore = 4;
        spaced.SpaceAfter = 7;
        spaced.LineSpacing = 150;
        spacedNo = doc.Style.ParaStyles().Count() - 1;
        Build();
    }
    void Build()
    {
        doc.Clear();
        doc.AddText("first paragraph");
        doc.AddText("the second paragraph holds words enough for ");
        doc.AddText("two lines of text", -1);
        doc.AddText("third", spacedNo);
        doc.AddLineBreakText("after a break");
        doc.AddText("last", spacedNo);
        doc.FormatAll();
    }

    // Lays the changed items out again the way an edit does, then checks the result against a full pass over
    // the same items.
    void ReformatAndCompare(int firstDNo, int lastDNo, int itemShift)
    {
        doc.ReformatLines(firstDNo, lastDNo, itemShift);
        const std::vector<DrawBox> partial = DrawBoxes(doc);
        const std::vector<int> partialFirst = FirstDrawItems(doc);
        const int partialHeight = doc.DocumentHeight;
        doc.FormatAll();
        EXPECT_EQ(partial, DrawBoxes(doc));
        EXPECT_EQ(partialFirst, FirstDrawItems(doc));
        EXPECT_EQ(partialHeight, doc.DocumentHeight);
    }

    TestFormattedDocument doc;
    int spacedNo = 0;
};

TEST_F(Reformat, EditedParagraphsComeOutAsAFullPassLaysThemOut)
{
    struct Case
    {
        const char *name;
        int itemNo;
        QByteArray text;
        int styleNo = -1; // a new text style for the item
    };
    const int tall = doc.AddTextStyle(14);
    const Case cases[] = {
        {"a taller font on the same line", 0, "first paragraph", tall},
        {"typing that adds a line", 1,
         "the second paragraph holds words enough for a third line and then a fourth one when it grows "},
        {"typing that keeps the lines", 1, "the second paragraph holds wordy enough for "},
        {"deleting text that removes a line", 2, "two"},
        {"a change in the first paragraph", 0, "first paragraph, longer now that it runs over one line"},
        {"a change after a line break", 4, "after a break that makes the line wrap once or twice more"},
        {"a change in the last paragraph", 5, "last words"},
        {"a new line in the spaced paragraph", 3, "third, now with words enough to wrap its first line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        doc.SetItemTextRaw(c.itemNo, c.text);
        if (c.styleNo >= 0)
            doc.GetItem(c.itemNo)->StyleNo = c.styleNo;
        ReformatAndCompare(doc.GetItem(c.itemNo)->DrawItemNo, LastDrawItemOf(doc, c.itemNo), 0);
    }
}

TEST_F(Reformat, TypingThatKeepsTheHeightMovesNothingAfterTheParagraph)
{
    const std::vector<DrawBox> before = DrawBoxes(doc);
    const int height = doc.DocumentHeight;
    const size_t scrollBarCalls = doc.ScrollBarCalls.size();
    const int afterFormatting = doc.AfterFormattingCalls;
    doc.SetItemTextRaw(1, "the second paragraph holds wordy enough for ");
    doc.ReformatLines(doc.GetItem(1)->DrawItemNo, LastDrawItemOf(doc, 1), 0);
    const std::vector<DrawBox> after = DrawBoxes(doc);
    ASSERT_EQ(after.size(), before.size());
    const int next = doc.GetItem(3)->DrawItemNo;
    for (size_t d = static_cast<size_t>(next); d < after.size(); ++d)
        EXPECT_EQ(after[d], before[d]) << d;
    EXPECT_EQ(doc.DocumentHeight, height);
    EXPECT_EQ(doc.ScrollBarCalls.size(), scrollBarCalls);
    EXPECT_EQ(doc.AfterFormattingCalls, afterFormatting + 1);
    EXPECT_EQ(doc.LastFormattedItem, doc.GetItemCount() - 1);
}

TEST_F(Reformat, NewHeightGoesToTheScrollBarsWithoutAnotherPass)
{
    const int afterFormatting = doc.AfterFormattingCalls;
    doc.SetItemTextRaw(5, "last paragraph, now long enough to need a second line");
    doc.ReformatLines(doc.GetItem(5)->DrawItemNo, LastDrawItemOf(doc, 5), 0);
    ASSERT_FALSE(doc.ScrollBarCalls.empty());
    EXPECT_EQ(doc.ScrollBarCalls.back(), std::make_pair(doc.GetAreaWidth(), doc.DocumentHeight));
    EXPECT_EQ(doc.AfterFormattingCalls, afterFormatting + 1);
    EXPECT_FALSE(doc.SkipNextFormat);
}

TEST_F(Reformat, RemovedAndInsertedItemsRenumberTheDrawItemsBehindThem)
{
    // The second item of the second paragraph goes: the draw items behind it name items one lower.
    const int first = doc.GetItem(1)->DrawItemNo;
    const int last = LastDrawItemOf(doc, 2);
    doc.DeleteItems(2, 1);
    ReformatAndCompare(first, last, -1);

    // An item continuing the first paragraph comes in after item 0.
    int itemNo = 1;
    QByteArray text = " and more";
    int listNo = -1;
    bool flag = false;
    std::unique_ptr<TCustomDVItemInfo> item = std::make_unique<TDVTextItemInfo>(&doc);
    item->SetContinuesPara(true);
    doc.InsertItem(itemNo, text, listNo, flag, false, item);
    ReformatAndCompare(doc.GetItem(0)->DrawItemNo, LastDrawItemOf(doc, 0), 1);
}

TEST_F(Reformat, RemovedParagraphIsClosedUpWhenTheRangeReachesItsNeighbours)
{
    // "third" (item 3) starts a paragraph; the range runs from the item before it to the item after it.
    const int first = doc.GetItem(2)->DrawItemNo;
    const int last = LastDrawItemOf(doc, 4);
    doc.DeleteItems(3, 1);
    ReformatAndCompare(first, last, -1);
}

TEST_F(Reformat, ParagraphRangeTakesWholeParagraphsAndOneNeighbourOnEachSide)
{
    struct Case
    {
        const char *name;
        int firstItem, lastItem;
        int rangeFirstItem, rangeLastItem; // items of the range's first and last draw items
    };
    const Case cases[] = {
        {"inside the second paragraph", 2, 2, 0, 4},
        {"the first paragraph", 0, 0, 0, 2},
        {"the last paragraph", 5, 5, 3, 5},
        {"after a line break", 4, 4, 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int rangeFirst = -1;
        int rangeLast = -1;
        doc.GetReformatParaRange(doc.GetItem(c.firstItem)->DrawItemNo, LastDrawItemOf(doc, c.lastItem), rangeFirst,
                                 rangeLast);
        EXPECT_EQ(rangeFirst, doc.GetItem(c.rangeFirstItem)->DrawItemNo);
        EXPECT_EQ(rangeLast, LastDrawItemOf(doc, c.rangeLastItem));
    }
}

// Edits at random places of a long document, each laid out again piece by piece as an editor does: new texts
// (lines added and removed), items removed and inserted (all later items renumbered), and reads of draw
// items and items here and there between them. After a few edits every draw item, every item's first draw
// item and the document height must equal what a full pass lays out. A failing seed prints its steps.
TEST(ReformatRandom, EditsAnywhereInALongDocumentComeOutAsAFullPassLaysThemOut)
{
    const QByteArray words[] = {"a", "few", "words", "of", "several", "lengths", "wrapping", "lines"};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % unsigned(n)); };
        const auto someText = [&] {
            QByteArray text;
            for (int n = 1 + below(16); n > 0; --n)
                text += words[below(8)] + ' ';
            return text;
        };
        TestFormattedDocument doc;
        TParaInfo &spaced = doc.AddParaStyle();
        spaced.SpaceBefore = 4;
        spaced.SpaceAfter = 7;
        spaced.LineSpacing = 150;
        const int spacedNo = doc.Style.ParaStyles().Count() - 1;
        for (int p = 0; p < 80; ++p) {
            doc.AddText(someText(), below(4) == 0 ? spacedNo : 0);
            if (below(3) == 0)
                doc.AddText(someText(), -1);
            if (below(5) == 0)
                doc.AddLineBreakText(someText());
        }
        doc.FormatAll();

        std::ostringstream steps;
        for (int round = 0; round < 40; ++round) {
            for (int edits = 1 + below(8); edits > 0; --edits) {
                const int count = doc.GetItemCount();
                const int itemNo = below(count);
                const int action = below(6);
                if (action < 3) {
                    steps << "text of " << itemNo << "; ";
                    doc.SetItemTextRaw(itemNo, someText());
                    doc.ReformatLines(doc.GetItem(itemNo)->DrawItemNo, LastDrawItemOf(doc, itemNo), 0);
                } else if (action == 3 && count > 2 &&
                           (!doc.IsParaStart(itemNo) || itemNo + 1 == count || doc.IsParaStart(itemNo + 1))) {
                    // A paragraph of its own takes its neighbours into the range, as an editor does.
                    steps << "remove " << itemNo << "; ";
                    const int first = doc.GetItem(std::max(itemNo - 1, 0))->DrawItemNo;
                    const int last = LastDrawItemOf(doc, std::min(itemNo + 1, count - 1));
                    doc.DeleteItems(itemNo, 1);
                    doc.ReformatLines(first, last, -1);
                } else if (action == 4) {
                    const bool continues = below(2) == 0;
                    steps << "insert after " << itemNo << (continues ? " continuing" : "") << "; ";
                    int newNo = itemNo + 1;
                    QByteArray text = someText();
                    int listNo = -1;
                    bool flag = false;
                    std::unique_ptr<TCustomDVItemInfo> item = std::make_unique<TDVTextItemInfo>(&doc);
                    item->SetContinuesPara(continues);
                    doc.InsertItem(newNo, text, listNo, flag, false, item);
                    doc.ReformatLines(doc.GetItem(itemNo)->DrawItemNo, LastDrawItemOf(doc, itemNo), 1);
                } else {
                    steps << "reads; ";
                    for (int k = 0; k < 5; ++k) {
                        const int probe = below(count);
                        const int dNo = doc.GetItem(probe)->DrawItemNo;
                        ASSERT_TRUE(dNo >= 0 && dNo < doc.DrawItemCount()) << "seed " << seed << ": " << steps.str();
                        ASSERT_EQ(doc.DrawItem(dNo).ItemNo, probe) << "seed " << seed << ": " << steps.str();
                    }
                }
            }
            const std::vector<DrawBox> partial = DrawBoxes(doc);
            const std::vector<int> partialFirst = FirstDrawItems(doc);
            const int partialHeight = doc.DocumentHeight;
            doc.FormatAll();
            ASSERT_EQ(partial, DrawBoxes(doc)) << "seed " << seed << ": " << steps.str();
            ASSERT_EQ(partialFirst, FirstDrawItems(doc)) << "seed " << seed << ": " << steps.str();
            ASSERT_EQ(partialHeight, doc.DocumentHeight) << "seed " << seed << ": " << steps.str();
        }
    }
}

} // namespace
} // namespace dv::testing
