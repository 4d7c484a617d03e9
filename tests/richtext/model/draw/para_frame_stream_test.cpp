/*
 * Checks how paragraph borders and backgrounds pass through their property tables. Write turns an
 * object into a list of names and values, leaving out what still has its default, and Read applies
 * such a list to a fresh object, which IsEqual then compares with the first. Members of nested
 * parts are stored one by one under dotted names.
 */
#include "richtext/model/draw/background_rect.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/streaming/property_table.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Compared as one list, so that a missing, extra or misplaced property fails the test.
QList<QByteArray> Names(const std::vector<TDVStreamProperty> &props)
{
    QList<QByteArray> names;
    for (const TDVStreamProperty &p : props)
        names.append(p.Name);
    return names;
}

TEST(ParaFrameStream, DefaultBorderAndBackgroundStoreNothing)
{
    const TDVBorder border;
    EXPECT_TRUE(border.PropertyTable()->Write(border).empty());
    const TDVBackgroundRect back;
    EXPECT_TRUE(back.PropertyTable()->Write(back).empty());
}

TEST(ParaFrameStream, ChangedPartsRoundTripInPublishedOrder)
{
    TDVBorder border;
    border.Width = 2;
    border.InternalWidth = 3;
    border.Color = bv::clRed;
    border.Style = dvbThickInside;
    // Sides are visible by default, so the two switched off here, left and bottom, are the ones
    // stored.
    border.VisibleBorders.SetValues(false, true, true, false);
    border.BorderOffsets.Left = 4;
    border.BorderOffsets.Bottom = -1;
    const std::vector<TDVStreamProperty> props = border.PropertyTable()->Write(border);
    EXPECT_EQ(Names(props), (QList<QByteArray>{"Width", "InternalWidth", "Color", "Style", "VisibleBorders.Left",
                                               "VisibleBorders.Bottom", "BorderOffsets.Left", "BorderOffsets.Bottom"}));
    EXPECT_EQ(props[2].Value.Bytes, "clRed");
    EXPECT_EQ(props[3].Value.Bytes, "dvbThickInside");

    TDVBorder read;
    read.PropertyTable()->Read(read, props);
    EXPECT_TRUE(read.IsEqual(border));

    TDVBackgroundRect back;
    back.Color = 0x123456;
    back.BorderOffsets.Top = 5;
    const std::vector<TDVStreamProperty> backProps = back.PropertyTable()->Write(back);
    EXPECT_EQ(Names(backProps), (QList<QByteArray>{"Color", "BorderOffsets.Top"}));
    TDVBackgroundRect backRead;
    backRead.PropertyTable()->Read(backRead, backProps);
    EXPECT_TRUE(backRead.IsEqual(back));
}

TEST(ParaFrameStream, UnknownBorderStyleNameIsRefused)
{
    TDVBorder border;
    // An unknown identifier throws and leaves the style at its default.
    EXPECT_THROW(border.PropertyTable()->Read(border, {{"Style", TDVStreamValue::Ident("dvbWavy")}}), EDVStreamError);
    EXPECT_EQ(border.Style, dvbNone);
}

} // namespace
} // namespace dv
