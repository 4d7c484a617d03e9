/*
 * Stores style sheets as streamed properties and reads them back into new sheets. Some tests look
 * at the property list that the table writes, others send the sheet through bytes and compare the
 * result, and one feeds damaged values straight to the table's reader. Together they fix which
 * properties are written, in what order, and how templates regain their parents.
 */
#include "richtext/model/draw/property_names.h"
#include "richtext/model/streaming/collection_stream.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_template.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(StyleSheetStream, NewSheetWritesOnlyItsCollections)
{
    // Settings still at their defaults are left out, but the collections are written regardless,
    // even ListStyles, which is empty in a new sheet.
    const TDVStyle sheet;
    EXPECT_EQ(stream_test::PropertyNames(sheet.PropertyTable()->Write(sheet)),
              (QList<QByteArray>{"TextStyles", "ParaStyles", "ListStyles", "StyleTemplates"}));
}

TEST(StyleSheetStream, ChangedSettingsStylesAndPictureRoundTrip)
{
    TDVStyle sheet;
    sheet.DefTabWidth = 30;
    // This number has a cursor name, so it is stored as the text "crHandPoint" and must turn back
    // into -21 on reading.
    sheet.JumpCursor = -21;
    sheet.UseSound = false;
    sheet.HoverColor = bv::clRed;
    sheet.SelectionMode = dvsmParagraph;
    sheet.DefCodePage = 1251;
    sheet.TextStyles()[2]->StyleName = "Renamed";
    sheet.ParaStyles().Add()->StyleName = "Third";
    TPicture picture;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(5, 6);
    bitmap->Pixels().setPixel(1, 1, qRgb(255, 0, 0));
    // The picture takes over the bitmap, so the local pointer is empty afterwards.
    picture.TakeGraphic(std::move(bitmap));
    sheet.SetInvalidPicture(&picture);

    const std::vector<TDVStreamProperty> props = sheet.PropertyTable()->Write(sheet);
    EXPECT_EQ(
        stream_test::PropertyNames(props),
        (QList<QByteArray>{"TextStyles", "ParaStyles", "ListStyles", "DefTabWidth", "JumpCursor", "UseSound",
                           "HoverColor", "SelectionMode", "DefCodePage", "InvalidPicture.Data", "StyleTemplates"}));
    // The indexes 4 and 6 follow the order of the name list above: JumpCursor is the fifth entry
    // and HoverColor the seventh. A new property written before them shifts both.
    EXPECT_EQ(props[4].Value.Bytes, "crHandPoint");
    EXPECT_EQ(props[6].Value.Bytes, "clRed");

    // This sheet starts with its own six text and two paragraph styles. The counts of 6 and 3
    // below show that reading replaces the collections instead of adding to them.
    TDVStyle read;
    ReadPropertiesFromBytes(WritePropertiesToBytes(sheet), read);
    EXPECT_EQ(read.DefTabWidth, 30);
    EXPECT_EQ(read.JumpCursor, -21);
    EXPECT_FALSE(read.UseSound);
    EXPECT_EQ(read.HoverColor, bv::clRed);
    EXPECT_EQ(read.SelectionMode, dvsmParagraph);
    EXPECT_EQ(read.DefCodePage, 1251u);
    EXPECT_EQ(read.TextStyles().Count(), 6);
    EXPECT_EQ(read.TextStyles()[2]->StyleName, "Renamed");
    ASSERT_EQ(read.ParaStyles().Count(), 3);
    EXPECT_EQ(read.ParaStyles()[2]->StyleName, "Third");
    ASSERT_NE(read.InvalidPicture().Graphic(), nullptr);
    EXPECT_EQ(read.InvalidPicture().Width(), 5);
    EXPECT_EQ(read.InvalidPicture().Graphic()->Image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(StyleSheetStream, DamagedPictureDataIsRefused)
{
    TDVStyle sheet;
    // Hands a single picture property to the reader, bypassing the byte stream, so that only the
    // picture data can cause the exception.
    const auto read = [&](const QByteArray &data) {
        sheet.PropertyTable()->Read(sheet, {{"InvalidPicture.Data", TDVStreamValue::Binary(data)}});
    };
    // The data starts with a length byte and the class name. Here the 7 is followed by exactly
    // seven letters, and nothing remains for the length of the picture.
    EXPECT_THROW(read(QByteArray("\x07TBitmap", 8)), EDVStreamError);                    // no length
    EXPECT_THROW(read(QByteArray("\x07TBitmap\xff\xff\x00\x00BM", 14)), EDVStreamError); // length past the end
    // The first byte promises a name of 32 characters, but only two follow.
    EXPECT_THROW(read(QByteArray("\x20TB", 3)), EDVStreamError);                         // name longer than the data
    // A value of the wrong kind, an integer instead of binary data, is refused in the same way.
    EXPECT_THROW(sheet.PropertyTable()->Read(sheet, {{"InvalidPicture.Data", TDVStreamValue::Integer(3)}}),
                 EDVStreamError);

    EXPECT_THROW(read(QByteArray("\x09TUnknown\x00\x00\x00\x00", 14)), EDVStreamError); // a class not known
}

// A template may be stored before its parent: reading the sheet links it to its parent all the same, and the
// templates read keep their stored names.
TEST(StyleSheetStream, ATemplateStoredBeforeItsParentIsLinkedToIt)
{
    TDVStyle sheet;
    TDVStyleTemplate *child = sheet.StyleTemplates().Add();
    child->SetName("Heading child");
    // Each template sets just one property, and ValidTextProperties names it. That makes it
    // visible below which template a value came from.
    child->TextStyle().Color = bv::clBlue;
    child->ValidTextProperties = {dvfiColor};
    TDVStyleTemplate *parent = sheet.StyleTemplates().Add();
    parent->SetName("Heading");
    parent->TextStyle().Style = {fsBold};
    parent->ValidTextProperties = {dvfiBold};
    // The parent is added second, so the child is stored first and names a parent that the reader
    // has not met yet.
    child->SetParentId(parent->GetId());
    ASSERT_EQ(child->ParentTemplate(), parent);

    TDVStyle read;
    ReadPropertiesFromBytes(WritePropertiesToBytes(sheet), read);
    ASSERT_EQ(read.StyleTemplates().Count(), 2);
    TDVStyleTemplate *readChild = read.StyleTemplates().Items(0);
    TDVStyleTemplate *readParent = read.StyleTemplates().Items(1);
    EXPECT_EQ(readChild->Name(), "Heading child");
    EXPECT_EQ(readParent->Name(), "Heading");
    EXPECT_EQ(readChild->ParentTemplate(), readParent);
    EXPECT_EQ(readParent->ChildTemplates(), std::vector<TDVStyleTemplate *>{readChild});
    TFontInfo style;
    // Applying the child brings in its parent's settings too: bold comes from the parent and blue
    // from the child itself.
    readChild->ApplyToTextStyle(style, nullptr, false);
    EXPECT_EQ(style.Style, TFontStyles{fsBold});
    EXPECT_EQ(style.Color, bv::clBlue);
}

} // namespace
} // namespace dv
