/*
 * Checks which properties list levels, list styles, paragraph styles and tab stops put into the
 * binary property stream, and that reading them back restores the object. A property table turns
 * an object into an ordered list of named values, with few exceptions leaving out defaults, and
 * applies such a list to a target. Names reduces the list to its names so that selection and order
 * can be pinned, and RoundTrip sends the values through the real writer and reader. OmitListIds is
 * a global switch that one test sets and clears.
 */
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/streaming/property_stream.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// The order of writing is kept, and several expectations depend on it.
QList<QByteArray> Names(const std::vector<TDVStreamProperty> &properties)
{
    QList<QByteArray> names;
    for (const TDVStreamProperty &p : properties)
        names.append(p.Name);
    return names;
}

// The object's properties through the binary property stream and back into target.
void RoundTrip(const TDVPersistent &source, TDVPersistent &target)
{
    TDVPropertyStreamWriter writer;
    writer.WriteProperties(source.PropertyTable()->Write(source));
    TDVPropertyStreamReader reader(writer.Data());
    target.PropertyTable()->Read(target, reader.ReadProperties());
    // Bytes left over would mean that writer and reader disagree about where the properties end.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ParaListStream, ANewLevelWritesNothing)
{
    TDVListLevel level;
    EXPECT_TRUE(level.PropertyTable()->Write(level).empty());
    EXPECT_FALSE(level.HasFont()); // asking what to write makes no font
}

TEST(ParaListStream, LevelPropertiesRoundTrip)
{
    TDVListLevel level;
    level.SetListType(dvlstLowerRoman);
    level.SetStartFrom(4);
    level.SetImageIndex(2);
    level.SetLeftIndent(30);
    level.SetFirstIndent(-6);
    level.SetMarkerIndent(5);
    level.SetMarkerAlignment(dvmaCenter);
    // The control character and the dot are stored as hexadecimal codes, two digits each: 01 and
    // 2E give 012E. The wide string takes four digits per character, so U+25CF gives 25CF.
    level.SetFormatString("\x01.");
    level.SetFormatStringW(QStringLiteral("\u25CF"));
    // A new level has options set, so clearing them is a change, and the empty set has to be
    // written instead of being skipped as nothing.
    level.SetOptions({});
    level.GetFont().Name = QStringLiteral("Symbol");
    level.GetFont().Style = bv::platform::fsBold | bv::platform::fsUnderline;
    level.GetFont().SetSize(12);
    level.GetFont().Color = bv::clRed;

    const std::vector<TDVStreamProperty> properties = level.PropertyTable()->Write(level);
    EXPECT_EQ(Names(properties),
              (QList<QByteArray>{"ListType", "StartFrom", "ImageIndex", "LeftIndent", "FirstIndent", "MarkerIndent",
                                 "MarkerAlignment", "Font.Color", "Font.Name", "Font.Style", "Font.Height", "Options",
                                 "FormatStringWCode", "FormatStringCode"}));
    // Standard colours are stored by name and not as a number.
    EXPECT_EQ(properties[7].Value.Bytes, QByteArray("clRed"));
    EXPECT_EQ(properties[11].Value.SetMembers, QList<QByteArray>());
    EXPECT_EQ(properties[12].Value.Bytes, QByteArray("25CF"));
    EXPECT_EQ(properties[13].Value.Bytes, QByteArray("012E"));

    TDVListLevel read;
    RoundTrip(level, read);
    EXPECT_TRUE(read.IsEqual(level));
    // The font size was set, but the stream carries Font.Height, so the height is compared
    // directly.
    EXPECT_EQ(read.GetFont().Height, level.GetFont().Height);
}

TEST(ParaListStream, OutsideADocumentALevelRefersToItsImageListByName)
{
    TCustomImageList named(8, 8);
    named.Name = "MarkerImages";
    TCustomImageList unnamed(8, 8);
    TDVListLevel level;
    level.SetImageList(&named);
    EXPECT_EQ(Names(level.PropertyTable()->Write(level)), QList<QByteArray>{"ImageList"});
    TDVListLevel read;
    RoundTrip(level, read);
    // The reference leads back to the very same list object, found by its name, so the list has to
    // exist when the level is read.
    EXPECT_EQ(read.ImageList(), &named);

    // A list without a name cannot be referred to, and no document number is written without a document.
    level.SetImageList(&unnamed);
    // The level does have an image list, yet the property is left out, so this link would be lost
    // on reading.
    EXPECT_TRUE(level.PropertyTable()->Write(level).empty());
}

TEST(ParaListStream, ListStylesKeepTheirIdentityUnlessOmitted)
{
    TDVListInfo list;
    list.StyleName = QStringLiteral("Numbers");
    list.Levels.Add()->SetListType(dvlstDecimal);
    list.Levels.Add()->SetLeftIndent(48);
    list.SetListId(12345);

    TDVListInfo read;
    RoundTrip(list, read);
    EXPECT_TRUE(read.EqualsStyle(list, false, false));
    // The number is checked on its own, so the test does not rest on whether EqualsStyle looks at
    // it.
    EXPECT_EQ(read.GetListId(), 12345);
    EXPECT_EQ(read.Levels.Count(), 2);

    // The switch is global, so it is cleared right after the write and before the check, to leave
    // later tests unaffected.
    OmitListIds = true;
    const QList<QByteArray> names = Names(list.PropertyTable()->Write(list));
    OmitListIds = false;
    EXPECT_EQ(names, (QList<QByteArray>{"StyleName", "Levels"}));
}

TEST(ParaListStream, ParagraphStylesRoundTripWithTheirTabStops)
{
    TParaInfo style;
    style.LeftIndent = 20;
    style.LineSpacing = 150;
    style.Alignment = dvaCenter;
    style.Options = {dvpaoKeepWithNext};
    style.BiDiMode = dvbdLeftToRight;
    style.DefStyleNo = 2;
    style.ModifiedProperties1 = {dvpiLeftIndent};
    style.ModifiedProperties2 = {dvpiTabs, dvpiBiDiMode};
    TDVTabInfo *tab = style.Tabs.Add();
    tab->SetPosition(200);
    tab->SetLeader(QStringLiteral("."));
    // Added second, but it lies before the one at 200. After reading, the tab stops are in order
    // of position, so the one with the leader is at index 1.
    style.Tabs.Add()->SetPosition(100);

    const std::vector<TDVStreamProperty> properties = style.PropertyTable()->Write(style);
    // The style name was never set here and is still written first, while the unchanged right
    // indent is missing.
    EXPECT_EQ(Names(properties).mid(0, 2), (QList<QByteArray>{"StyleName", "LeftIndent"}));
    EXPECT_TRUE(Names(properties).contains("Tabs"));
    EXPECT_FALSE(Names(properties).contains("RightIndent"));
    ASSERT_EQ(properties.back().Name, QByteArray("ModifiedProperties2"));
    EXPECT_EQ(properties.back().Value.SetMembers, (QList<QByteArray>{"dvpiTabs", "dvpiBiDiMode"}));

    TParaInfo read;
    // The extra tab stop must be replaced and not kept beside the stored ones; the count of 2
    // below shows it.
    read.Tabs.Add()->SetPosition(7);
    RoundTrip(style, read);
    EXPECT_TRUE(read.EqualsStyle(style, false, false));
    ASSERT_EQ(read.Tabs.Count(), 2);
    EXPECT_EQ(read.Tabs[0]->Position(), 100);
    EXPECT_EQ(read.Tabs[1]->Leader(), QStringLiteral("."));
}

TEST(ParaListStream, BorderAndBackgroundAreNestedObjects)
{
    TParaInfo style;
    style.Border.Style = dvbDouble;
    style.Border.Color = bv::clRed;
    style.Border.VisibleBorders.Top = false;
    style.Border.BorderOffsets.Left = 3;
    style.Background.Color = bv::clYellow;
    const QList<QByteArray> names = Names(style.PropertyTable()->Write(style));
    // Nested objects have no value of their own in the list; their properties appear under a
    // dotted path, which can be several levels deep.
    EXPECT_TRUE(names.contains("Border.Style"));
    EXPECT_TRUE(names.contains("Border.VisibleBorders.Top"));
    EXPECT_TRUE(names.contains("Border.BorderOffsets.Left"));
    EXPECT_TRUE(names.contains("Background.Color"));
    // The position in the list follows the property table, with the border ahead of the
    // background.
    EXPECT_LT(names.indexOf("Border.Style"), names.indexOf("Background.Color"));

    TParaInfo read;
    RoundTrip(style, read);
    EXPECT_TRUE(read.EqualsStyle(style, false, false));
}

TEST(ParaListStream, TabStopsAlwaysWriteTheirPosition)
{
    TDVTabInfo tab;
    // The position is written even at its default, so no stored tab stop is without one.
    EXPECT_EQ(Names(tab.PropertyTable()->Write(tab)), QList<QByteArray>{"Position"});
    tab.SetAlign(dvtaRight);
    tab.SetLeader(QStringLiteral("-"));
    // The order is that of the table, so Position comes between the two properties set here.
    EXPECT_EQ(Names(tab.PropertyTable()->Write(tab)), (QList<QByteArray>{"Align", "Position", "Leader"}));
}

} // namespace
} // namespace dv
