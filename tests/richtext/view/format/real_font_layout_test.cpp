#include "test_formatted_document.h"

#include <QByteArray>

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

} // namespace
} // namespace dv
