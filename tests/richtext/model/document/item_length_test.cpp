/*
 * Checks that GetItemLength counts characters, not bytes, for text, and gives 1 for an item that
 * is not text.
 */
#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

TEST(TCustomDVData, ItemLengthCountsCharactersOfTextAndOneForOtherItems)
{
    TestStyleSheet sheet;
    sheet.Text[1].Unicode = true;
    TestDocument document;
    document.Sheet = &sheet;
    document.AddText("abc", 0, 0);
    document.AddText("", 0, 0);
    // One unit for "x" and a surrogate pair make 3 units in 6 bytes, hence length 3.
    const char16_t units[] = {u'x', 0xD83D, 0xDE00};
    document.AddText(QByteArray(reinterpret_cast<const char *>(units), sizeof units), 1, 0);
    document.AddItem("", std::make_unique<TDVRectItemInfo>(&document));
    document.GetItem(3)->StyleNo = -3;
    // UTF-16 text counts its units, as the caret steps through them.
    const int lengths[] = {3, 0, 3, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(document.GetItemLength(i), lengths[i]) << i;
}

} // namespace
} // namespace dv::testing
