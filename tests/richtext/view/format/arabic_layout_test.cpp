#include "bench_documents.h"
#include "platform/font_engine_qt.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/format/drawn_lines.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace dv {
namespace {

constexpr int RedStyle = 3;

// Arabic laid out by a view that measures with the real fonts (DejaVu Sans), in Unicode text styles: the three
// of the test sheet and a fourth, the normal one in red.
class ArabicLayoutTest : public dv_test::DocViewFixture
{
protected:
    ArabicLayoutTest()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        TFontInfo &red = *Style.TextStyles().Add();
        red.Assign(*Style.TextStyles().GetItem(dv_test::NormalStyle));
        red.Color = 0x0000FF;
        for (int s = 0; s < Style.TextStyles().Count(); ++s)
            Style.TextStyles().GetItem(s)->Unicode = true;
    }

    QFont QtFont(int styleNo) const
    {
        bv::platform::TFont font;
        Style.TextStyles().GetItem(styleNo)->AssignToFont(font);
        return bv::platform::ToQFont(font);
    }

    QString DrawItemText(int dNo) const
    {
        const TDVDrawLineInfo &drawItem = View->DVData().DrawItem(dNo);
        return View->DVData().GetItemTextW(drawItem.ItemNo).mid(drawItem.Offs - 1, drawItem.Length);
    }

    // The texts of a line's draw items from the left to the right.
    QStringList ShownFromTheLeft(const TDVDrawnLine &line) const
    {
        std::vector<int> order;
        for (int dNo = line.First; dNo < line.End; ++dNo)
            order.push_back(dNo);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return View->DVData().DrawItem(a).Left < View->DVData().DrawItem(b).Left; });
        QStringList texts;
        for (int dNo : order)
            texts.append(DrawItemText(dNo));
        return texts;
    }
};

// Laid out as wide as Qt draws it: joined letters are narrower than the same letters alone, whose sum laid
// Arabic out a third wider than drawn. A word whose first letter is red lies in two runs, each shaped with
// the other beside it; apart, the letters at the runs' edge took their unjoined forms and widths.
TEST_F(ArabicLayoutTest, TextIsLaidOutAsWideAsQtDrawsIt)
{
    const QString greeting =
        QString::fromUtf16(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645 ");
    const QString book = QString::fromUtf16(u"\u0643\u062a\u0627\u0628");
    struct Case
    {
        const char *Name;
        std::vector<std::pair<QString, int>> Runs;
        int MeasuredIn;
    };
    const Case cases[] = {
        {"one run", {{greeting + book + u' ', dv_test::NormalStyle}}, dv_test::NormalStyle},
        {"a word in two runs", {{book.left(1), RedStyle}, {book.mid(1), dv_test::NormalStyle}}, dv_test::NormalStyle},
        {"a word in three runs among others",
         {{greeting + book.left(1), dv_test::NormalStyle},
          {book.mid(1, 2), RedStyle},
          {book.mid(3) + u' ' + greeting, dv_test::NormalStyle}},
         dv_test::NormalStyle},
        {"bold", {{greeting + book, dv_test::BoldStyle}}, dv_test::BoldStyle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Data().Clear();
        QString whole;
        for (const auto &[text, styleNo] : c.Runs) {
            Data().AddTextItem(WideStringToRawUnicode(text), styleNo, whole.isEmpty() ? 0 : -1);
            whole += text;
        }
        View->resize(800, 200);
        View->Format();
        ASSERT_EQ(Data().DrawItemCount(), static_cast<int>(c.Runs.size()));
        int laidOut = 0;
        for (int dNo = 0; dNo < Data().DrawItemCount(); ++dNo)
            laidOut += Data().DrawItem(dNo).Width;
        // Each draw item's width is rounded on its own.
        EXPECT_NEAR(laidOut, QFontMetricsF(QtFont(c.MeasuredIn)).horizontalAdvance(whole), c.Runs.size());
    }
}

// Many paragraphs of Arabic wrap into as many lines as QTextDocument makes of them at the same width and in
// the same fonts (measured letter by letter, a quarter more).
TEST_F(ArabicLayoutTest, ParagraphsTakeAsManyLinesAsInQTextDocument)
{
    constexpr int Paragraphs = 300;
    bvbench::SetUpUnicodeDocumentStyle(Style);
    View->LeftMargin = View->RightMargin = View->TopMargin = View->BottomMargin = 0;
    bvbench::FillUnicodeDocument(Data(), Paragraphs, bvbench::ArabicParagraph);
    View->resize(500, 400);
    View->Format();
    const auto viewLines = static_cast<int>(DrawnLines(Data()).size());

    QTextDocument document;
    bvbench::FillTextDocument(document, Style, Paragraphs, bvbench::ArabicParagraph);
    document.setTextWidth(Data().WrapWidth);
    ASSERT_GT(document.size().height(), 0);
    int documentLines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        documentLines += block.layout()->lineCount();
    EXPECT_GT(documentLines, Paragraphs);
    EXPECT_NEAR(viewLines, documentLines, documentLines / 100);
}

// Word processors write Arabic a word a run, with the spaces between in runs of their own marked left to
// right. A space between two right-to-left words takes their direction whatever run it lies in, so the first
// paragraph shows its words in the order of the second, which holds the same words in one run: the first
// word rightmost. Both lines are right-aligned, and as wide as each other.
TEST_F(ArabicLayoutTest, WordsWrittenARunEachShowInTheirOrder)
{
    QFile file(QStringLiteral(BV_TEST_FIXTURES "/rtf/arabic_words_in_runs.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Show(700, 300);
    LoadRTF(file.readAll());
    const std::vector<TDVDrawnLine> lines = DrawnLines(Data());
    ASSERT_EQ(lines.size(), 2u);
    const QStringList words = {QString::fromUtf16(u"\u0627\u0644\u0623\u0648\u0644"),
                               QString::fromUtf16(u"\u0627\u0644\u062b\u0627\u0646\u064a"),
                               QString::fromUtf16(u"\u0627\u0644\u062b\u0627\u0644\u062b")};
    EXPECT_EQ(ShownFromTheLeft(lines[0]),
              (QStringList{words[2], QStringLiteral(" "), words[1], QStringLiteral(" "), words[0]}));
    ASSERT_EQ(lines[1].End - lines[1].First, 1);

    const auto span = [&](const TDVDrawnLine &line) {
        int left = Data().DrawItem(line.First).Left;
        int right = left;
        for (int dNo = line.First; dNo < line.End; ++dNo) {
            left = std::min(left, Data().DrawItem(dNo).Left);
            right = std::max(right, Data().DrawItem(dNo).Left + Data().DrawItem(dNo).Width);
        }
        return std::make_pair(left, right);
    };
    const auto [runsLeft, runsRight] = span(lines[0]);
    const auto [oneLeft, oneRight] = span(lines[1]);
    EXPECT_NEAR(runsRight, oneRight, 1);
    EXPECT_NEAR(runsLeft, oneLeft, 5);
}

// In paragraphs without a reading order, right-to-left words written a run each show in their order (the first
// rightmost) and left-to-right words in theirs, on lines after one another of either kind; a paragraph laid out
// again alone, as after an edit, keeps its order.
TEST_F(ArabicLayoutTest, RunsShowInTheirOrderInParagraphsWithoutAReadingOrder)
{
    const QStringList arabic = {QString::fromUtf16(u"\u0627\u0644\u0623\u0648\u0644"),
                                QString::fromUtf16(u"\u0627\u0644\u062b\u0627\u0646\u064a"),
                                QString::fromUtf16(u"\u0627\u0644\u062b\u0627\u0644\u062b")};
    const QStringList latin = {QStringLiteral("lorem"), QStringLiteral("ipsum"), QStringLiteral("dolor")};
    const QString space = QStringLiteral(" ");
    const QStringList paragraphs[] = {latin, arabic, arabic, latin, arabic};
    for (const QStringList &words : paragraphs)
        for (int w = 0; w < words.size(); ++w) {
            if (w > 0)
                Data().AddTextItem(WideStringToRawUnicode(space), dv_test::NormalStyle, -1);
            Data().AddTextItem(WideStringToRawUnicode(words[w]), w == 1 ? RedStyle : dv_test::NormalStyle,
                               w == 0 ? 0 : -1);
        }
    ASSERT_EQ(Style.ParaStyles().GetItem(0)->BiDiMode, dvbdUnspecified);
    Show(700, 300);
    View->Format();

    const QStringList latinShown = {latin[0], space, latin[1], space, latin[2]};
    const QStringList arabicShown = {arabic[2], space, arabic[1], space, arabic[0]};
    const auto expectOrders = [&] {
        const std::vector<TDVDrawnLine> lines = DrawnLines(Data());
        ASSERT_EQ(lines.size(), std::size(paragraphs));
        for (size_t p = 0; p < lines.size(); ++p)
            EXPECT_EQ(ShownFromTheLeft(lines[p]), paragraphs[p] == latin ? latinShown : arabicShown) << p;
    };
    expectOrders();
    for (size_t p = 0; p < std::size(paragraphs); ++p) {
        SCOPED_TRACE(p);
        const TDVDrawnLine line = DrawnLines(Data())[p];
        Data().ReformatLines(line.First, line.End - 1, 0);
        expectOrders();
    }
}

} // namespace
} // namespace dv
