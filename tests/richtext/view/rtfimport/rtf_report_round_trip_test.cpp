// Reports another program wrote, round-tripped through the library's RTF: read, written and read again, they
// must give the document the first reading gave.
#include "import_test_document.h"
#include "rtf_table_test_helpers.h"

#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/writers/text_writer.h"
#include "support/first_difference.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Grid;
using testing::Import;
using testing::ImportDocument;
using testing::WrittenRtf;

// The document that rtf reads as, written by the library and read again: the plain text and the grids of the
// second reading, then those of the first (empty when they agree).
std::string RoundTripDifference(const QByteArray &rtf)
{
    ImportDocument first;
    TDVRTFReaderProperties options;
    EXPECT_EQ(Import(first, rtf, options), rtf_ec_OK);
    ImportDocument second;
    EXPECT_EQ(Import(second, WrittenRtf(first), options), rtf_ec_OK);
    const auto described = [](TCustomDVData &document) {
        QByteArray plain;
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(SaveTextToStream(document, QByteArray(), buffer, 80, false, false, false, false));
        std::string text = plain.toStdString();
        for (int i = 0; i < document.GetItemCount(); ++i)
            if (const auto *table = dynamic_cast<const TDVTableItemInfo *>(document.GetItem(i)))
                for (const std::string &row : Grid(*table))
                    text += "\n" + row;
        return QByteArray::fromStdString(text);
    };
    return bvtest::FirstDifference(described(second), described(first));
}

// Another writer's merged cells end where the cell before them ends (\clmg, \clmrg): each is a slot of its
// own, a column without width that only spans cross. The library writes such a column's end apart from the one
// before, so it reads back with the slots that span it.
TEST(RTFReportRoundTrip, ColumnsOnlyMergedCellsEndAtComeBack)
{
    const QByteArray rtf = testing::TableRtf(
        "\\trowd\\trgaph0\\clmg\\cellx6000\\clmrg\\cellx6000\\clmrg\\cellx6000\\pard\\intbl "
        "T\\cell\\cell\\cell\\intbl\\row "
        "\\trowd\\trgaph0\\clmg\\cellx4000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl A\\cell\\cell B\\cell\\intbl\\row "
        "\\trowd\\trgaph0\\cellx300\\cellx4000\\cellx6000\\pard\\intbl C\\cell D\\cell E\\cell\\intbl\\row ");
    ImportDocument read;
    TDVRTFReaderProperties options;
    ASSERT_EQ(Import(read, rtf, options), rtf_ec_OK);
    ASSERT_NE(testing::FindTable(read), nullptr);
    ASSERT_EQ(Grid(*testing::FindTable(read)),
              (std::vector<std::string>{"T{1,6} - - - - -", "A{1,3} - - B _ _", "C D E{1,2} - _ _"}))
        << "the reading the round trip starts from";
    EXPECT_EQ(RoundTripDifference(rtf), "");
}

// Reports of a report generator (kept beside the repository, in ../shared/fixtures): tables whose rows end with
// "\intbl\row", merged cells, empty cells and empty paragraphs between tables, sections, and headers holding
// tables. In the second, some columns end only inside merged cells: no row has a cell ending there.
TEST(RTFReportRoundTrip, TheLibrarysRTFOfAReportReadsBackAsTheReport)
{
    for (const char *name : {"report-tables-a.rtf", "report-tables-b.rtf"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(BV_SHARED_FIXTURES "/rtf-round-trip/") + QLatin1String(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "reference file " << path.toStdString()
                         << " is missing: it is kept beside the repository, in ../shared/fixtures. To run this "
                            "check, configure with -DBV_SHARED_FIXTURES_DIR=<folder holding rtf-round-trip>.";
        EXPECT_EQ(RoundTripDifference(file.readAll()), "") << "the document read back (then the one written)";
    }
}

} // namespace
} // namespace dv
