/*
 * Checks what a formatted document answers about its selection and its words: whether anything is
 * selected, which positions, text or picture the selection covers, and which word lies at a
 * position or under a point. Each fixture adds items and then places their draw items by hand, so
 * the tests run on known coordinates without a layout pass. Selections are set as raw bounds and
 * may run backwards. Text offsets count the places between characters from 1, so "gamma" has 1 to
 * 5 before its letters and 6 at its end; a picture or table has 0 before it and 1 after it. The
 * second fixture nests a document in a table cell, where outer and inner selection affect each
 * other's answers.
 */
#include "../format/formatted_test_document.h"

#include "richtext/model/draw/graphic.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// A picture item that answers its picture.
class PictureItem : public SizedItem
{
public:
    PictureItem(TCustomDVData *document) : SizedItem(document, dvsPicture) {}
    // The result is the item's own address in disguise, good only for a comparison with null.
    // Nothing may dereference it as a graphic.
    TGraphic *GetGraphic() const override { return reinterpret_cast<TGraphic *>(const_cast<PictureItem *>(this)); }
};

// Item 0 "alpha beta" (draw item 0), item 1 a picture (draw item 1), item 2 "gamma" (draw item 2).
class SelectionDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddText("alpha beta");
        auto item = std::make_unique<PictureItem>(&doc);
        // Keeps the picture in the paragraph of "alpha beta" instead of starting a new one.
        item->ParaNo = -1;
        // Taken before the move below hands the item to the document; the pointer is borrowed and
        // must not be deleted here.
        picture = item.get();
        doc.AddItem(QByteArray(), std::move(item));
        doc.AddText("gamma", 0, false);
        doc.Place(0, 1, 10, 5, 5, 60, 12, true);
        doc.Place(1, 0, 1, 65, 5, 10, 10, false);
        doc.Place(2, 1, 5, 75, 5, 30, 12, false);
    }
    // Takes the ends as item and offset pairs, while SetSelectionBounds wants both items first and
    // then both offsets.
    void Select(int sItem, int sOffs, int eItem, int eOffs) { doc.SetSelectionBounds(sItem, eItem, sOffs, eOffs); }
    FormattedTestDocument doc;
    PictureItem *picture = nullptr;
};

TEST_F(SelectionDocument, CollapsedSelectionCountsAsNoneAndMayBeDropped)
{
    EXPECT_FALSE(doc.SelectionExists(true, true));
    Select(0, 3, 0, 3);
    doc.State |= dvstMakingSelection;
    EXPECT_FALSE(doc.SelectionExists(true, false));
    EXPECT_EQ(doc.SelStartDrawItem, 0); // kept while the mouse still selects
    doc.State &= ~dvstMakingSelection;
    // With false as first argument the call only asks; the collapsed selection stays although the
    // mouse is up.
    EXPECT_FALSE(doc.SelectionExists(false, false));
    EXPECT_EQ(doc.SelStartDrawItem, 0);
    EXPECT_FALSE(doc.SelectionExists(true, false));
    EXPECT_EQ(doc.SelStartDrawItem, -1);
    // Only the actual drop notifies: setting the bounds and the earlier queries raised no event.
    EXPECT_EQ(doc.SelectEvents, 1);

    Select(0, 3, 0, 4);
    EXPECT_TRUE(doc.SelectionExists(true, false));
    // The range from 3 to 4 has to go first, or it would make the answers below true by itself.
    // The second argument decides whether a selection inside the holding item counts.
    doc.Deselect(nullptr, false);
    doc.SelectionHolder = picture;
    EXPECT_FALSE(doc.SelectionExists(false, true));
    picture->OwnSelection = true;
    EXPECT_TRUE(doc.SelectionExists(false, true));
    EXPECT_FALSE(doc.SelectionExists(false, false));
}

TEST_F(SelectionDocument, PositionsBetweenTheEndsBothIncluded)
{
    Select(2, 3, 0, 4); // backwards
    struct Case
    {
        int DNo, DOffs;
        bool In;
    };
    const Case drawCases[] = {{0, 3, false}, {0, 4, true}, {1, 0, true}, {2, 3, true}, {2, 4, false}};
    for (const Case &c : drawCases)
        EXPECT_EQ(doc.IsPositionInSelection(c.DNo, c.DOffs), c.In) << c.DNo << ":" << c.DOffs;
    // The same table nearly fits both queries because each item here has a single draw item, so
    // the numbers agree.
    const Case itemCases[] = {{0, 3, false}, {0, 4, true}, {1, 1, true}, {2, 3, true}, {2, 4, false}};
    for (const Case &c : itemCases)
        EXPECT_EQ(doc.IsItemPositionInSelection(c.DNo, c.DOffs), c.In) << c.DNo << ":" << c.DOffs;
    // A collapsed selection contains nothing, not even the position it stands at.
    Select(1, 1, 1, 1);
    EXPECT_FALSE(doc.IsPositionInSelection(1, 1));
    EXPECT_FALSE(doc.IsItemPositionInSelection(1, 1));
}

TEST_F(SelectionDocument, SelectedImageOnlyWhenThePictureIsCoveredExactly)
{
    struct Case
    {
        int SItem, SOffs, EItem, EOffs;
        bool Picture;
    };
    // "alpha beta" has ten characters, so 0:11 is its end and covers none of them, while 0:10
    // takes in the last "a".
    const Case cases[] = {
        {1, 0, 1, 1, true},   // the picture alone
        {1, 1, 1, 0, true},   // the same backwards
        {0, 11, 1, 1, true},  // from the end of the text before it
        {1, 0, 2, 1, true},   // to the start of the text after it
        {0, 11, 2, 1, true},  // from the end of the item before to the start of the item after
        {0, 10, 1, 1, false}, // one character of text included
        {1, 0, 2, 2, false},  {0, 11, 2, 2, false}, {1, 1, 1, 1, false},
    };
    for (const Case &c : cases) {
        Select(c.SItem, c.SOffs, c.EItem, c.EOffs);
        EXPECT_EQ(doc.GetSelectedImage() != nullptr, c.Picture)
            << c.SItem << ":" << c.SOffs << " " << c.EItem << ":" << c.EOffs;
    }
    doc.Deselect(nullptr, false);
    EXPECT_EQ(doc.GetSelectedImage(), nullptr);
}

TEST_F(SelectionDocument, SelectedTextIsTheSelectionAsPlainText)
{
    EXPECT_TRUE(doc.GetSelText(false).isEmpty());
    // Offset 3 stands before the "p" and 8 after the "b", which gives five characters.
    Select(0, 3, 0, 8);
    EXPECT_EQ(doc.GetSelText(false), QByteArray("pha b"));
    const QString wide = QStringLiteral("pha b");
    // The wide form is the UTF-16 code units as raw bytes, two for each, so ten bytes here without
    // a terminator.
    EXPECT_EQ(doc.GetSelText(true), QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2));
}

TEST_F(SelectionDocument, WordsAroundDrawItemPositions)
{
    struct Case
    {
        int DNo, DOffs;
        bool InWord;
        int WordStart, WordEnd;
    };
    const Case cases[] = {
        {0, 3, true, 1, 6},    // inside "alpha"
        {0, 9, true, 7, 11},   // inside "beta", up to the end of the text
        {0, 1, false, 0, 6},   // at the start of the draw item
        {0, 6, false, 1, 6},   // right after "alpha", before the space
        {0, 11, false, 7, 11}, // end of the draw item
        {1, 0, false, -1, -1}, // picture
    };
    for (const Case &c : cases) {
        EXPECT_EQ(doc.IsPositionInWord(c.DNo, c.DOffs), c.InWord) << c.DNo << ":" << c.DOffs;
        // A negative start marks a case without word bounds to check, as a picture has no text.
        if (c.WordStart < 0)
            continue;
        int wordEnd = 0;
        int wordStart = 0;
        // The end comes before the start in the argument list; swapping them would still compile.
        doc.GetWordBounds(c.DNo, c.DOffs, wordEnd, wordStart);
        EXPECT_EQ(wordStart, c.WordStart) << c.DNo << ":" << c.DOffs;
        EXPECT_EQ(wordEnd, c.WordEnd) << c.DNo << ":" << c.DOffs;
    }
}

TEST_F(SelectionDocument, WordUnderAClientPoint)
{
    const int cw = doc.CharWidth();
    doc.HOffs = 5;
    struct Case
    {
        int X;
        QByteArray Word;
        int Offs, ItemNo, StyleNo;
    };
    // Client x = document x - 5: draw item 0 starts at client 0.
    const Case cases[] = {
        {2 * cw + 1, "alpha", 3, 0, 0}, {5 * cw + 1, "", 6, 0, 0}, // on the space
        {8 * cw + 1, "beta", 9, 0, 0},  {60 + 2, "", 0, 1, dvsPicture}, {70 + 4 * cw + 1, "gamma", 5, 2, 0},
    };
    for (const Case &c : cases) {
        // The outputs start with values no case expects, so one left unwritten shows up; over the
        // space the word has to be emptied.
        QByteArray word = "x";
        TCustomDVData *document = nullptr;
        int offs = -5, itemNo = -5, styleNo = -5;
        ASSERT_TRUE(doc.GetWordAt(c.X, 8, word, document, offs, itemNo, styleNo)) << c.X;
        EXPECT_EQ(word, c.Word) << c.X;
        EXPECT_EQ(document, &doc);
        EXPECT_EQ(offs, c.Offs) << c.X;
        EXPECT_EQ(itemNo, c.ItemNo) << c.X;
        EXPECT_EQ(styleNo, c.StyleNo) << c.X;
    }
    QByteArray word;
    TCustomDVData *document = nullptr;
    int offs = 0, itemNo = 0, styleNo = 0;
    // The lines end at y 17, so a point at 80 hits no item.
    EXPECT_FALSE(doc.GetWordAt(2, 80, word, document, offs, itemNo, styleNo));
}

} // namespace
} // namespace dv::testing

namespace dv::testing {
namespace {

// "ab", a table with one cell "xy", "cd".
class NestedSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddText("ab");
        auto item = std::make_unique<CellTableItem>(&doc);
        cell = item->AddCell(doc);
        cell->AddText("xy");
        cell->Place(0, 1, 2, 0, 0, 20, 10, true);
        doc.AddItem(QByteArray(), std::move(item));
        doc.AddText("cd");
        doc.Place(0, 1, 2, 0, 0, 20, 10, true);
        doc.Place(1, 0, 1, 0, 10, 100, 20, true);
        doc.Place(2, 1, 2, 0, 30, 20, 10, true);
    }
    FormattedTestDocument doc;
    FormattedTestDocument *cell = nullptr;
};

TEST_F(NestedSelection, CellPositionsAreSelectedWithTheirWholeTable)
{
    // From 0:2 to 2:2, so the table lies wholly between the ends and the cell's text counts as
    // selected, though the cell has no selection of its own.
    doc.SetSelectionBounds(0, 2, 2, 2);
    EXPECT_TRUE(cell->IsItemPositionInSelection(0, 1));
    doc.SetSelectionBounds(2, 0, 1, 2); // backwards, from the end of "ab" to inside "cd"
    EXPECT_TRUE(cell->IsItemPositionInSelection(0, 3));
    // The end 1:0 touches the table's front edge without covering it; the start 1:1 further down
    // does the same at its back edge.
    doc.SetSelectionBounds(0, 1, 2, 0); // ends before the table
    EXPECT_FALSE(cell->IsItemPositionInSelection(0, 1));
    doc.SetSelectionBounds(1, 2, 1, 2); // starts after it
    EXPECT_FALSE(cell->IsItemPositionInSelection(0, 1));
}

TEST_F(NestedSelection, AnOpenEditorAnswersForTheControl)
{
    doc.SetSelectionBounds(0, 0, 2, 3);
    cell->SetSelectionBounds(0, 0, 2, 3);
    EXPECT_EQ(doc.GetSelText(false), QByteArray("b"));
    // From here the outer document passes the question to the cell, whose range from 2 to 3 is
    // "y"; before, that range was ignored.
    doc.Chosen = cell;
    EXPECT_EQ(doc.GetSelText(false), QByteArray("y"));
    cell->SetSelectionBounds(0, 0, 2, 2);
    // The outer range over "b" is still set, but the collapsed one in the cell decides.
    EXPECT_FALSE(doc.SelectionExists(false, false));
}

} // namespace
} // namespace dv::testing
