/*
 * Saves small documents built in memory and compares the DVF output byte for byte. A test adds
 * text with AddText, sets the option and selection fields that steer the writer, and then saves,
 * because those fields are read during the save. Save returns the bytes, which begin with Version
 * unless the document is empty. The cell block and background cases open a QBuffer themselves to
 * call WriteDVFBlock and SaveDVF directly.
 */
#include "dvf_test_document.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/styles/font_infos.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::DVFDocument;
using testing::Save;
using testing::Version;

TEST(DVFWriterTest, EmptyDocumentWritesNothing)
{
    DVFDocument document;
    EXPECT_TRUE(Save(document).isEmpty());
}

TEST(DVFWriterTest, LikeParagraphsShareOneTextRecord)
{
    DVFDocument document;
    document.AddText("a", 0, 0);
    document.AddText("b", 0, 0);
    document.AddText("c", 0, 0);
    // The second header field counts the text lines that follow, so three paragraphs alike in
    // style, paragraph and tag need one header with a 3.
    EXPECT_EQ(Save(document), Version + "0 3 0 0 0 0\r\na\r\nb\r\nc\r\n");
}

TEST(DVFWriterTest, ItemsThatDifferStartNewRecords)
{
    DVFDocument document;
    document.AddText("a", 0, 0);
    document.AddText("b", 1, -1);
    document.AddText("c", 1, 0);
    document.GetItem(2)->SetHint("say \"so\"");
    // Continuing a paragraph (-1) sets the fourth field to 1 for b. The hint closes the header of
    // c in quotes, with inner quotes doubled.
    EXPECT_EQ(Save(document),
              Version + "0 1 0 0 0 0\r\na\r\n1 1 -1 1 0 0\r\nb\r\n1 1 0 0 0 0 \"say \"\"so\"\"\"\r\nc\r\n");
}

TEST(DVFWriterTest, UnicodeTextAsHexOrRawLines)
{
    DVFDocument document;
    document.AddText("x", 0, 0);
    document.GetItem(0)->ItemOptions |= dvioUnicode;
    // One UTF-16 character, low byte first. The explicit length keeps the zero byte, which a plain
    // literal would lose.
    document.SetItemTextRaw(0, QByteArray("A\0", 2));
    // Hex text puts 3 in the fifth field, raw text 0.
    EXPECT_EQ(Save(document), Version + "0 1 0 8 3 0\r\n4100\r\n");
    document.DVFOptions = dvfoSaveBinary;
    // Raw text ends with U+2029, low byte first, instead of CR LF: 13 header bytes, 2 of text and
    // 2 of separator make 17.
    EXPECT_EQ(Save(document), Version + QByteArray("0 1 0 8 0 0\r\nA\0\x29\x20", 17));
}

TEST(DVFWriterTest, StringTagsAndStyleNames)
{
    DVFDocument document;
    document.Options = dvoTagsArePChars;
    document.Style.TextStyles().GetItem(0)->StyleName = "Body";
    document.Style.ParaStyles().GetItem(0)->StyleName = "Para";
    document.AddText("a", 0, 0);
    document.AddText("b", 0, 0);
    document.GetItem(1)->SetTag(TDVTag::FromString("t\"1"));
    document.DVFOptions = dvfoUseStyleNames;
    EXPECT_EQ(Save(document),
              Version + "\"Body\" 1 \"Para\" 0 0 0\r\na\r\n\"Body\" 1 \"Para\" 0 0 \"t\"\"1\"\r\nb\r\n");
}

TEST(DVFWriterTest, SelectionInsideOneItemWritesThePart)
{
    DVFDocument document;
    document.AddText("hello", 0, 0);
    document.SelStartNo = document.SelEndNo = 0;
    // Offsets count from 1 and the end is exclusive: 2 to 4 of "hello" is "el".
    document.SelStartOffs = 2;
    document.SelEndOffs = 4;
    // A selection that starts inside an item writes paragraph -1; one starting at offset 1 keeps
    // the paragraph number.
    EXPECT_EQ(Save(document, true), Version + "0 1 -1 0 0 0\r\nel\r\n");
}

TEST(DVFWriterTest, SelectionAcrossItemsCutsBothEnds)
{
    DVFDocument document;
    document.AddText("one", 0, 0);
    document.AddText("two", 0, 0);
    document.AddText("six", 0, 0);
    document.SelStartNo = 0;
    document.SelEndNo = 2;
    document.SelStartOffs = 3;
    document.SelEndOffs = 2;
    EXPECT_EQ(Save(document, true), Version + "0 1 -1 0 0 0\r\ne\r\n0 1 0 0 0 0\r\ntwo\r\n0 1 0 0 0 0\r\ns\r\n");
}

TEST(DVFWriterTest, CheckpointsComeBeforeTheirItemsAndTheEndCheckpointLast)
{
    DVFDocument document;
    document.AddCheckpoint("first", true, TDVTag::FromInteger(5));
    document.AddText("a", 0, 0);
    document.AddText("b", 0, 0);
    document.AddCheckpoint("end", false, TDVTag::FromInteger(0));
    // No item follows this checkpoint, so it is still pending; Persistent becomes the last header
    // field.
    document.GetPendingCheckpoint()->Persistent = true;
    EXPECT_EQ(Save(document),
              Version + "-2 1 0 0 0 5 1 0\r\nfirst\r\n0 2 0 0 0 0\r\na\r\nb\r\n-2 1 0 0 0 0 0 1\r\nend\r\n");
}

TEST(DVFWriterTest, DocumentPropertiesAndLayoutBlocks)
{
    DVFDocument document;
    document.AddText("a", 0, 0);
    document.DocProperties = {"Title=x\r\ny"};
    TDVLayoutInfo layout;
    layout.TopMargin = 1;
    // Selections carry the property block; the layout goes with whole documents only.
    document.DVFOptions = dvfoSaveDocProperties | dvfoSaveLayout;
    document.SelStartNo = document.SelEndNo = 0;
    document.SelStartOffs = 1;
    document.SelEndOffs = 2;
    // CR and LF inside a property become bytes 1 and 2, which keeps the property on a single line.
    EXPECT_EQ(Save(document, true, &layout), Version + "-9 1 0 0 0 0 5\r\nTitle=x\x01\x02y\r\n0 1 0 0 0 0\r\na\r\n");
    const QByteArray whole = Save(document, false, &layout);
    // Numbers are 32-bit with the low byte first; TopMargin 1 is the fifth group, 01000000.
    const QByteArray layoutHex = "00000000"
                                 "19000000"
                                 "00000000"
                                 "00000000"
                                 "01000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "00";
    EXPECT_EQ(whole, Version + "-9 2 0 0 0 0 3\r\n\r\n" + layoutHex + "\r\n0 1 0 0 0 0\r\na\r\n");
}

TEST(DVFWriterTest, CellBlockNeverWritesTheBackground)
{
    DVFDocument document;
    document.AddText("a", 0, 0);
    document.DVFOptions = dvfoSaveBack;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    WriteDVFBlock(document, buffer);
    const QByteArray body = Version + "0 1 0 0 0 0\r\na\r\n";
    // The block starts with the body length in four bytes: 0x18 is 24, the 8 bytes of Version plus
    // 16 of record.
    EXPECT_EQ(data, QByteArray("\x18\0\0\0", 4) + body);
    // The caller's options must come out of the call unchanged, although the background was left
    // out.
    EXPECT_EQ(document.DVFOptions, dvfoSaveBack);

    // The same document saved with a background writes the record.
    TDVBackground background(false);
    background.Style = bsTiled;
    QByteArray withBack;
    QBuffer backBuffer(&withBack);
    backBuffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveDVF(document, backBuffer, false, nullptr, &background, 255));
    EXPECT_EQ(withBack, Version + "-7 0 -1 0 0 0 " + QByteArray::number(int(bsTiled)) + " 255\r\n0 1 0 0 0 0\r\na\r\n");
}

} // namespace
} // namespace dv
