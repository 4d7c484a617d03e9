/*
 * Checks the wavy line that marks a misspelt word, and which characters a word painter covers. The
 * fixture paints one wave on a white 40 x 30 image, and the tests then count ink by rows, since
 * the exact pixels of the wave don't matter. Character ranges are given as a start and a length.
 */
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/draw/paint_fixture.h"
#include "richtext/model/draw/word_painter.h"

namespace dv {
namespace {

class WordPainterTest : public paint_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        Reset(40, 30);
    }

    void PaintWave(const bv::platform::TRect &rect)
    {
        // The pen gets a colour and width unlike the wave's, so that a painter which leaves its
        // own pen behind shows up in penAfter.
        PaintWith([&](bv::platform::Canvas &canvas) {
            canvas.Pen().Color = bv::clGreen;
            canvas.Pen().Width = 3;
            TDVWordMisspellPainter(1, 4).Draw(canvas, TDVDrawLineInfo(), bv::clRed, rect, 0);
            penAfter = canvas.Pen();
        });
    }

    // Both rows are included: 18 to 20 covers three rows.
    int InkInRows(int top, int bottom) const
    {
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += IsInk(x, y) ? 1 : 0;
        return ink;
    }

    bv::platform::TPen penAfter;
};

TEST_F(WordPainterTest, WavyLineRunsAlongTheBottomInTheSpellingColour)
{
    PaintWave({10, 10, 20, 20});
    EXPECT_GT(InkInRows(18, 20), 8);
    EXPECT_EQ(InkInRows(0, 17), 0);
    EXPECT_EQ(InkInRows(21, 29), 0);
    for (int y = 18; y <= 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (IsInk(x, y)) {
                EXPECT_EQ(At(x, y), 0xFF0000u);
                EXPECT_GE(x, 10);
                EXPECT_LE(x, 20);
            }
    EXPECT_EQ(penAfter.Color, bv::clGreen); // the pen comes back
    EXPECT_EQ(penAfter.Width, 3);
}

TEST_F(WordPainterTest, TooNarrowForTwoPointsDrawsNothing)
{
    PaintWave({10, 10, 12, 20}); // one point only
    EXPECT_EQ(InkInRows(0, 29), 0);
    PaintWave({10, 10, 13, 20}); // two points: (10, 18) to (13, 20)
    EXPECT_GT(InkInRows(18, 20), 0);
}

// One free character between the ranges is enough to part them: 1..3 leaves character 4 out, and a
// start at 9 leaves out 8.
TEST(TDVWordPainter, TouchesDrawItemsThatShareOrAdjoinItsCharacters)
{
    const TDVWordMisspellPainter painter(5, 3); // characters 5..7
    EXPECT_TRUE(painter.Touches(1, 4));         // 1..4 ends where the painter starts
    EXPECT_FALSE(painter.Touches(1, 3));        // 1..3
    EXPECT_TRUE(painter.Touches(8, 2));         // starts right after
    EXPECT_FALSE(painter.Touches(9, 2));
    EXPECT_TRUE(painter.Touches(6, 1));

    TDVWordPainterList list;
    list.Add(std::make_unique<TDVWordMisspellPainter>(2, 2));
    EXPECT_EQ(list.GetPainter(0)->StartOffs, 2);
    // With one painter in the list, index 1 is already past the end.
    EXPECT_THROW(list.GetPainter(1), EListError);
}

} // namespace
} // namespace dv
