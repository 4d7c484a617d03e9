/*
 * Moves the caret through small documents with the editor's own commands and checks where it
 * lands. Places are written as (item, offset), where offset 1 is before a text's first character
 * and its length plus one is after the last. The editor holds the caret as a draw item, a list of
 * stops and an index into that list; PutCaret sets all three from an item position, and Caret
 * translates the current stop back. The document is filled before the caret is placed, because an
 * item position needs formatted draw items to map to.
 */
#include "caret_test_fixture.h"

#include "richtext/model/base/dv_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv_test {
namespace {

using Position = std::pair<int, int>;

class CaretMoves : public CaretFixture
{
};

TEST_F(CaretMoves, FormattingPutsTheCaretAtTheDocumentStart)
{
    Fill({"Line 0", "Line 1"});
    EXPECT_EQ(Edit().CaretDrawIndex, 0);
    EXPECT_EQ(Edit().CaretStop, 0);
    // Six characters give seven stops: one before each and one after the last. The second line
    // adds none, as the list covers only the caret's line.
    EXPECT_EQ(Edit().CaretStops.Count(), 7);
    EXPECT_EQ(Caret(), Position(0, 1));
}

TEST_F(CaretMoves, CharacterMovesCrossLinesAndReportTheDocumentEdges)
{
    Fill({"ab", "cd"});
    // The steps run in order and each starts where the one before left the caret, so a row added
    // or moved changes what follows.
    struct Step
    {
        const char *What;
        std::function<bool()> Move;
        // True reports a document edge, not a caret that stayed put: "end of the document" goes
        // from (0, 3) to (1, 3) and still returns true.
        bool Result;
        Position After;
    };
    const Step steps[] = {
        {"left at the start", [&] { return Edit().CaretLeft(false, false); }, true, {0, 1}},
        {"right", [&] { return Edit().CaretRight(false, false); }, false, {0, 2}},
        {"right to the line end", [&] { return Edit().CaretRight(false, false); }, false, {0, 3}},
        {"right onto the next line", [&] { return Edit().CaretRight(false, false); }, false, {1, 1}},
        {"left back to the line above", [&] { return Edit().CaretLeft(false, false); }, false, {0, 3}},
        {"end of the document", [&] { return Edit().CaretToEnd(true); }, true, {1, 3}},
        {"right at the end", [&] { return Edit().CaretRight(false, false); }, true, {1, 3}},
        {"ctrl+right at the end", [&] { return Edit().CaretRight(false, true); }, true, {1, 3}},
        {"home of the line", [&] { return Edit().CaretToStart(false); }, false, {1, 1}},
        {"start of the document", [&] { return Edit().CaretToStart(true); }, true, {0, 1}},
        {"end of the line", [&] { return Edit().CaretToEnd(false); }, false, {0, 3}},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(step.Move(), step.Result) << step.What;
        EXPECT_EQ(Caret(), step.After) << step.What;
    }
}

TEST_F(CaretMoves, WordMovesStopOnlyAtSpaces)
{
    // The spaces of the first text are at offsets 3 and 6, and its end is offset 9.
    Fill({"ab cd ef", "g.h"});
    struct Case
    {
        bool Right;
        Position From, To;
    };
    const Case cases[] = {
        {true, {0, 1}, {0, 4}},  // from a word's start to the next word's
        {true, {0, 3}, {0, 7}},  // from before a space: over the space and the following word
        {true, {0, 7}, {0, 9}},  // the last word: the item's end
        {true, {0, 9}, {1, 4}},  // from the line end: onto the next line, then over its first word
        {false, {0, 5}, {0, 4}}, // from inside a word to its start
        {false, {0, 4}, {0, 1}}, // from a word's start to the previous word's
        {false, {1, 4}, {1, 1}}, // punctuation does not stop it
        {false, {1, 1}, {0, 9}}, // at the item's start: one stop, into the line before
    };
    for (const Case &c : cases) {
        // Each row places the caret itself, so the rows do not depend on one another.
        PutCaret(c.From.first, c.From.second);
        if (c.Right)
            Edit().CaretRight(false, true);
        else
            Edit().CaretLeft(false, true);
        EXPECT_EQ(Caret(), c.To) << (c.Right ? "right from " : "left from ") << c.From.second;
    }
}

TEST_F(CaretMoves, VerticalMovesKeepTheColumnAndReportTheFirstAndLastLine)
{
    Fill({"abcdef", "ab", "abcdef"});
    PutCaret(0, 4);
    EXPECT_FALSE(Edit().CaretDown(false, false));
    EXPECT_EQ(Caret(), Position(1, 3)); // the shorter line: its end
    EXPECT_FALSE(Edit().CaretDown(false, false));
    EXPECT_EQ(Caret(), Position(2, 3)); // the column of the shorter line
    EXPECT_TRUE(Edit().CaretDown(false, false));
    EXPECT_EQ(Caret(), Position(2, 3));
    // The caret goes from offset 3 to 7, yet the result is still true because no line lies below.
    EXPECT_TRUE(Edit().CaretDown(true, false)); // with Shift: to the line's end first
    EXPECT_EQ(Caret(), Position(2, 7));

    PutCaret(0, 4);
    EXPECT_TRUE(Edit().CaretUp(true, false));
    EXPECT_EQ(Caret(), Position(0, 1));
    EXPECT_TRUE(Edit().CaretUp(false, false));
    EXPECT_EQ(Caret(), Position(0, 1));
}

TEST_F(CaretMoves, PageMovesGoAtLeastOneLineOrToTheDocumentEdge)
{
    std::vector<QByteArray> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("Line " + QByteArray::number(i));
    Fill(lines);
    View->resize(320, 100);
    QApplication::processEvents();
    Edit().CaretPageDown();
    const int afterOnePage = Caret().first;
    EXPECT_GT(afterOnePage, 0);
    for (int i = 0; i < 40; ++i)
        Edit().CaretPageDown();
    EXPECT_EQ(Caret(), Position(39, 8));
    Edit().CaretPageUp();
    EXPECT_LT(Caret().first, 39);
    for (int i = 0; i < 40; ++i)
        Edit().CaretPageUp();
    EXPECT_EQ(Caret(), Position(0, 1));
}

TEST_F(CaretMoves, ParagraphMovesGoToTheNeighbouringParagraph)
{
    Fill({"ab", "cd", "ef"});
    PutCaret(1, 2);
    Edit().CaretToPrevParaStart();
    EXPECT_EQ(Caret(), Position(0, 1));
    // Placed again so that the second move also starts from the middle paragraph.
    PutCaret(1, 2);
    Edit().CaretToNextParaEnd();
    EXPECT_EQ(Caret(), Position(2, 3));
}

TEST_F(CaretMoves, InvalidStopResetsTheCaretAndRaises)
{
    Fill({"ab", "cd"});
    PutCaret(1, 2);
    // Only the index is spoiled; the draw item and the stops still describe the second line.
    Edit().CaretStop = dv::NoMatchingCaretStop;
    EXPECT_THROW(Edit().UpdateCaret(false, false, false), dv::EDocViewError);
    EXPECT_EQ(Edit().CaretDrawIndex, 0);
    EXPECT_EQ(Caret(), Position(0, 1));
    // An ordinary move works straight after the exception, which shows that the reset left usable
    // stops for the first line.
    EXPECT_FALSE(Edit().CaretRight(false, false));
    EXPECT_EQ(Caret(), Position(0, 2));
}

TEST_F(CaretMoves, ResizingTheWindowKeepsTheCaretAtItsItemPosition)
{
    Fill({"alpha beta gamma delta", "x"});
    // Offset 14 is inside "gamma", far enough along to land on a later draw item once the window
    // is narrow.
    PutCaret(0, 14);
    View->resize(90, 200);
    QApplication::processEvents();
    EXPECT_EQ(Caret(), Position(0, 14));
    EXPECT_GT(Edit().CaretDrawIndex, 0); // the caret's text now wraps
}

} // namespace
} // namespace dv_test
