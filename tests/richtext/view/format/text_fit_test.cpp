#include "richtext/view/format/text_fit.h"

#include "platform/canvas.h"
#include "richtext/model/text/item_text.h"

#include <QString>

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;

// Every character of the fixed-metrics font is 6 pixels wide at em 12.
class TextFitTest : public ::testing::Test
{
protected:
    TextFitTest() : FCanvas(nullptr, TextMetricsSource::Fixed) { FCanvas.Font().Height = -12; }

    TDVTextRun Ansi(const QByteArray &text)
    {
        FDisplay = text;
        FStored = text;
        return TDVTextRun{&FDisplay, &FStored, 0, nullptr, {}, false, {}};
    }
    // Soft hyphens stored as U+00AD are shown as U+200B, as the display text prepares them.
    TDVTextRun Unicode(const QString &stored)
    {
        FStored = WideStringToRawUnicode(stored);
        QString shown = stored;
        shown.replace(QChar(SoftHyphen), QChar(0x200B));
        FDisplay = WideStringToRawUnicode(shown);
        return TDVTextRun{&FDisplay, &FStored, dvioUnicode, nullptr, {}, false, {}};
    }

    Canvas FCanvas;
    QByteArray FDisplay;
    QByteArray FStored;
};

TEST_F(TextFitTest, FitsWholeCharactersIntoTheWidth)
{
    const TDVTextRun run = Ansi("abcdefghij");
    struct Case
    {
        int First;
        int Count;
        int Avail;
        int Fit;
    };
    const Case cases[] = {
        {1, 10, 60, 10}, {1, 10, 100, 10}, {1, 10, 59, 9}, {1, 10, 30, 5}, {1, 10, 35, 5},
        {1, 10, 5, 0},   {1, 10, 0, 0},    {4, 7, 24, 4},  {4, 3, 100, 3}, {1, 0, 50, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitCharacters(FCanvas, run, c.First, c.Count, c.Avail, {}), c.Fit)
            << c.First << " " << c.Count << " " << c.Avail;
}

// Where every character fits, the fit comes with their width as the run measures them, so that the line builder
// does not measure them again; a part that ends with a soft hyphen was measured with the hyphen it would show,
// and a part that does not fit whole has no width to give.
TEST_F(TextFitTest, CharactersThatAllFitComeWithTheirWidth)
{
    TDVFitOptions options;
    options.HyphenWidth = 6;
    const TDVTextRun ansi = Ansi("abcdefghij");
    const TDVTextRun hyphenated = Unicode(QStringLiteral("ab\u00ADcd"));
    struct Case
    {
        const TDVTextRun &Run;
        int First;
        int Count;
        int Avail;
        bool Known;
    };
    const Case cases[] = {
        {ansi, 1, 10, 100, true},      {ansi, 4, 3, 18, true},         {ansi, 1, 10, 59, false},
        {hyphenated, 1, 5, 100, true}, {hyphenated, 1, 3, 100, false}, {hyphenated, 4, 2, 100, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.First << " " << c.Count << " " << c.Avail);
        int width = 0;
        const int fit = FitCharacters(FCanvas, c.Run, c.First, c.Count, c.Avail, options, &width);
        if (c.Known) {
            EXPECT_EQ(fit, c.Count);
            EXPECT_GT(width, 0);
            EXPECT_EQ(width, c.Run.Width(FCanvas, c.First, c.Count));
        } else {
            EXPECT_EQ(width, -1);
        }
    }
}

TEST_F(TextFitTest, LongTextsFitAsShortOnes)
{
    const TDVTextRun run = Ansi(QByteArray(1000, 'a'));
    for (const auto &[avail, fit] : {std::pair{60, 10}, {65, 10}, {600, 100}, {5999, 999}, {6000, 1000}})
        EXPECT_EQ(FitCharacters(FCanvas, run, 1, 1000, avail, {}), fit) << avail;
    EXPECT_EQ(FitCharacters(FCanvas, run, 991, 10, 30, {}), 5);
}

TEST_F(TextFitTest, NoWrapTakesEverything)
{
    const TDVTextRun run = Ansi("abcdefghij");
    TDVFitOptions options;
    options.NoWrap = true;
    EXPECT_EQ(FitCharacters(FCanvas, run, 1, 10, 10, options), 10);
}

TEST_F(TextFitTest, UnicodeZeroWidthAndSoftHyphens)
{
    TDVFitOptions options;
    options.HyphenWidth = 6;
    // "ab" + soft hyphen + "cd": the soft hyphen takes no room unless a prefix ends with it.
    const TDVTextRun hyphenated = Unicode(QStringLiteral("ab\u00ADcd"));
    EXPECT_EQ(FitCharacters(FCanvas, hyphenated, 1, 5, 24, options), 5);
    // "ab-" needs 18 pixels: with 17 the hyphen cannot end the part that fits, and "ab" cannot be followed by
    // a soft hyphen starting the next line, so only "a" fits.
    EXPECT_EQ(FitCharacters(FCanvas, hyphenated, 1, 5, 17, options), 1);
    EXPECT_EQ(FitCharacters(FCanvas, hyphenated, 1, 5, 18, options), 3);
    // A combining mark stays with its base: "e" + U+0301.
    const TDVTextRun accented = Unicode(QStringLiteral("ae\u0301b"));
    EXPECT_EQ(FitCharacters(FCanvas, accented, 1, 4, 12, options), 1);
    EXPECT_EQ(FitCharacters(FCanvas, accented, 1, 4, 18, options), 3);
    EXPECT_EQ(ClusterLength(accented, 2, 3), 2);
    EXPECT_EQ(ClusterLength(accented, 1, 4), 1);
}

TEST_F(TextFitTest, BreaksOfSingleByteText)
{
    struct Case
    {
        const char *Text;
        int Fit;
        bool Trim;
        bool NextContinues;
        int Break;
    };
    const Case cases[] = {
        {"hello world", 8, false, false, 6}, // after the space
        {"hello world", 5, false, false, 6}, // the space right after the fitting part
        {"hello world", 3, false, false, 0}, // no space within reach
        {"helloworld", 6, false, false, 0},
        {"hello ", 5, false, false, 0}, // the space is the last character: not among the first fit characters
        {"hello ", 5, true, false, 0},  // ... nor a break at the end of the paragraph
        {"hello ", 5, true, true, 6},   // ... but one when the next item continues the line
        {"hello  x", 5, true, false, 6},
    };
    for (const Case &c : cases) {
        const TDVTextRun run = Ansi(c.Text);
        EXPECT_EQ(FindBreak(run, 1, run.Length(), c.Fit, c.Trim, c.NextContinues), c.Break) << c.Text << " " << c.Fit;
    }
}

TEST_F(TextFitTest, BreaksOfUnicodeText)
{
    const TDVTextRun words = Unicode(QStringLiteral("hello world"));
    EXPECT_EQ(FindBreak(words, 1, 11, 8, false, false), 6);
    EXPECT_EQ(FindBreak(words, 1, 11, 3, false, false), 0);
    // Relative to a later start.
    EXPECT_EQ(FindBreak(words, 3, 9, 6, false, false), 4);
    // A soft hyphen shown as a zero-width space is a break opportunity (the fixture holds one text at a time).
    const TDVTextRun hyphenated = Unicode(QStringLiteral("abc\u00ADdef"));
    EXPECT_EQ(FindBreak(hyphenated, 1, 7, 5, false, false), 4);
}

} // namespace
} // namespace dv
