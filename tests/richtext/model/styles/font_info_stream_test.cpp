/*
 * Takes font styles through the binary collection stream and checks names, order, value types and
 * error handling. A style's property table turns it into named values, the collection writer turns
 * those into bytes, and reading goes the other way into a new TFontInfos. Values with a known name
 * travel as identifiers, others as numbers. The last test builds a damaged collection by hand and
 * reads it with and without an error handler.
 */
#include "richtext/model/streaming/collection_stream.h"
#include "richtext/model/streaming/property_stream.h"
#include "richtext/model/styles/font_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A short string value or name: length byte and bytes.
QByteArray Str(const QByteArray &text)
{
    // The length has one byte, so the text must stay below 256 bytes.
    return char(text.size()) + text;
}

TEST(FontInfoStream, ADefaultStyleStoresOnlyItsNames)
{
    TFontInfos styles;
    styles.Add();
    // Marks and lengths as in the collection stream: 0e opens the collection, 01 the item, 06
    // precedes a short string. The two closing zeros end the item and the collection; they need
    // the explicit length, since a C string would stop at the first of them.
    const QByteArray expected = QByteArray("\x0e\x01", 2) + Str("StyleName") + '\x06' + Str("Font Style") +
                                Str("FontName") + '\x06' + Str("Arial") + QByteArray("\0\0", 2);
    EXPECT_EQ(WriteCollectionToBytes(styles), expected);
}

TEST(FontInfoStream, EveryPropertyRoundTripsInItsOrder)
{
    TFontInfos styles;
    styles.Add()->StyleName = "Normal";
    TFontInfo *s = styles.Add();
    // 0 names the first style above. It differs from the default -1, so it must be written, as
    // must NextStyleNo further down.
    s->BaseStyleNo = 0;
    s->StyleName = QString::fromUtf8("\u0417\u0430\u0433"); // not in the ANSI code page: a wide string
    s->Standard = false;
    s->StyleTemplateId = 12;
    s->Charset = 204;
    s->FontName = "Tahoma";
    s->Size = 14;
    s->Style = {fsBold, fsStrikeOut};
    s->VShift = -50;
    s->Color = bv::clRed;
    s->BackColor = 0x123456;
    s->HoverBackColor = bv::clBtnFace;
    s->HoverColor = bv::clBlue;
    s->StyleEx = {dvfsAllCaps};
    s->Jump = true;
    s->JumpCursor = -21;
    s->CharScale = 150;
    s->CharSpacing = 3;
    s->BiDiMode = dvbdRightToLeft;
    s->Protection = {dvprDeleteProtect, dvprStickToBottom};
    s->Options = {dvteoRTFCode};
    s->NextStyleNo = 0;
    s->Unicode = true;
    s->ModifiedProperties = {dvfiFontName, dvfiCustom};

    const std::vector<TDVStreamProperty> props = s->PropertyTable()->Write(*s);
    QList<QByteArray> names;
    for (const auto &p : props)
        names.append(p.Name);
    EXPECT_EQ(names, (QList<QByteArray>{"BaseStyleNo", "StyleName",   "Standard",  "StyleTemplateId",
                                        "Charset",     "FontName",    "Size",      "Style",
                                        "VShift",      "Color",       "BackColor", "HoverBackColor",
                                        "HoverColor",  "StyleEx",     "Jump",      "JumpCursor",
                                        "CharScale",   "CharSpacing", "BiDiMode",  "Protection",
                                        "Options",     "NextStyleNo", "Unicode",   "ModifiedProperties"}));
    // Named values go as the class library's identifiers.
    EXPECT_EQ(props[4].Value.Bytes, "RUSSIAN_CHARSET");
    EXPECT_EQ(props[9].Value.Bytes, "clRed");
    // 0x123456 has no colour name, so it falls back to a number, and one too large for 16 bits.
    EXPECT_EQ(props[10].Value.Type, vaInt32);
    EXPECT_EQ(props[11].Value.Bytes, "clBtnFace");
    EXPECT_EQ(props[15].Value.Bytes, "crHandPoint");
    EXPECT_EQ(props[18].Value.Bytes, "dvbdRightToLeft");
    EXPECT_EQ(props[1].Value.Type, vaWString);

    TFontInfos read;
    ReadCollectionFromBytes(WriteCollectionToBytes(styles), read);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0]->StyleName, "Normal");
    const TFontInfo &r = *read[1];
    EXPECT_TRUE(r.EqualsStyle(*s, false, false));
    // With no exceptions this comparison also covers BaseStyleNo, which EqualsStyle leaves out.
    // Neither looks at the style name by default, so that is checked separately.
    EXPECT_TRUE(r.EqualsStyleExcept(*s, {}));
    EXPECT_EQ(r.StyleName, s->StyleName);
    EXPECT_FALSE(r.Standard);
    EXPECT_EQ(r.BaseStyleNo, 0);
}

TEST(FontInfoStream, SingleSymbolsIsReadIntoProtectionAndNeverWritten)
{
    TFontInfo style;
    // The name is accepted for reading only and switches on two protection options. What was read
    // is written again as Protection, so the loop below must not meet the old name.
    style.PropertyTable()->Read(style, {{"SingleSymbols", TDVStreamValue::Boolean(true)}});
    EXPECT_EQ(style.Protection, (TDVProtectOptions{dvprStyleProtect, dvprDoNotAutoSwitch}));
    for (const TDVStreamProperty &p : style.PropertyTable()->Write(style))
        EXPECT_NE(p.Name, "SingleSymbols");
}

TEST(FontInfoStream, IgnoredErrorsKeepTheRestOfTheStyles)
{
    // The value tree is put together by hand because a real TFontInfos could not hold an unknown
    // property or a charset of 300. Good values stand before and after the three bad ones, so both
    // ends of the item show whether reading continued.
    TDVPropertyStreamWriter writer;
    TDVStreamValue collection;
    collection.Type = vaCollection;
    collection.Items.push_back({std::nullopt,
                                {{"Size", TDVStreamValue::Integer(12)},
                                 {"Bogus", TDVStreamValue::Integer(1)},
                                 {"Charset", TDVStreamValue::Integer(300)}, // beyond a byte
                                 {"Color", TDVStreamValue::Ident("clNoSuchColour")},
                                 {"FontName", TDVStreamValue::String("Verdana")}}});
    writer.WriteValue(collection);

    TFontInfos strict;
    EXPECT_THROW(ReadCollectionFromBytes(writer.Data(), strict), EDVStreamError);

    TFontInfos lenient;
    int ignored = 0;
    // The increment makes the result at least 1, so the handler counts each error and always
    // returns true, meaning ignore it.
    ReadCollectionFromBytes(writer.Data(), lenient, [&ignored](const QString &) { return ++ignored > 0; });
    EXPECT_EQ(ignored, 3);
    ASSERT_EQ(lenient.Count(), 1);
    EXPECT_EQ(lenient[0]->Size, 12);
    // A refused value leaves the property at its default: Charset stays 1 and Color stays
    // clWindowText.
    EXPECT_EQ(lenient[0]->Charset, 1);
    EXPECT_EQ(lenient[0]->Color, bv::clWindowText);
    EXPECT_EQ(lenient[0]->FontName, "Verdana");
}

} // namespace
} // namespace dv
