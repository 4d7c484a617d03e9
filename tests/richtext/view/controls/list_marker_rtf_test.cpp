#include "doc_view_fixture.h"
#include "marker_font_document.h"

#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>

#include <iterator>

#include <gtest/gtest.h>

namespace dv {
namespace {

using ListMarkerRTFTest = dv_test::DocViewFixture;

QByteArray WrittenRTF(TDocView &view)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(view.SaveRTFToStream(buffer, false));
    return rtf;
}

// Other readers draw a number in its list level's character properties over those of the item's text: the level
// states the marker's styles, the ones it lacks switched off, and the marker's own text in the \listtext group
// (for readers without list tables) has them too. The library's own import reads the same marker font back.
TEST_F(ListMarkerRTFTest, NumbersKeepTheirMarkerFont)
{
    // For each of MarkerFontCases in turn.
    const struct
    {
        // The marker's character properties after its font and size, in the level and after "\listtext\pard\plain".
        const char *Level;
        const char *ListText;
    } expected[] = {
        {"\\b\\fs20\\i0\\ulnone\\strike0}", "\\b\\fs20 1."},
        // The item's bold stays off the number.
        {"\\fs20\\b0\\i0\\ulnone\\strike0}", "\\fs20 1."},
        {"\\i\\ul\\fs20\\b0\\strike0}", "\\i\\ul\\fs20 1."},
        // Red is entry 6 of the colour table.
        {"\\fs20\\cf6\\b0\\i0\\ulnone\\strike0}", "\\fs20\\cf6 1."},
    };
    static_assert(std::size(expected) == std::size(dv_test::MarkerFontCases));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto &c = expected[i];
        const dv_test::MarkerFontCase &document = dv_test::MarkerFontCases[i];
        SCOPED_TRACE(document.Name);
        Style.ListStyles().Clear();
        Data().Clear();
        dv_test::FillMarkerFontDocument(Style, Data(), document);
        const QByteArray rtf = WrittenRTF(*View);
        const qsizetype level = rtf.indexOf("{\\listlevel");
        ASSERT_GE(level, 0) << rtf.toStdString();
        // The level group ends its line.
        const QByteArray levelGroup = rtf.mid(level, rtf.indexOf("}\r\n", level) + 1 - level);
        EXPECT_TRUE(levelGroup.endsWith(c.Level)) << levelGroup.toStdString();
        EXPECT_EQ(rtf.count("{\\listtext\\pard\\plain\\f0" + QByteArray(c.ListText)), 1) << rtf.toStdString();
        EXPECT_EQ(rtf.count("{\\listtext\\pard\\plain\\f0" + QByteArray(c.ListText).replace("1.", "2.")), 1);

        TDVStyle readStyle;
        readStyle.TextStyles().Add()->FontName = QStringLiteral("DejaVu Sans");
        readStyle.ParaStyles().Add();
        TDocView reader;
        reader.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        reader.SetStyle(&readStyle);
        reader.GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
        reader.GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
        QBuffer buffer(const_cast<QByteArray *>(&rtf));
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(reader.LoadRTFFromStream(buffer));
        ASSERT_EQ(readStyle.ListStyles().Count(), 1);
        const TDVMarkerFont &read = readStyle.ListStyles()[0]->Levels.GetItem(0)->GetFont();
        EXPECT_EQ(read.Style, document.MarkerStyles);
        EXPECT_EQ(read.Color, document.MarkerColor);
        EXPECT_EQ(read.Size(), 10);
        EXPECT_EQ(read.Name, QStringLiteral("DejaVu Sans"));
    }
}

} // namespace
} // namespace dv
