#include "../table/table_test_document.h"
#include "rtf_table_test_helpers.h"

#include "platform/sys_color.h"
#include "richtext/model/writers/rtf_writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Grid;
using testing::ImportDocument;
using testing::ImportTable;
using Lines = std::vector<std::string>;

// The library's own RTF of document.
QByteArray WrittenRtf(TCustomDVData &document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveRTFToStream(document, buffer, QByteArray(), false, bv::clWindow));
    return data;
}

TEST(RTFTableRoundTrip, OwnTablesComeBackWithTheirSizesAndSpans)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    testing::TableTestDocument source;
    TDVTableItemInfo &written = *source.AddTable(2, 3);
    written.BestWidth = -80;
    written.GetCell(0, 0)->BestWidth = 120;
    written.GetCell(0, 0)->BestHeight = 30;
    written.GetCell(0, 2)->BestWidth = -25;
    written.Rows->MergeCells(1, 0, false, true, 1, 2);
    written.GetCell(0, 0)->SetItemTextRaw(0, "A");
    written.GetCell(1, 0)->SetItemTextRaw(0, "B");

    ImportDocument target;
    const TDVTableItemInfo *table = ImportTable(target, WrittenRtf(source));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Grid(*table), (Lines{"A _ _", "B{1,2} - _"}));
    EXPECT_EQ(table->BestWidth, -80);
    EXPECT_EQ(table->GetCell(0, 0)->BestWidth, 120);
    EXPECT_EQ(table->GetCell(0, 0)->BestHeight, 30);
    EXPECT_EQ(table->GetCell(0, 2)->BestWidth, -25);
}

} // namespace
} // namespace dv
