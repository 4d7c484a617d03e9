#include "richtext/model/text/text_measure.h"

#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;
using bv::platform::TSize;

// The fixed metrics at em 12: every character 6 pixels wide, ideographs 12, cells 15 high.
class TextMeasure : public ::testing::Test
{
protected:
    TextMeasure() { FCanvas.Font().Height = -12; }
    ~TextMeasure() override { DVIsNTPlatform = true; }

    Canvas FCanvas{nullptr, TextMetricsSource::Fixed};
};

TEST_F(TextMeasure, ZeroWidthCharactersTakeNoRoom)
{
    TSize size;
    ASSERT_TRUE(GetUnicodeTextExtent(FCanvas, u"a\u200Bb\u2060\u200Bc\u200D", size));
    EXPECT_EQ(size, (TSize{18, 15}));
    EXPECT_EQ(GetItemTextWidth(WideStringToRawUnicode(QStringLiteral("a\u200Bb")), FCanvas, dvioUnicode), 12);
    EXPECT_EQ(GetItemTextWidth(WideStringToRawUnicode(QStringLiteral("a\u4E00")), FCanvas, dvioUnicode), 18);
    EXPECT_EQ(GetItemTextWidth(QByteArray("a\0b", 3), FCanvas, dvioUnicode), 6); // a damaged odd last byte
    FCanvas.SetTextCharacterExtra(1); // the zero-width character's extra goes with it
    EXPECT_EQ(GetItemTextWidth(WideStringToRawUnicode(QStringLiteral("a\u200Bb")), FCanvas, dvioUnicode), 14);
}

// 8-bit text is measured character by character in the code page of the font's charset: 'a', one ideograph of
// two bytes, 'b'. Both bytes of the ideograph share its extent, and nothing is read past the text, whichever
// East Asian page it is in, the Mac ones (charsets 78 to 81) as much as the Windows ones.
TEST_F(TextMeasure, SingleByteTextIsReadInTheFontsCodePage)
{
    EXPECT_EQ(GetItemTextWidth("abc", FCanvas, 0), 18);
    const struct
    {
        uint8_t charset;
        QByteArray ideograph;
    } cases[] = {
        {128, "\x88\xEA"}, // Shift-JIS (932)
        {78, "\x88\xEA"},  // Mac Japanese (10001)
        {134, "\xD6\xD0"}, // GBK (936)
        {80, "\xD6\xD0"},  // Mac Simplified Chinese (10008)
        {136, "\xA4\xA4"}, // Big5 (950)
        {81, "\xA4\xA4"},  // Mac Traditional Chinese (10002)
        {129, "\xC7\xD1"}, // Korean (949)
        {79, "\xC7\xD1"},  // Mac Korean (10003)
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.charset));
        FCanvas.Font().Charset = c.charset;
        const QByteArray text = "a" + c.ideograph + "b";
        int extents[4] = {};
        int fit = -1;
        TSize size;
        ASSERT_TRUE(GetAnsiTextExtentExPoint(FCanvas, text, 17, &fit, extents, size));
        EXPECT_EQ(fit, 1);
        EXPECT_EQ(std::vector<int>(extents, extents + 4), (std::vector<int>{6, 18, 18, 24}));
        EXPECT_EQ(size.cx, 24);
        EXPECT_EQ(GetItemTextWidth(text, FCanvas, 0), 24);
        GetItemTextFit(FCanvas, text, 18, fit, nullptr, 0);
        EXPECT_EQ(fit, 3);
        // Three ideographs: a text of six bytes is three characters wide, not six.
        EXPECT_EQ(GetItemTextWidth(c.ideograph + c.ideograph + c.ideograph, FCanvas, 0), 36);
    }
}

TEST_F(TextMeasure, TextFitDiscountsZeroWidthCharacters)
{
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("a\u200Bbc"));
    struct Case
    {
        int maxExtent, fit;
    } cases[] = {{5, 0}, {6, 1}, {12, 2}, {13, 3}, {18, 3}, {19, 4}, {100, 4}};
    for (const Case &c : cases) {
        int fit = -1;
        int extents[4] = {};
        TSize size;
        GetTextFit(FCanvas, text, 4, c.maxExtent, fit, extents, dvioUnicode, size);
        EXPECT_EQ(fit, c.fit) << c.maxExtent;
        EXPECT_EQ(std::vector<int>(extents, extents + 4), (std::vector<int>{6, 6, 12, 18}));
        EXPECT_EQ(size.cx, 24); // as the canvas measured it
        int fitWithoutArray = -1;
        GetTextFit(FCanvas, text, 4, c.maxExtent, fitWithoutArray, nullptr, dvioUnicode, size);
        EXPECT_EQ(fitWithoutArray, c.fit);
    }
}

TEST_F(TextMeasure, TextFitWithoutTheNTPlatformMeasuresPrefixes)
{
    DVIsNTPlatform = false;
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("a\u200Bbc"));
    struct Case
    {
        int maxExtent, fit;
        std::vector<int> extents;
        int cx;
    } cases[] = {{5, 0, {0, 0, 0, 0}, 6}, {12, 3, {6, 6, 12, 0}, 18}, {18, 4, {6, 6, 12, 18}, 18}};
    for (const Case &c : cases) {
        int fit = -1;
        int extents[4] = {};
        TSize size;
        GetTextFit(FCanvas, text, 4, c.maxExtent, fit, extents, dvioUnicode, size);
        EXPECT_EQ(fit, c.fit) << c.maxExtent;
        EXPECT_EQ(std::vector<int>(extents, extents + 4), c.extents);
        EXPECT_EQ(size.cx, c.cx);
    }
}

TEST_F(TextMeasure, TextFitOfNothingTouchesNothing)
{
    int fit = 7;
    int extents[2] = {-1, -1};
    TSize size{99, 99};
    GetTextFit(FCanvas, "ab", 0, 100, fit, extents, 0, size);
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(extents[0], -1);
    EXPECT_EQ(size, (TSize{99, 99}));
    GetItemTextFit(FCanvas, QByteArray(), 100, fit, nullptr, dvioUnicode);
    EXPECT_EQ(fit, 0);
}

TEST_F(TextMeasure, TextFitCountsAreLimitedToTheText)
{
    int fit = -1;
    int extents[3] = {};
    TSize size;
    GetTextFit(FCanvas, "abc", 2, 100, fit, extents, 0, size);
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(size.cx, 12);
    GetTextFit(FCanvas, "ab", 5, 100, fit, extents, 0, size);
    EXPECT_EQ(fit, 2);
}

} // namespace
} // namespace dv
