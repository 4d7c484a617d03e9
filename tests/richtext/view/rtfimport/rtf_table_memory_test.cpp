#include "richtext/model/rtf/rtf_reader.h"
#include "rtf_table_test_helpers.h"
#include "support/heap_in_use.h"
#include "support/rtf_import_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::FindTable;
using testing::Row;
using testing::TableRtf;

// A long imported table keeps its cells small: each cell is one document of one paragraph, and what every
// cell would hold alike (the item slots a longer document needs, the access to the style sheet) is not
// kept once per cell.
TEST(RTFTableMemory, CellsOfALongTableKeepNoSpareSlotsOrCopiesOfTheirDocumentsState)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator is not seen by mallinfo2";
#endif
    constexpr int Rows = 2000;
    QByteArray body;
    for (int r = 0; r < Rows; ++r)
        body += Row("\\cellx2000\\cellx4000\\cellx6000", {"a", "b", "c"});
    const QByteArray rtf = TableRtf(body);

    // A document that records nothing of what the import tells it.
    const int64_t before = dv_test::HeapInUse();
    dv_test::RTFImportDocument document;
    TDVRTFReaderProperties options;
    int itemNo = 0;
    ASSERT_EQ(dv_test::ImportRTF(document, rtf, options, itemNo), rtf_ec_OK);
    const int64_t kept = dv_test::HeapInUse() - before;
    const TDVTableItemInfo *table = FindTable(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Rows->Count(), Rows);
    ASSERT_EQ(table->Rows->GetColCount(), 3);
    // A cell object, its item list with one entry, its text item and its text come to about 800 bytes.
    EXPECT_LT(kept / (Rows * 3), 1000);
}

} // namespace
} // namespace dv
