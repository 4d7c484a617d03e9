#include "test_formatted_document.h"

#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestFormattedDocument;

// A document measured with a real font (DejaVu Sans through Qt) instead of the fixed metrics.
class RealFontDocument : public TestFormattedDocument
{
public:
    RealFontDocument() : TestFormattedDocument(bv::platform::TextMetricsSource::Qt)
    {
        for (int i = 0; i < Style.TextStyles().Count(); ++i)
            Style.TextStyles().GetItem(i)->FontName = QStringLiteral("DejaVu Sans");
    }
};

const QByteArray Text = "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs. "
                        "Sphinx of black quartz, judge my vow! Incomprehensibilities notwithstanding, "
                        "we proceed.";

// Whatever the font and width, wrapped lines stay inside the line, follow each other downwards, and show every
// character of the text in order exactly once (only the spaces at the breaks are left out).
TEST(RealFontLayout, WrappedLinesKeepTheirInvariants)
{
    for (TDVAlignment alignment : {dvaLeft, dvaRight, dvaCenter, dvaJustify}) {
        for (int width = 120; width <= 420; width += 37) {
            RealFontDocument doc;
            doc.ClientWidth = width;
            doc.Style.ParaStyles().GetItem(0)->Alignment = alignment;
            doc.AddText(Text);
            doc.FormatAll();
            SCOPED_TRACE(::testing::Message() << "alignment " << int(alignment) << " width " << width);
            ASSERT_GT(doc.DrawItemCount(), 1);
            const int right = width - 5;
            QByteArray shown;
            int expectedOffs = 1;
            int lastTop = -1;
            for (int d = 0; d < doc.DrawItemCount(); ++d) {
                const TDVDrawLineInfo &item = doc.DrawItem(d);
                if (item.FromNewLine) {
                    EXPECT_GT(item.Top, lastTop);
                    lastTop = item.Top;
                    if (item.Offs == expectedOffs + 1 && Text[expectedOffs - 1] == ' ')
                        ++expectedOffs; // the space consumed at the break
                }
                EXPECT_EQ(item.Offs, expectedOffs) << d;
                expectedOffs = item.Offs + item.Length;
                shown += Text.mid(item.Offs - 1, item.Length);
                EXPECT_GE(item.Left, 5) << d;
                EXPECT_LE(item.Left + item.Width, right) << d;
            }
            EXPECT_EQ(expectedOffs, Text.size() + 1);
            EXPECT_EQ(QByteArray(shown).replace(" ", ""), QByteArray(Text).replace(" ", ""));
        }
    }
}

// Paragraphs that must be shaped to be measured as drawn: a phrase of each script repeated over a few lines.
std::vector<QString> ShapedParagraphs()
{
    const QString phrases[] = {
        QString::fromUtf16(u"\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e "
                           u"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f \u0939\u093f\u0928\u094d\u0926"
                           u"\u0940 \u092d\u093e\u0937\u093e \u0935\u093f\u0926\u094d\u092f\u093e\u0932\u092f"),
        QString::fromUtf16(u"A\u0308kn e\u0301te\u0301 o\u0302\u0323 na\u0303o plain words se\u0301ance"),
        QString::fromUtf16(u"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22 \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 "
                           u"\u0e04\u0e23\u0e31\u0e1a"),
        QString::fromUtf16(u"\u09ac\u09be\u0982\u09b2\u09be \u09ad\u09be\u09b7\u09be \u0995\u09cd\u09b7 mixed "
                           u"\u0924\u0947abc"),
    };
    std::vector<QString> paragraphs;
    for (const QString &phrase : phrases) {
        QString paragraph = phrase;
        for (int i = 0; i < 5; ++i)
            paragraph += u' ' + phrase;
        paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

// A real-font document holding one paragraph of Unicode text, laid out at width.
void LayOutUnicode(RealFontDocument &doc, const QByteArray &raw, int width)
{
    doc.ClientWidth = width;
    doc.Style.TextStyles().GetItem(0)->Unicode = true;
    doc.AddText(raw);
    doc.FormatAll();
}

// The width of item text measured alone in the font of a canvas, on a canvas of its own.
int MeasuredAlone(const bv::platform::Canvas &like, const QByteArray &raw)
{
    bv::platform::Canvas alone(nullptr, bv::platform::TextMetricsSource::Qt);
    alone.Font() = like.Font();
    return GetItemTextWidth(raw, alone, dvioUnicode);
}

// Text that must be shaped is laid out from one measurement of each item, yet it breaks where lines measured
// alone break: each line is as wide as its text measured alone (which places its carets), fits, and would not
// fit with the next word.
TEST(RealFontLayout, ShapedTextBreaksWhereItsLinesMeasuredAloneWould)
{
    for (const QString &paragraph : ShapedParagraphs()) {
        const QByteArray raw = WideStringToRawUnicode(paragraph);
        for (int width = 150; width <= 400; width += 83) {
            RealFontDocument doc;
            LayOutUnicode(doc, raw, width);
            SCOPED_TRACE(::testing::Message() << paragraph.first(12).toStdString() << " at width " << width);
            ASSERT_GT(doc.DrawItemCount(), 1);
            const int lineWidth = width - 10;
            for (int d = 0; d < doc.DrawItemCount(); ++d) {
                const TDVDrawLineInfo &line = doc.DrawItem(d);
                EXPECT_EQ(line.Width,
                          MeasuredAlone(doc.LayoutCanvas, CopyItemText(raw, line.Offs, line.Length, dvioUnicode)))
                    << "line " << d;
                EXPECT_LE(line.Width, lineWidth) << "line " << d;
                if (d + 1 == doc.DrawItemCount())
                    continue;
                int nextWordEnd = doc.DrawItem(d + 1).Offs;
                while (nextWordEnd <= paragraph.size() && paragraph[nextWordEnd - 1] != u' ')
                    ++nextWordEnd;
                const QByteArray withNextWord = CopyItemText(raw, line.Offs, nextWordEnd - line.Offs, dvioUnicode);
                EXPECT_GT(MeasuredAlone(doc.LayoutCanvas, withNextWord), lineWidth) << "line " << d;
            }
        }
    }
}

// Laid out again after its text or its font changed, a paragraph is measured anew: it breaks as a document made
// with the new text or font does, although its canvas measured the old text before.
TEST(RealFontLayout, ShapedTextIsMeasuredAgainWhenItsTextOrFontChanged)
{
    const QString before = ShapedParagraphs()[0];
    // As many characters: every virama becomes a vowel sign, so no conjunct stays.
    const QString after = QString(before).replace(QChar(0x094D), QChar(0x093E));
    RealFontDocument doc;
    LayOutUnicode(doc, WideStringToRawUnicode(before), 260);
    const std::vector<testing::DrawBox> first = testing::DrawBoxes(doc);

    doc.SetItemTextRaw(0, WideStringToRawUnicode(after));
    doc.FormatAll();
    RealFontDocument edited;
    LayOutUnicode(edited, WideStringToRawUnicode(after), 260);
    EXPECT_EQ(testing::DrawBoxes(doc), testing::DrawBoxes(edited));
    EXPECT_NE(testing::DrawBoxes(doc), first);

    doc.Style.TextStyles().GetItem(0)->Size = 12;
    doc.FormatAll();
    RealFontDocument larger;
    larger.Style.TextStyles().GetItem(0)->Size = 12;
    LayOutUnicode(larger, WideStringToRawUnicode(after), 260);
    EXPECT_EQ(testing::DrawBoxes(doc), testing::DrawBoxes(larger));
}

} // namespace
} // namespace dv
