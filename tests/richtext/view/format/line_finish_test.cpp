#include "richtext/view/format/line_finish.h"

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/para_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(LineFinish, AlignmentShiftByAlignment)
{
    struct Case
    {
        TDVAlignment Alignment;
        int Free;
        int Shift;
    };
    const Case cases[] = {
        {dvaLeft, 30, 0},    {dvaRight, 30, 30}, {dvaRight, -7, -7}, // an overflowing line moves left
        {dvaCenter, 31, 15}, {dvaCenter, -9, 0},                     // centring never moves left
        {dvaJustify, 30, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlignmentShift(c.Alignment, c.Free), c.Shift) << int(c.Alignment) << " " << c.Free;
}

TEST(LineFinish, JustificationAppliesToInnerLinesOfJustifiedParagraphsWithoutReadingOrder)
{
    EXPECT_TRUE(IsJustifiedLine(dvaJustify, false, false));
    EXPECT_FALSE(IsJustifiedLine(dvaJustify, true, false));
    EXPECT_FALSE(IsJustifiedLine(dvaJustify, false, true));
    EXPECT_FALSE(IsJustifiedLine(dvaLeft, false, false));
}

TEST(LineFinish, JustificationSharesGiveTheRemainderToLaterGaps)
{
    EXPECT_EQ(JustificationShares(10, 3), (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(JustificationShares(11, 4), (std::vector<int>{2, 3, 3, 3}));
    EXPECT_EQ(JustificationShares(2, 3), (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(JustificationShares(10, 0).empty());
}

TEST(LineFinish, LineSpacingExtra)
{
    TDVDeviceResolution screen;
    TDVDeviceResolution printer;
    printer.DevicePpiX = printer.DevicePpiY = 192;
    struct Case
    {
        TDVLineSpacingType Type;
        int Spacing;
        bool HasText;
        const TDVDeviceResolution *Res;
        int Extra;
    };
    // The line's text spans y 10 .. 30 (20 pixels high).
    const Case cases[] = {
        {dvlsPercent, 100, true, &screen, 0},     {dvlsPercent, 150, true, &screen, 10},
        {dvlsPercent, 200, true, &screen, 20},    {dvlsPercent, 60, true, &screen, -8},
        {dvlsPercent, 50, true, &screen, -10},    {dvlsPercent, 40, true, &screen, 0}, // below 50 % counts as 100 %
        {dvlsPercent, 150, false, &screen, 0},                                         // no text on the line
        {dvlsSpaceBetween, 6, true, &screen, 6},  {dvlsSpaceBetween, 6, true, &printer, 12},
        {dvlsSpaceBetween, -4, true, &screen, 0},
    };
    for (const Case &c : cases) {
        TParaInfo para;
        para.LineSpacingType = c.Type;
        para.LineSpacing = c.Spacing;
        EXPECT_EQ(LineSpacingExtra(para, c.HasText, 10, 30, *c.Res), c.Extra) << int(c.Type) << " " << c.Spacing;
    }
}

TEST(LineFinish, PendingTabGrowth)
{
    struct Case
    {
        TDVTabAlign Align;
        int Stop;
        int TabEnd;
        int LineEnd;
        int Growth;
    };
    // The line's right edge is at 200.
    const Case cases[] = {
        {dvtaRight, 150, 60, 100, 50},  // the text after the tab ends at the stop
        {dvtaRight, 300, 60, 100, 100}, // a stop beyond the right edge counts as the edge
        {dvtaRight, 150, 60, 170, 0},   // text already past the stop
        {dvtaCenter, 150, 60, 100, 70}, // (300 - 60 - 100) / 2: the text from 60 to 100 centred on 150
        {dvtaCenter, 300, 60, 100, 120}, {dvtaCenter, 50, 60, 100, 0}, {dvtaLeft, 150, 60, 100, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PendingTabGrowth(c.Align, c.Stop, 200, c.TabEnd, c.LineEnd), c.Growth)
            << int(c.Align) << " " << c.Stop << " " << c.LineEnd;
}

TEST(LineFinish, VisualOrderOfMixedRuns)
{
    // Pieces by their text: "R" stands for an Arabic word, "L" for a Latin one.
    const QString r = QStringLiteral(u"\u0643\u062A\u0627\u0628");
    const QString l = QStringLiteral("word");
    const QString space = QStringLiteral(" ");
    const QString picture(QChar::ObjectReplacementCharacter);
    struct Case
    {
        std::vector<QString> Pieces;
        TDVBiDiMode Para;
        std::vector<int> Order;
    };
    const Case cases[] = {
        {{l, space, l}, dvbdLeftToRight, {0, 1, 2}},
        {{l, space, r, r, space}, dvbdLeftToRight, {0, 1, 3, 2, 4}}, // a right-to-left run comes out reversed,
                                                                     // its trailing space stays at the end
        {{r, r, r}, dvbdRightToLeft, {2, 1, 0}},
        {{r, space, l, l, space, r}, dvbdRightToLeft, {5, 4, 2, 3, 1, 0}}, // a left-to-right run keeps its order
        // Right-to-left words written a run each, the spaces between them in runs of their own: the spaces take
        // the words' direction, and the whole sequence reads right to left in a left-to-right paragraph.
        {{r, space, r, space, r}, dvbdLeftToRight, {4, 3, 2, 1, 0}},
        {{r, space, r, space, r}, dvbdRightToLeft, {4, 3, 2, 1, 0}},
        // A picture between right-to-left words goes with them; a tab ends the run.
        {{r, picture, r}, dvbdLeftToRight, {2, 1, 0}},
        {{r, QStringLiteral("\t"), r}, dvbdLeftToRight, {0, 1, 2}},
        // A piece holding both directions is drawn as one and stands where its outermost text does.
        {{l, l + space + r, l}, dvbdLeftToRight, {0, 1, 2}},
        {{r, r + space + l, r}, dvbdRightToLeft, {2, 1, 0}},
        // An empty piece divides no run.
        {{r, QString(), r}, dvbdLeftToRight, {2, 1, 0}},
        {{QString(), l}, dvbdRightToLeft, {1, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VisualOrder(PieceLevels(c.Pieces, c.Para)), c.Order) << c.Pieces.size() << " " << int(c.Para);
}

} // namespace
} // namespace dv
