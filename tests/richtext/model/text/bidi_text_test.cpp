#include "richtext/model/text/bidi_text.h"

#include "platform/shaped_extents.h"
#include "platform/sys_color.h"
#include "richtext/model/text/item_text.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;

// "ab" and two Hebrew letters: shown a, b, bet, alef (fixed metrics, em 12: 6 pixels each).
const QString Mixed = QStringLiteral("ab\u05D0\u05D1");

class BiDiText : public ::testing::Test
{
protected:
    BiDiText() { FCanvas.Font().Height = -12; }
    Canvas FCanvas{nullptr, TextMetricsSource::Fixed};
};

// The quick pass that spares text the search for right-to-left characters: false only for text without any,
// wherever one stands (the right-to-left mark among the general punctuation, a letter as the last unit), and
// false for the scripts that write left to right, Latin, Cyrillic, Devanagari, Han and emoji among them.
TEST(BiDiTextQuickPass, MayReadRightToLeftMissesNoRightToLeftCharacter)
{
    struct Case
    {
        const char16_t *Text;
        bool May;
    } cases[] = {
        {u"", false},
        {u"plain text", false},
        {u"caf\u00e9 e\u0301 \u041f\u0440\u0438\u0432\u0435\u0442", false},
        {u"\u0915\u093f\u0924\u093e\u092c \u6f22\u5b57 \U0001F600", false},
        {u"\u05e9\u05dc\u05d5\u05dd", true},
        {u"text then \u0627", true},
        {u"\u200fmarked", true},
        {u"Adlam \U0001E900\U0001E901", true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        EXPECT_EQ(MayReadRightToLeft(WideStringToRawUnicode(text)), c.May) << text.toStdString();
    }
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        if (!bv::platform::ReadsRightToLeft(unit))
            continue;
        const QString text = QStringLiteral("ab") + QChar(static_cast<char16_t>(unit));
        ASSERT_TRUE(MayReadRightToLeft(WideStringToRawUnicode(text))) << std::hex << static_cast<int>(unit);
    }
}

TEST_F(BiDiText, PlacementOrdersCharactersVisually)
{
    TDVTextPlacement p;
    ASSERT_TRUE(PlaceItemText(FCanvas, WideStringToRawUnicode(Mixed), dvioUnicode, p));
    EXPECT_EQ(p.Order, (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(p.RightToLeft, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(p.Width, 24);
    EXPECT_EQ(p.Height, 15);

    FCanvas.SetTextAlign(bv::platform::TA_RTLREADING);
    ASSERT_TRUE(PlaceItemText(FCanvas, WideStringToRawUnicode(Mixed), dvioUnicode, p));
    EXPECT_EQ(p.Order, (std::vector<int>{2, 3, 1, 0}));

    FCanvas.SetTextAlign(bv::platform::TA_LEFT);
    ASSERT_TRUE(PlaceItemText(FCanvas, WideStringToRawUnicode(QStringLiteral("a\u200B\u05D0")), dvioUnicode, p));
    EXPECT_EQ(p.Advances, (std::vector<int>{6, 0, 6}));
    EXPECT_EQ(p.Width, 12);

    FCanvas.SetTextCharacterExtra(2); // advances leave the character extra out
    ASSERT_TRUE(PlaceItemText(
        FCanvas, WideStringToRawUnicode(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1)), dvioUnicode, p));
    EXPECT_EQ(p.Advances, (std::vector<int>{6, 6, 0}));
    FCanvas.SetTextCharacterExtra(0);

    FCanvas.Font().Charset = 177; // Hebrew code page 1255
    ASSERT_TRUE(PlaceItemText(FCanvas, "ab\xE0\xE1", 0, p));
    EXPECT_EQ(p.Order, (std::vector<int>{0, 1, 3, 2}));
    EXPECT_FALSE(PlaceItemText(FCanvas, QByteArray(), 0, p));
}

TEST_F(BiDiText, CaretPositions)
{
    std::vector<int> positions;
    ASSERT_TRUE(GetBiDiCaretPositions(FCanvas, WideStringToRawUnicode(Mixed), positions, 24, dvioUnicode));
    EXPECT_EQ(positions, (std::vector<int>{0, 7, 13, 18, 12}));

    ASSERT_TRUE(GetBiDiCaretPositions(FCanvas, WideStringToRawUnicode(QStringLiteral("\u05D0\u05D1\u05D2")), positions,
                                      18, dvioUnicode));
    EXPECT_EQ(positions, (std::vector<int>{18, 12, 6, 0}));

    // the placement must agree with the formatted width within a pixel
    positions = {42};
    EXPECT_TRUE(GetBiDiCaretPositions(FCanvas, WideStringToRawUnicode(Mixed), positions, 25, dvioUnicode));
    positions = {42};
    EXPECT_FALSE(GetBiDiCaretPositions(FCanvas, WideStringToRawUnicode(Mixed), positions, 26, dvioUnicode));
    EXPECT_FALSE(GetBiDiCaretPositions(FCanvas, WideStringToRawUnicode(Mixed), positions, 22, dvioUnicode));
    EXPECT_EQ(positions, std::vector<int>{42});
}

TEST_F(BiDiText, MeasureRange)
{
    int left = -1, right = -1;
    ASSERT_TRUE(MeasureBiDiTextRange(FCanvas, WideStringToRawUnicode(Mixed), 1, 2, 24, dvioUnicode, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(0, 13));
    ASSERT_TRUE(MeasureBiDiTextRange(FCanvas, WideStringToRawUnicode(Mixed), 3, 2, 24, dvioUnicode, left, right));
    EXPECT_EQ(std::pair(left, right), std::pair(12, 13)); // positions 13 and 12, swapped
    EXPECT_FALSE(MeasureBiDiTextRange(FCanvas, WideStringToRawUnicode(Mixed), 4, 2, 24, dvioUnicode, left, right));
    EXPECT_FALSE(MeasureBiDiTextRange(FCanvas, WideStringToRawUnicode(Mixed), 0, 1, 24, dvioUnicode, left, right));
    EXPECT_FALSE(MeasureBiDiTextRange(FCanvas, WideStringToRawUnicode(Mixed), 1, 1, 30, dvioUnicode, left, right));
}

class BiDiDrawing : public ::testing::Test
{
protected:
    BiDiDrawing() : FImage(60, 20, QImage::Format_RGB32)
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FImage.fill(Qt::white);
    }

    // Draws characters first..last of Mixed placed at (10, 0) in red on blue.
    bool Draw(int first, int last, bool bidi = true, int expectedWidth = 24)
    {
        QPainter painter(&FImage);
        Canvas canvas(&painter, TextMetricsSource::Fixed);
        canvas.Font().Height = -12;
        canvas.Font().Color = Red;
        canvas.Brush().Color = Blue;
        return DrawBiDiTextRange(10, 0, 15, expectedWidth, dvioUnicode, bidi, first, last, canvas,
                                 WideStringToRawUnicode(Mixed));
    }

    bv::TColor At(int x, int y) const { return bv::platform::FromQColor(FImage.pixelColor(x, y)); }

    static constexpr bv::TColor Red = 0x0000FF;
    static constexpr bv::TColor Blue = 0xFF0000;
    QImage FImage;
};

TEST_F(BiDiDrawing, DrawsTheRightToLeftRunInItsVisualPlace)
{
    ASSERT_TRUE(Draw(3, 4));
    EXPECT_EQ(At(21, 5), bv::clWhite); // a and b are not drawn
    EXPECT_EQ(At(12, 5), bv::clWhite);
    EXPECT_EQ(At(22, 5), Red);  // bet at slot 2
    EXPECT_EQ(At(27, 5), Blue); // gap between the glyph boxes: opaque background
    EXPECT_EQ(At(28, 5), Red);  // alef at slot 3
    EXPECT_EQ(At(33, 14), Blue);
    EXPECT_EQ(At(34, 5), bv::clWhite);
}

TEST_F(BiDiDrawing, VisuallySeparateCharactersAreDrawnApart)
{
    ASSERT_TRUE(Draw(2, 3)); // b (slot 1) and alef (slot 3), with bet between them on screen
    EXPECT_EQ(At(10, 5), bv::clWhite);
    EXPECT_EQ(At(16, 5), Red);
    EXPECT_EQ(At(22, 5), bv::clWhite);
    EXPECT_EQ(At(28, 5), Red);
    EXPECT_EQ(At(33, 1), Blue);
}

TEST_F(BiDiDrawing, LeavesTheRangeToTheCallerWhenItCannotPlaceIt)
{
    EXPECT_FALSE(Draw(1, 2, false));
    EXPECT_FALSE(Draw(1, 2, true, 30));
    EXPECT_FALSE(Draw(3, 5));
    EXPECT_FALSE(Draw(2, 1));
    for (int x = 0; x < 60; ++x)
        ASSERT_EQ(At(x, 5), bv::clWhite) << x;
}

} // namespace
} // namespace dv
