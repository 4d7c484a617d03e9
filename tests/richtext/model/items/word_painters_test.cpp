#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

Ranges PainterRanges(const TCustomDVItemInfo &item)
{
    Ranges ranges;
    if (item.WordPainters)
        for (int i = 0; i < item.WordPainters->Count(); ++i)
            ranges.emplace_back(item.WordPainters->GetPainter(i)->StartOffs, item.WordPainters->GetPainter(i)->Length);
    return ranges;
}

// A painter that is not a misspelling.
class Highlight : public TDVWordPainter
{
public:
    using TDVWordPainter::TDVWordPainter;
    void Draw(bv::platform::Canvas &, const TDVDrawLineInfo &, bv::TColor, const bv::platform::TRect &,
              int) const override
    {
    }
};

// "abc def ghi": words at 1, 5 and 9, three characters each, all marked misspelt.
std::unique_ptr<TDVTextItemInfo> MarkedItem()
{
    auto item = std::make_unique<TDVTextItemInfo>(nullptr);
    for (int start : {1, 5, 9})
        item->AddMisspelling(start, 3);
    item->ItemState = dvisSpellChecked;
    return item;
}

TEST(WordPainters, TypingShiftsOrDropsThePaintersItTouches)
{
    testing::TestDocument document;
    struct Case
    {
        int offset;
        char16_t ch;
        bool recheck;
        Ranges after;
    };
    const Case cases[] = {
        // A letter right behind a word joins it: its painter goes.
        {8, u'x', true, {{1, 3}, {10, 3}}},
        // A space there keeps it, and the new word boundary still asks for a check.
        {8, u' ', true, {{1, 3}, {5, 3}, {10, 3}}},
        // Inside a word.
        {6, u'x', true, {{1, 3}, {10, 3}}},
        // A delimiter before a word keeps the word and moves it and those after it.
        {5, u',', true, {{1, 3}, {6, 3}, {10, 3}}},
        // A letter right before a word joins it too.
        {5, u'x', true, {{1, 3}, {10, 3}}},
        // Past the last word: nothing moves.
        {13, u' ', true, {{1, 3}, {5, 3}, {9, 3}}},
        // Characters above 255 are never delimiters.
        {4, u'\u2014', true, {{6, 3}, {10, 3}}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TDVTextItemInfo> marked = MarkedItem();
        TDVTextItemInfo &item = *marked;
        EXPECT_EQ(item.ShiftWordPaintersOnInsert(c.offset, c.ch, &document), c.recheck) << c.offset;
        EXPECT_EQ(PainterRanges(item), c.after) << c.offset << " " << int(c.ch);
    }
    TDVTextItemInfo item(nullptr);
    item.AddMisspelling(1, 3);
    EXPECT_FALSE(item.ShiftWordPaintersOnInsert(20, u'x', &document));
    EXPECT_TRUE(item.ShiftWordPaintersOnInsert(2, u'x', &document));
    EXPECT_EQ(item.WordPainters, nullptr);
}

TEST(WordPainters, DeletingMovesOrDropsThePaintersItTouches)
{
    struct Case
    {
        int offset;
        int count;
        bool dropped;
        Ranges after;
    };
    const Case cases[] = {
        // The character right after the word at 1 and right before the word at 5: both go.
        {4, 1, true, {{8, 3}}},
        // Two characters further left: the word at 5 only moves.
        {3, 1, true, {{4, 3}, {8, 3}}},
        // Right after the last word.
        {12, 1, true, {{1, 3}, {5, 3}}},
        // Far past every word: painters ending more than one character before stay.
        {14, 2, false, {{1, 3}, {5, 3}, {9, 3}}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TDVTextItemInfo> marked = MarkedItem();
        TDVTextItemInfo &item = *marked;
        EXPECT_EQ(item.ShiftWordPaintersOnDelete(c.offset, c.count), c.dropped) << c.offset;
        EXPECT_EQ(PainterRanges(item), c.after) << c.offset;
    }
}

TEST(WordPainters, FindsThePainterAtAnOffset)
{
    std::unique_ptr<TDVTextItemInfo> marked = MarkedItem();
    const TDVTextItemInfo &item = *marked;
    int start = 0;
    int length = 0;
    EXPECT_TRUE(item.FindWordPainterAt(8, start, length));
    EXPECT_EQ(std::pair(start, length), std::pair(5, 3));
    EXPECT_FALSE(item.HasWordPainterAt(8));
    EXPECT_TRUE(item.HasWordPainterAt(7));
    EXPECT_FALSE(item.FindWordPainterAt(4, start, length) && start != 1);
    EXPECT_FALSE(item.FindWordPainterAt(13, start, length));
    EXPECT_FALSE(TDVTextItemInfo(nullptr).HasWordPainterAt(1));
}

TEST(WordPainters, ClearingKeepsWhatItShould)
{
    std::unique_ptr<TDVTextItemInfo> item = MarkedItem();
    item->WordPainters->Add(std::make_unique<Highlight>(2, 2));
    item->ClearMisspellings();
    EXPECT_EQ(PainterRanges(*item), (Ranges{{2, 2}}));
    EXPECT_EQ(item->ItemState & dvisSpellChecked, 0);
    item->WordPainters->Delete(0);
    item->ClearMisspellings();
    EXPECT_EQ(item->WordPainters, nullptr);

    item = MarkedItem();
    item->ClearWordPaintersAfter(7);
    EXPECT_EQ(PainterRanges(*item), (Ranges{{1, 3}}));
    EXPECT_EQ(item->ItemState & dvisSpellChecked, 0);
    item->ClearWordPaintersAfter(4);
    EXPECT_EQ(PainterRanges(*item), (Ranges{{1, 3}}));
    item->ClearWordPaintersAfter(3);
    EXPECT_EQ(item->WordPainters, nullptr);
    item = MarkedItem();
    item->ClearWordPaintersAfter(1);
    EXPECT_EQ(item->WordPainters, nullptr);

    // Moving to an undo record reports the item and drops its painters.
    testing::TestDocument document;
    document.AddText("abc");
    document.GetItem(0)->AddMisspelling(1, 3);
    document.GetItem(0)->BeforeMoveToUndo(0, &document);
    EXPECT_EQ(document.GetItem(0)->WordPainters, nullptr);
    EXPECT_EQ(document.Actions.back(), "4:abc");
}

} // namespace
} // namespace dv
