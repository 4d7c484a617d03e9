#include "app/core/details_rows.h"

#include "app/core/date_text.h"
#include "app/core/item_field.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bv;

namespace {

// An item of a type with every text field named after itself ("FieldA" ...) and both dates.
TItem FilledItem(int32_t type)
{
    TItem item;
    item.Data.ItemType = type;
    for (TItemField field : {TItemField::Description, TItemField::FieldA, TItemField::FieldB, TItemField::FieldC,
                             TItemField::FieldD, TItemField::FieldE, TItemField::FieldF, TItemField::FieldG,
                             TItemField::FieldH, TItemField::FieldI, TItemField::SecondText, TItemField::Notes})
        SetFieldText(item, field, "F" + QByteArray::number(int(field)));
    item.Data.DateAdded = 45000.5;
    item.Data.ExpiryDate = 0;
    return item;
}

} // namespace

TEST(DetailsRows, EveryTypeShowsItsRowsWithTheirValues)
{
    struct Case
    {
        int32_t type;
        size_t rows;
        int secondRow; // the member shown in row 1
    } cases[] = {
        {0, 7, int(TItemField::FieldA)},   {20, 10, int(TItemField::FieldD)}, {30, 11, int(TItemField::FieldD)},
        {40, 11, int(TItemField::FieldD)}, {50, 9, int(TItemField::FieldD)},  {60, 11, int(TItemField::FieldD)},
        {70, 11, int(TItemField::FieldG)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const TItem item = FilledItem(c.type);
        const auto rows = DetailsRowsOf(item);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_STREQ(rows[0].Label, "Description");
        EXPECT_EQ(DetailsValueText(item, rows[0], 0), QStringLiteral("F0"));
        EXPECT_EQ(DetailsValueText(item, rows[1], 0), QStringLiteral("F%1").arg(c.secondRow));
        // The dates in the style asked for; a missing date shows "Never".
        const auto added = std::find_if(rows.begin(), rows.end(),
                                        [](const TDetailsRow &row) { return row.Field == TItemField::DateAdded; });
        ASSERT_NE(added, rows.end());
        EXPECT_STREQ(added->Label, "Date added");
        EXPECT_EQ(DetailsValueText(item, *added, 9), FormatDateStyle(9, 45000.5));
        EXPECT_STREQ(added[1].Label, "Expiry date");
        EXPECT_EQ(DetailsValueText(item, added[1], 9), QStringLiteral("Never"));
        for (const TDetailsRow &row : rows) // no row shows the notes: the memo beside the pane does
            EXPECT_NE(row.Field, TItemField::Notes) << row.Label;
    }
    EXPECT_TRUE(DetailsRowsOf(FilledItem(25)).empty());
}

TEST(DetailsRows, CopyJoinsTheSelectedValuesSkippingEmptyOnes)
{
    TItem item = FilledItem(0);
    SetFieldText(item, TItemField::FieldA, "me");
    SetFieldText(item, TItemField::FieldC, "second");
    // General: 1 UserName, 3 Password 2; rows in any order, each once, in row order.
    EXPECT_EQ(DetailsCopyText(item, {3, 1, 3}), QStringLiteral("me\r\nsecond"));

    SetFieldText(item, TItemField::FieldA, "");
    EXPECT_EQ(DetailsCopyText(item, {1, 3}), QStringLiteral("second"));
    EXPECT_EQ(DetailsCopyText(item, {1}), QString());
    EXPECT_EQ(DetailsCopyText(item, {-1, 7, 40}), QString()); // rows the type does not have

    // Dates in style 0 whatever the pane shows; a missing date copies as "Never".
    EXPECT_EQ(DetailsCopyText(item, {4, 5}), FormatDateStyle(0, 45000.5) + QStringLiteral("\r\nNever"));
    // The details text goes as it stands, line breaks included.
    item.SecondText = "line 1\r\nline 2";
    EXPECT_EQ(DetailsCopyText(item, {6}), QStringLiteral("line 1\r\nline 2"));
}

TEST(DetailsRows, OnlyLinkRowsOpen)
{
    const TItem website = FilledItem(70);
    EXPECT_EQ(DetailsLinkText(website, 1), QStringLiteral("F%1").arg(int(TItemField::FieldG)));
    EXPECT_EQ(DetailsLinkText(website, 2), QStringLiteral("F%1").arg(int(TItemField::FieldD))); // first e-mail
    EXPECT_EQ(DetailsLinkText(website, 0), QString());
    EXPECT_EQ(DetailsLinkText(website, 11), QString());
    for (int32_t type : {0, 50}) // types without link rows
        for (int row = 0; row < 11; ++row)
            EXPECT_EQ(DetailsLinkText(FilledItem(type), row), QString()) << type << " " << row;
}
