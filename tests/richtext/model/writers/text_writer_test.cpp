/*
 * Writes small documents as plain text, in the 8-bit code page or in UTF-16, and compares the
 * complete output. Paragraphs are joined by CR LF with none after the last, and items that
 * continue a paragraph follow directly. Selections, page breaks, host text and items other than
 * text take the same path.
 */
#include "writer_test_document.h"

#include "richtext/model/items/kinds/break_item_info.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

using PlainTextWriter = WriterTest;

TEST_F(PlainTextWriter, ParagraphsInEightBitAndUTF16)
{
    WriterDocument document;
    document.AddText("caf\xE9", 0, 0);
    document.AddText(" bar", 0, -1);
    document.AddText("two", 0, 0);
    EXPECT_EQ(Text(document, false, false), "caf\xE9 bar\r\ntwo");
    const QByteArray bom("\xFF\xFE", 2);
    EXPECT_EQ(Text(document, true, true), bom + Utf16(QStringLiteral(u"caf\u00E9 bar\r\ntwo")));
    EXPECT_EQ(Text(document, true, false), Utf16(QStringLiteral(u"caf\u00E9 bar\r\ntwo")));
}

TEST_F(PlainTextWriter, UnicodeItemsInEightBitOutput)
{
    WriterDocument document;
    document.Style.TextStyles()[0]->Unicode = true;
    document.AddText(Utf16(QStringLiteral(u"\u00E9\u4E2D")), 0, 0);
    // The character the code page lacks becomes "?".
    EXPECT_EQ(Text(document, false, false), "\xE9?");
    EXPECT_EQ(Text(document, true, false), Utf16(QStringLiteral(u"\u00E9\u4E2D")));
}

TEST_F(PlainTextWriter, SelectionPageBreaksAndHostText)
{
    WriterDocument document;
    document.AddText("first", 0, 0);
    document.AddText("second", 0, 0);
    document.SetPageBreakBefore(1, true);
    document.AddText("third", 0, 0);
    // From before the third character of "first" to before the third of "third", which leaves
    // "rst" and "th".
    document.Select(0, 3, 2, 3);
    EXPECT_EQ(Text(document, false, false, true), "rst\r\nsecond\r\nth");
    // The form feed replaces the CR LF before item 1 and is not added to it.
    PlainTextPageBreaks = true;
    EXPECT_EQ(Text(document, false, false, true), "rst\fsecond\r\nth");
    // The flag is shared and not part of the document, so it is put back before the next write.
    PlainTextPageBreaks = false;
    document.SuppliedTexts[1] = "[2]";
    EXPECT_EQ(Text(document, false, false), "first\r\n[2]\r\nthird");
    // An empty selection writes nothing, not even the byte-order mark.
    document.Select(-1, 0, -1, 0);
    EXPECT_EQ(Text(document, true, true, true), "");
}

TEST_F(PlainTextWriter, NonTextItemsGiveTheirTextForm)
{
    WriterDocument document;
    document.AddText("a", 0, 0);
    auto line = std::make_unique<TDVBreakItemInfo>(&document);
    // Starts a paragraph, so the dashes stand on a line of their own. It is set before the move,
    // which hands the item over to the document.
    line->ParaNo = 0;
    document.AddItem("", std::move(line));
    document.AddText("b", 0, 0);
    EXPECT_EQ(Text(document, false, false), "a\r\n" + QByteArray(80, '-') + "\r\nb");
    EXPECT_EQ(Text(document, true, false),
              Utf16(QStringLiteral("a\r\n") + QString(80, u'-') + QStringLiteral("\r\nb")));
}

} // namespace
} // namespace dv::testing
