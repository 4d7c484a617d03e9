/*
 * Checks the list of draw items and the way reformatting reuses its slots. Marking a range frees
 * the items but keeps their slots, inserting at the first of these fills it in place, and a final
 * call removes the slots left over. Items that count themselves show that each one is freed at the
 * right moment. Further tests cover edits around an open range, an empty list and the cutting of
 * an item's text out of its paragraph text.
 */
#include "richtext/model/draw/draw_lines.h"

#include "richtext/model/base/dv_error.h"

#include <QString>

#include <gtest/gtest.h>

namespace dv {
namespace {

// A draw item that counts how many of its kind are alive, so that the tests see which ones were freed.
class CountedLine : public TDVDrawLineInfo
{
public:
    // The item number is the one value that varies, since the tests use it to recognise an item
    // after it has moved.
    explicit CountedLine(int32_t itemNo) : TDVDrawLineInfo(0, 0, 0, 0, itemNo, false) { ++Alive; }
    ~CountedLine() override { --Alive; }
    static inline int Alive = 0;
};

// The list takes over ownership, so the count drops when the list lets go of the item.
std::unique_ptr<TDVDrawLineInfo> Line(int32_t itemNo)
{
    return std::make_unique<CountedLine>(itemNo);
}

class DrawLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is shared by all tests, so it starts at zero before the ten items are added.
        // Each item's number equals its index.
        CountedLine::Alive = 0;
        for (int i = 0; i < 10; ++i)
            lines.Add(Line(i));
    }
    TDVDrawLines lines;
};

TEST(TDVDrawLineInfo, CreateSetsDataAndSizeAndCannotBeCut)
{
    TDVDrawLineInfo info(5, 6, 70, 80, 9, true);
    EXPECT_EQ(info.Left, 5);
    EXPECT_EQ(info.Top, 6);
    EXPECT_EQ(info.Width, 70);
    EXPECT_EQ(info.Height, 80);
    EXPECT_EQ(info.ItemNo, 9);
    EXPECT_TRUE(info.FromNewLine);
    // A plain item holds no text that could be divided, so all three calls refuse.
    EXPECT_FALSE(info.StartParts());
    EXPECT_FALSE(info.CanBreakAt(10));
    EXPECT_FALSE(info.BreakLastPartAt(10));
}

TEST_F(DrawLinesTest, ReformattingReusesSlotsAndDropsTheRestOnce)
{
    // Both bounds are included: items 3, 4 and 5 are freed at once, which leaves 7 alive, but
    // their slots stay as null entries.
    lines.MarkForDelete(3, 5);
    EXPECT_EQ(CountedLine::Alive, 7);
    EXPECT_EQ(lines.Count(), 10);
    EXPECT_EQ(lines.FirstReusable(), 3);
    EXPECT_EQ(lines.ReusableCount(), 3);
    EXPECT_EQ(lines[4], nullptr);

    lines.Insert(3, Line(100));
    lines.Insert(4, Line(101));
    EXPECT_EQ(lines.Count(), 10); // filled in place, nothing shifted
    EXPECT_EQ(lines.FirstReusable(), 5);
    EXPECT_EQ(lines.ReusableCount(), 1);

    // Two of the three slots were refilled, so one is removed and the list shrinks from 10 to 9.
    lines.DeleteMarked();
    EXPECT_EQ(lines.Count(), 9);
    EXPECT_EQ(lines[3]->ItemNo, 100);
    EXPECT_EQ(lines[4]->ItemNo, 101);
    EXPECT_EQ(lines[8]->ItemNo, 9); // the tenth old item
    EXPECT_EQ(lines.FirstReusable(), -1);
    EXPECT_EQ(lines.ReusableCount(), 0);
    EXPECT_EQ(CountedLine::Alive, 9);
}

TEST_F(DrawLinesTest, DeleteBeforeAnOpenRangeJoinsIt)
{
    lines.MarkForDelete(3, 5);
    // Slot 2 touches the start of the range, so its item is freed and the slot joins the range.
    // The count stays at 10 because nothing is shifted yet.
    lines.Delete(2);
    EXPECT_EQ(lines.Count(), 10);
    EXPECT_EQ(lines.FirstReusable(), 2);
    EXPECT_EQ(lines.ReusableCount(), 4);
    EXPECT_EQ(CountedLine::Alive, 6);
    lines.DeleteMarked();
    EXPECT_EQ(lines.Count(), 6);
    // Slots 2 to 5 are gone, so old item 6 now sits at index 2.
    EXPECT_EQ(lines[2]->ItemNo, 6);
}

TEST_F(DrawLinesTest, EditsAwayFromAnOpenRangeKeepItConsistent)
{
    lines.MarkForDelete(5, 6);
    lines.Delete(0); // not next to the range: removed, the range moves down with its entries
    EXPECT_EQ(lines.Count(), 9);
    EXPECT_EQ(lines.FirstReusable(), 4);
    lines.Insert(1, Line(50)); // not the range's first slot: shifted in, the range moves up
    EXPECT_EQ(lines.FirstReusable(), 5);
    EXPECT_EQ(lines[4]->ItemNo, 4);
    // Index 5 is the range's first slot again, so this insertion fills it and leaves one slot for
    // the next call to remove.
    lines.Insert(5, Line(51));
    lines.DeleteMarked();
    EXPECT_EQ(lines.Count(), 9);
    EXPECT_EQ(lines[5]->ItemNo, 51);
    EXPECT_EQ(lines[6]->ItemNo, 7);
    EXPECT_EQ(CountedLine::Alive, 9);
}

TEST_F(DrawLinesTest, WithoutARangeInsertAndDeleteShift)
{
    lines.MarkForDelete(4, 3); // last before first: nothing
    EXPECT_EQ(lines.ReusableCount(), 0);
    lines.Insert(0, Line(77));
    EXPECT_EQ(lines.Count(), 11);
    EXPECT_EQ(lines[1]->ItemNo, 0);
    lines.Delete(0);
    EXPECT_EQ(lines.Count(), 10);
    EXPECT_EQ(CountedLine::Alive, 10);
    EXPECT_THROW(lines.GetDrawItem(10), EListError);
    // The refused item must be freed as well: the zero count after clearing the list depends on
    // it.
    EXPECT_THROW(lines.Insert(12, Line(1)), EListError);
    lines.Clear();
    EXPECT_EQ(CountedLine::Alive, 0);
}

TEST(TDVDrawLines, AnEmptyOrClearedListAnswersAndTakesEntriesAgain)
{
    TDVDrawLines lines;
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_THROW(lines.GetDrawItem(0), EListError);
    EXPECT_THROW(lines.Delete(0), EListError);
    EXPECT_THROW(lines.MarkForDelete(0, 0), EListError);
    lines.MoveFrom(0, 5, 1); // nothing to move
    lines.DeleteMarked();
    // The second round shows that a cleared list works like a new one.
    for (int round = 0; round < 2; ++round) {
        lines.Add(Line(1));
        lines.Insert(0, Line(0));
        // From index 1 on, Top grows by 10 and the item number by 2, so item 1 becomes 3. Entry 0
        // is not touched.
        lines.MoveFrom(1, 10, 2);
        EXPECT_EQ(lines.Count(), 2);
        EXPECT_EQ(lines[0]->ItemNo, 0);
        EXPECT_EQ(lines[1]->ItemNo, 3);
        EXPECT_EQ(lines[1]->Top, 10);
        lines.Clear();
        EXPECT_EQ(lines.Count(), 0);
        EXPECT_THROW(lines.GetDrawItem(0), EListError);
    }
}

TEST(TDVDrawLines, TextOfADrawItemIsCutFromItsItemText)
{
    TDVDrawLines lines;
    auto piece = std::make_unique<TDVDrawLineInfo>();
    // The offset counts from 1, so this piece covers the third to the sixth character.
    piece->Offs = 3;
    piece->Length = 4;
    lines.Add(std::move(piece));

    const QByteArray ansi("abcdefghij");
    EXPECT_EQ(lines.GetDrawItemText(0, ansi, false), "cdef");
    // The start within a piece counts from 1 too: the second and third characters of "cdef" are
    // "de".
    EXPECT_EQ(lines.GetDrawItemSubText(0, ansi, false, 2, 2), "de");
    EXPECT_EQ(lines.GetDrawItemSubText(0, ansi, false, 3, 10), "ef");     // cut at the piece's end
    EXPECT_EQ(lines.GetDrawItemText(0, QByteArray("abcd"), false), "cd"); // never past the item text

    const QString wide = QStringLiteral("0123456789");
    // Two bytes per character. Offsets and lengths still count characters, so the same piece
    // selects "2345" here.
    const QByteArray utf16(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
    const QByteArray text = lines.GetDrawItemText(0, utf16, true);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData()), text.size() / 2), "2345");
    const QByteArray sub = lines.GetDrawItemSubText(0, utf16, true, 4, 1);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(sub.constData()), sub.size() / 2), "5");
}

} // namespace
} // namespace dv
