/*
 * Checks the low-level pieces of the DVF format: hex data, text lines, line break escapes, tag and
 * style fields, and the binary layout block. The field readers take a line and a position, which
 * they move past the field and the space after it, so that fields can be read one after another.
 * Writers are checked against exact bytes or by reading their output back, and malformed input by
 * what is left unchanged.
 */
#include "dvf_test_document.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Int32;

// A layout block built from the format's table: reserved, size, six margins and widths, BiDiMode.
QByteArray LayoutBlock(int32_t size, const QByteArray &tail = {})
{
    // The size counts what follows it: six 4-byte values and one byte for BiDiMode make 25.
    // Callers may pass another size to make the header disagree with the data.
    QByteArray data = Int32(0) + Int32(size);
    for (int32_t value : {1, 2, 3, 4, 5, 6})
        data += Int32(value);
    data += '\x02';
    return data + tail;
}

TEST(DVFFormatTest, HexToStreamChecksLengthAndDigits)
{
    QByteArray data("kept");
    QBuffer stream(&data);
    // An odd number of digits is refused before the stream is touched, so the old content stays.
    EXPECT_FALSE(HexToStream("01234", stream));
    EXPECT_EQ(stream.data(), "kept");
    EXPECT_TRUE(HexToStream("0a1B", stream));
    EXPECT_EQ(stream.data(), QByteArray("\x0a\x1b", 2));
    // A bad digit also leaves the stream alone: the two bytes are those of the previous call. The
    // empty string below is valid and clears it.
    EXPECT_FALSE(HexToStream("0G12", stream));
    EXPECT_EQ(stream.data().size(), 2);
    EXPECT_TRUE(HexToStream("", stream));
    EXPECT_TRUE(stream.data().isEmpty());

    QByteArray bytes("\x00\xff", 2);
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    source.seek(1);
    // The whole stream is converted, although its position was moved to 1.
    EXPECT_EQ(StreamToHex(source), "00FF");
}

TEST(DVFFormatTest, TextLinesTakeTheirThreeForms)
{
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    const QByteArray a("A\0", 2);
    WriteDVFTextLine(stream, a, true, true);
    WriteDVFTextLine(stream, a, true, false);
    WriteDVFTextLine(stream, "ab", false, false);
    // The three calls give hex digits with a line break, raw bytes followed by 0x29 0x20 and no
    // line break, and plain text with a line break. The expected literal is split because "ab"
    // would otherwise be read as part of the hex escape, and its length is explicit because it
    // holds a zero byte.
    EXPECT_EQ(data, QByteArray("4100\r\nA\0\x29\x20"
                               "ab\r\n",
                               14));
}

TEST(DVFFormatTest, LineBreakEscapingRoundTrips)
{
    const QByteArray text("one\r\ntwo\nthree\r");
    // CR and LF are escaped separately, so a lone CR or LF comes back as it was and not as a pair.
    EXPECT_EQ(EscapeDVFLineBreaks(text), "one\x01\x02two\x02three\x01");
    EXPECT_EQ(UnescapeDVFLineBreaks(EscapeDVFLineBreaks(text)), text);
}

TEST(DVFFormatTest, TagFields)
{
    struct Case
    {
        const char *line;
        bool stringTags;
        bool quoted;
        bool ok;
        std::optional<QByteArray> text;
        int value;
        int end;
    };
    // A bare 0 means no text, while a quoted "0" is the text 0. Doubled quotes stand for one,
    // unless quoting is off, when quotes are ordinary characters. The end includes the space: "-12
    // 3" stops at 4, where the next field begins.
    const Case cases[] = {
        {"0 x", true, true, true, std::nullopt, 0, 2},
        {"\"0\" x", true, true, true, QByteArray("0"), 0, 4},
        {"\"a\"\"b\"", true, true, true, QByteArray("a\"b"), 0, 6},
        {"word rest", true, true, true, QByteArray("word"), 0, 5},
        {"\"q\"", true, false, true, QByteArray("\"q\""), 0, 3},
        {"-12 3", false, true, true, std::nullopt, -12, 4},
        {"x1 3", false, true, false, std::nullopt, 0, 0},
        {"", true, true, false, std::nullopt, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        int pos = 0;
        TDVTag tag;
        EXPECT_EQ(ReadDVFTag(c.line, pos, c.stringTags, c.quoted, tag), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(tag.Text, c.text);
        EXPECT_EQ(tag.Value, c.value);
        EXPECT_EQ(pos, c.end);
    }
}

TEST(DVFFormatTest, QuotedStringWithoutClosingQuoteTakesTheRestOfTheLine)
{
    int pos = 0;
    QByteArray text;
    ReadDVFQuotedString("\"open end\r\n", pos, text);
    EXPECT_EQ(text, "open end");
    pos = 0;
    // Without an opening quote nothing is consumed, but the text left from the call above is
    // cleared.
    ReadDVFQuotedString("plain", pos, text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(pos, 0);
}

TEST(DVFFormatTest, StyleFieldsByNumberOrName)
{
    TDVStyle sheet;
    sheet.TextStyles().Add()->StyleName = "Say \"hi\"";
    const int added = sheet.TextStyles().Count() - 1;
    EXPECT_EQ(FormatDVFTextStyle(&sheet, false, added), QByteArray::number(added));
    EXPECT_EQ(FormatDVFTextStyle(&sheet, true, added), "\"Say \"\"hi\"\"\"");
    // Numbers that are no index into the sheet are written as numbers even when names are asked
    // for.
    EXPECT_EQ(FormatDVFTextStyle(&sheet, true, -3), "-3");
    EXPECT_EQ(FormatDVFTextStyle(&sheet, true, 2147483647), "2147483647");

    int pos = 0;
    int styleNo = -1;
    const QByteArray line = FormatDVFTextStyle(&sheet, true, added) + " 1";
    EXPECT_TRUE(ReadDVFTextStyle(&sheet, line, pos, styleNo));
    EXPECT_EQ(styleNo, added);
    pos = 0;
    // An unknown name still reads successfully and falls back to style 0.
    EXPECT_TRUE(ReadDVFTextStyle(&sheet, "\"No such style\" 1", pos, styleNo));
    EXPECT_EQ(styleNo, 0);
}

TEST(DVFFormatTest, LayoutBlockRoundTripsWithAndWithoutExtension)
{
    for (bool partial : {false, true}) {
        TDVLayoutInfo layout;
        layout.LeftMargin = 7;
        layout.MaxTextWidth = -1;
        layout.BiDiMode = dvbdRightToLeft;
        layout.LastParaAborted = partial;
        layout.FirstMarkerListNo = partial ? 3 : -1;
        QByteArray data;
        QBuffer stream(&data);
        stream.open(QIODevice::WriteOnly);
        WriteDVFLayout(layout, stream, true);
        // Four bytes of length prefix, eight of reserved field and size, then the block: 25 bytes,
        // or 41 when the extension is needed. The prefix doesn't count itself, so it holds 33 or
        // 49.
        EXPECT_EQ(data.size(), partial ? 4 + 8 + 41 : 4 + 8 + 25);
        EXPECT_EQ(data.left(4), Int32(data.size() - 4));
        TDVLayoutInfo read;
        ReadDVFLayout(read, data, true);
        EXPECT_TRUE(read.Loaded);
        EXPECT_EQ(read.LeftMargin, 7);
        EXPECT_EQ(read.MaxTextWidth, -1);
        EXPECT_EQ(read.BiDiMode, dvbdRightToLeft);
        EXPECT_EQ(read.LastParaAborted, partial);
        EXPECT_EQ(read.FirstMarkerListNo, partial ? 3 : -1);
    }
}

TEST(DVFFormatTest, LayoutBlockSizes)
{
    TDVLayoutInfo layout;
    // All 25 bytes are there, so it is the stated size of 24 that gets the block refused.
    EXPECT_THROW(ReadDVFLayout(layout, LayoutBlock(24), false), EDocViewError);
    EXPECT_FALSE(layout.Loaded);

    // Size 33: the 25-byte block, 8 more bytes skipped (too few for the extension).
    ReadDVFLayout(layout, LayoutBlock(33, QByteArray(8, '\x01')), false);
    EXPECT_TRUE(layout.Loaded);
    EXPECT_EQ(layout.BottomMargin, 4);
    EXPECT_EQ(layout.BiDiMode, dvbdRightToLeft);
    // The skipped bytes are all 1, so this would be set if they had been taken for the extension.
    EXPECT_FALSE(layout.FirstParaAborted);

    // A size that announces more than the data holds is refused, as is a cut block.
    TDVLayoutInfo other;
    EXPECT_THROW(ReadDVFLayout(other, LayoutBlock(41), false), EDocViewError);
    EXPECT_THROW(ReadDVFLayout(other, LayoutBlock(25).left(20), false), EDocViewError);
    // Here the length prefix itself promises 1000 bytes and none follow.
    EXPECT_THROW(ReadDVFLayout(other, Int32(1000), true), EDocViewError);
    EXPECT_FALSE(other.Loaded);
}

} // namespace
} // namespace dv
