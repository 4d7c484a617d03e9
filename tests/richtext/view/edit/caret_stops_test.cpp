#include "../format/formatted_test_document.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/caret_stops.h"

#include <gtest/gtest.h>

#include <QString>

#include <tuple>
#include <vector>

namespace dv::testing {
namespace {

// A stop as (x, draw item, offset, shift), to compare whole lines at once.
using Stop = std::tuple<int, int, int, int>;

class CaretStops : public ::testing::Test
{
protected:
    void SetUp() override { cw = doc.CharWidth(); }

    // A text style that stores raw Unicode, optionally read right to left.
    int AddUnicodeStyle(TDVBiDiMode mode)
    {
        TFontInfo *style = doc.Style.TextStyles().Add();
        style->Unicode = true;
        style->BiDiMode = mode;
        return doc.Style.TextStyles().Count() - 1;
    }
    void AddUnicodeText(const QString &text, int styleNo, bool newPara = true)
    {
        doc.AddTextItem(WideStringToRawUnicode(text), styleNo, newPara ? 0 : -1);
    }
    // Builds the stops for the caret at draw item dNo and wanted offset wanted + 2.
    TDVCaretPlace Build(int dNo, int wanted)
    {
        TDVCaretPlace caret{dNo, -1};
        BuildCaretStops(doc, wanted, caret, stops);
        return caret;
    }
    std::vector<Stop> Stops() const
    {
        std::vector<Stop> result;
        for (int i = 0; i < stops.Count(); ++i) {
            const TDVCharPos &s = *stops.GetItem(i);
            result.emplace_back(s.StopX, s.StopDrawIndex, s.StopOffset, s.StopShift);
        }
        return result;
    }

    FormattedTestDocument doc;
    TDVCharPosCollection stops;
    int cw = 0;
};

// Line 0: "abcd" at x 10 and a 20-pixel picture; line 1: an empty text item.
class TextAndPictureLine : public CaretStops
{
protected:
    void SetUp() override
    {
        CaretStops::SetUp();
        doc.AddText("abcd");
        doc.AddSized(dvsPicture);
        doc.AddText("");
        doc.Place(0, 1, 4, 10, 5, 4 * cw, 15, true);
        doc.Place(1, 0, 1, PictureLeft(), 0, 20, 20, false);
        doc.Place(2, 1, 0, 10, 20, 0, 15, true);
    }
    int PictureLeft() const { return 10 + 4 * cw; }
};

TEST_F(TextAndPictureLine, StopsRunFromTheLineStartPastEveryCharacterToThePictureEnd)
{
    Build(0, -1);
    const std::vector<Stop> expected{{10, 0, 1, 1},          {10 + cw, 0, 2, 1},       {10 + 2 * cw, 0, 3, 1},
                                     {10 + 3 * cw, 0, 4, 1}, {PictureLeft(), 0, 5, 1}, {PictureLeft() + 20, 1, 1, 2}};
    EXPECT_EQ(Stops(), expected);
}

TEST_F(TextAndPictureLine, WantedOffsetsSelectTheirStops)
{
    struct Case
    {
        int DNo, Wanted, Stop;
    };
    const Case cases[] = {
        {0, -1, 0}, // offset 1: before the text
        {0, -7, 0}, // any negative value: the start
        {0, 0, 1},  // offset 2
        {0, 2, 3},  // offset 4
        {0, 3, 4},  // offset 5: the text's end
        {0, 40, 4}, // beyond the text: its end
        {1, -2, 4}, // before the picture: the stop it shares with the text's end
        {1, -1, 5}, // after the picture
    };
    for (const Case &c : cases) {
        const TDVCaretPlace caret = Build(c.DNo, c.Wanted);
        EXPECT_EQ(caret.DrawIndex, c.DNo) << c.DNo << " " << c.Wanted;
        EXPECT_EQ(caret.Stop, c.Stop) << c.DNo << " " << c.Wanted;
    }
}

TEST_F(TextAndPictureLine, EmptyTextHasOnlyItsEndStop)
{
    const TDVCaretPlace caret = Build(2, -1);
    EXPECT_EQ(Stops(), (std::vector<Stop>{{10, 2, 1, 1}}));
    EXPECT_EQ(caret.Stop, 0);
}

TEST_F(TextAndPictureLine, NoCaretClearsTheStops)
{
    Build(0, -1);
    TDVCaretPlace none;
    BuildCaretStops(doc, -1, none, stops);
    EXPECT_EQ(stops.Count(), 0);
    EXPECT_EQ(none.Stop, -1);
}

TEST_F(CaretStops, ListMarkerNeverHoldsTheCaret)
{
    doc.AddSized(dvsListMarker, true);
    doc.AddText("ef", 0, false);
    doc.Place(0, 0, 1, 10, 5, 8, 15, true);
    doc.Place(1, 1, 2, 18, 5, 2 * cw, 15, false);
    const TDVCaretPlace caret = Build(0, 5);
    EXPECT_EQ(caret.DrawIndex, 1);
    EXPECT_EQ(caret.Stop, 0);
    EXPECT_EQ(Stops(), (std::vector<Stop>{{18, 1, 1, 1}, {18 + cw, 1, 2, 1}, {18 + 2 * cw, 1, 3, 1}}));
}

TEST_F(CaretStops, PictureInRightToLeftParagraphIsEnteredFromItsRightEdge)
{
    doc.Style.ParaStyles().Add()->BiDiMode = dvbdRightToLeft;
    doc.AddSized(dvsPicture, true, doc.Style.ParaStyles().Count() - 1);
    doc.Place(0, 0, 1, 30, 5, 20, 20, true);
    EXPECT_EQ(Build(0, -2).Stop, 0);
    EXPECT_EQ(Stops(), (std::vector<Stop>{{50, 0, 0, 2}, {30, 0, 1, 1}}));
}

TEST_F(CaretStops, CombiningSequenceIsOneStep)
{
    // "e" + combining acute + "x" + combining acute + "y": the fixed metrics give every code unit a width.
    const int styleNo = AddUnicodeStyle(dvbdUnspecified);
    AddUnicodeText(QStringLiteral("e\u0301x\u0301y"), styleNo);
    doc.Place(0, 1, 5, 10, 5, 5 * cw, 15, true);
    Build(0, -1);
    const std::vector<Stop> expected{
        {10, 0, 1, 1}, {10 + 2 * cw, 0, 3, 1}, {10 + 4 * cw, 0, 5, 1}, {10 + 5 * cw, 0, 6, 1}};
    EXPECT_EQ(Stops(), expected);
    struct Case
    {
        int Wanted, Stop;
    };
    // Offsets inside a sequence (2 and 4) take the stop after it, as a click there does.
    const Case cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(Build(0, c.Wanted).Stop, c.Stop) << c.Wanted;
}

TEST_F(CaretStops, RightToLeftTextStopsFollowThePlacedCharacters)
{
    const int styleNo = AddUnicodeStyle(dvbdRightToLeft);
    AddUnicodeText(QStringLiteral("\u05D0\u05D1\u05D2"), styleNo);
    AddUnicodeText(QStringLiteral("\u05D3\u05D4"), styleNo, false);
    doc.Place(0, 1, 3, 10, 5, 3 * cw, 15, true);
    doc.Place(1, 1, 2, 10 + 3 * cw, 5, 2 * cw, 15, false);
    Build(0, -1);
    // Logical order; the boundary before the first character of the second piece is left out.
    const std::vector<Stop> expected{{10 + 3 * cw, 0, 1, 0}, {10 + 2 * cw, 0, 2, 0}, {10 + cw, 0, 3, 0},
                                     {10, 0, 4, 0},          {10 + 4 * cw, 1, 2, 0}, {10 + 3 * cw, 1, 3, 0}};
    EXPECT_EQ(Stops(), expected);
    struct Case
    {
        int DNo, Wanted, Stop;
    };
    const Case cases[] = {{0, -1, 0}, {0, 0, 1}, {0, 2, 3}, {0, 9, 3}, {1, -1, 3}, {1, 0, 4}, {1, 1, 5}};
    for (const Case &c : cases)
        EXPECT_EQ(Build(c.DNo, c.Wanted).Stop, c.Stop) << c.DNo << " " << c.Wanted;
}

TEST_F(CaretStops, TextThatCannotBePlacedFallsBackToLeftToRightStops)
{
    // The draw item is narrower than the placed characters, so their positions are not trusted.
    const int styleNo = AddUnicodeStyle(dvbdRightToLeft);
    AddUnicodeText(QStringLiteral("\u05D0\u05D1"), styleNo);
    doc.Place(0, 1, 2, 10, 5, 2 * cw - 5, 15, true);
    Build(0, -1);
    ASSERT_EQ(stops.Count(), 3);
    EXPECT_EQ(stops.GetItem(0)->StopShift, 1);
    EXPECT_EQ(stops.GetItem(2)->StopX, 10 + 2 * cw - 5);
}

} // namespace
} // namespace dv::testing
