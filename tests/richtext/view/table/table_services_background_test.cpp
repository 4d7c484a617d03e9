/*
 * Checks the table properties that exist or are written only when they differ from the plain
 * state: the background object, the visible borders and the extra property lines. The tables live
 * in a bare test document, and the last test writes the lines from one table and feeds them to a
 * second one.
 */
#include "table_test_document.h"

#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/dvf_extra_properties.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TableTestDocument;

TEST(TableServicesBackgroundTest, BackgroundObjectLivesOnlyWhileItHoldsAPictureOrStyle)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    TBitmap picture;
    picture.SetSize(8, 8);

    table->SetBackgroundImage(&picture);
    ASSERT_NE(table->Background, nullptr);
    ASSERT_NE(table->GetBackgroundImage(), nullptr);
    EXPECT_NE(table->GetBackgroundImage(), &picture) << "the table keeps a copy";
    EXPECT_EQ(table->GetBackgroundImage()->Width(), 8);
    // A style other than dvbsColor is what keeps the object alive once the picture is dropped
    // below.
    table->SetBackgroundStyle(dvbsTiled);
    EXPECT_EQ(table->GetBackgroundStyle(), dvbsTiled);

    // The style alone keeps the object; dropping both frees it.
    table->SetBackgroundImage(nullptr);
    ASSERT_NE(table->Background, nullptr);
    EXPECT_EQ(table->GetBackgroundImage(), nullptr);
    // dvbsColor counts as having no style. The getter answers it even when Background is null.
    table->SetBackgroundStyle(dvbsColor);
    EXPECT_EQ(table->Background, nullptr);
    EXPECT_EQ(table->GetBackgroundStyle(), dvbsColor);

    // An empty picture is no picture.
    TBitmap empty;
    table->SetBackgroundImage(&empty);
    EXPECT_EQ(table->Background, nullptr);
}

TEST(TableServicesBackgroundTest, VisibleBordersAreStoredOnlyWhenASideIsHidden)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    EXPECT_FALSE(table->IsVisibleBordersStored());
    TDVBooleanRect sides;
    // The order is left, top, right, bottom, so the second argument hides the top.
    sides.SetValues(true, false, true, true);
    table->SetVisibleBorders(sides);
    EXPECT_FALSE(table->VisibleBorders.Top);
    EXPECT_TRUE(table->VisibleBorders.Left && table->VisibleBorders.Right && table->VisibleBorders.Bottom);
    EXPECT_TRUE(table->IsVisibleBordersStored());
}

TEST(TableServicesBackgroundTest, FileNameIsAnExtraLineReadBackAsStringPropertyThree)
{
    TableTestDocument document;
    TDVTableItemInfo *source = document.AddTable(1, 1);
    source->SetHint("tip");
    EXPECT_EQ(source->GetDVFExtraPropertyCount(), 1);
    source->BackgroundImageFileName = "back.png";
    EXPECT_EQ(source->GetDVFExtraPropertyCount(), 2);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    source->SaveDVFExtraProperties(buffer);
    EXPECT_EQ(buffer.data(), QByteArray("hint=tip\r\nfilename=back.png\r\n"));

    // In the table's record the extra lines follow the name line and precede the two stream lines.
    TDVTableItemInfo *target = document.AddTable(1, 1);
    QByteArray name;
    int readMode = 0;
    int readState = 0;
    // Trimming first removes the last line end, which would otherwise yield an empty third line;
    // the trim in the loop takes off the carriage return that the split leaves.
    const QList<QByteArray> lines = buffer.data().trimmed().split('\n');
    // With two extra lines the record counts five: the name at index 0, these at 1 and 2, then the
    // two stream lines.
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_TRUE(target->ReadDVFLine(lines[i].trimmed(), &document, 0, i + 1, int(lines.size()) + 3, name, readMode,
                                        readState));
    QByteArray value;
    ASSERT_TRUE(target->GetStringProperty(dvespImageFileName, value));
    EXPECT_EQ(value, "back.png");
    EXPECT_EQ(target->Hint(), "tip") << "other string properties are the item's";
    // Clearing the file name takes its line out of the count, which leaves the hint alone.
    EXPECT_TRUE(target->SetStringProperty(dvespImageFileName, QByteArray()));
    EXPECT_EQ(target->GetDVFExtraPropertyCount(), 1);
}

} // namespace
} // namespace dv
