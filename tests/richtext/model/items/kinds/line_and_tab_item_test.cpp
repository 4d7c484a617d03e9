/*
 * Checks the line item and the tab item in the forms the program gives them: plain text, native
 * record, HTML, RTF and painted pixels. Most tests build an item on the stack with a null
 * document, set its public fields and compare exact bytes; the painting tests draw into a small
 * white image and probe single pixels. Where an item needs styles or a host, a KindsDocument
 * supplies them. Work that depends on tables follows a fixed order, since the RTF colour table
 * must be filled before an item is written with it.
 */
#include "kinds_test_document.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/styles/font_infos.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::KindsDocument;

// Passes a null document, so it suits items whose plain text does not depend on one. With unicode
// set the result is raw UTF-16 bytes, low byte first.
QByteArray Text(const TCustomDVItemInfo &item, int lineWidth, bool unicode = false)
{
    QByteArray text;
    item.AsText(lineWidth, nullptr, text, unicode, false, 0, {});
    return text;
}

// Writes the record as for an item of paragraph 1, which is why the third field of the expected
// string is 1 whatever ParaNo the item holds.
QByteArray Header(const TCustomDVItemInfo &item, TCustomDVData &document)
{
    return testing::SavedRecord(item, document, 1);
}

// The character tells thin from thick lines: a dash at the initial LineWidth, an equals sign at 2.
// The count of characters comes from the lineWidth argument, not from the item.
TEST(TDVBreakItemInfo, PlainTextByLineWidth)
{
    TDVBreakItemInfo line(nullptr);
    EXPECT_EQ(Text(line, 5), "-----");
    // A width of 0 still yields one character, so the line does not vanish from the text.
    EXPECT_EQ(Text(line, 0), "-");
    line.LineWidth = 2;
    EXPECT_EQ(Text(line, 3), "===");
    // The length 4 is given because the literal holds zero bytes; without it the array would end
    // after the first "=".
    EXPECT_EQ(Text(line, 2, true), QByteArray("=\0=\0", 4));
    EXPECT_TRUE(line.GetBoolProperty(dvbpFullWidth));
    EXPECT_FALSE(line.GetBoolProperty(dvbpRequiresDVFLines));
    EXPECT_FALSE(line.GetBoolPropertyEx(dvbpPrintToBMP, nullptr));
}

// Writes a record and reads its tail back separately. The last three fields are colour, style and
// width, which is the part ReadDVFHeaderExtra receives; the fields before it belong to the common
// header.
TEST(TDVBreakItemInfo, NativeHeaderCarriesColourStyleAndWidth)
{
    KindsDocument document;
    TDVBreakItemInfo line(nullptr);
    line.Color = bv::clRed;
    line.Style = 2;
    line.LineWidth = 3;
    // The page break is the 2 in the fourth field. The -1 in the third comes from the last
    // argument of SavedRecord, which makes the record continue the previous item.
    line.SetPageBreakBefore(true);
    // Lines write their options as they are, even when the record continues the previous item.
    EXPECT_EQ(testing::SavedRecord(line, document, 1, "", true), "-1 0 -1 2 0 0 255 2 3\r\n");
    TDVBreakItemInfo read(nullptr);
    int position = 0;
    // The colour is written as a plain integer with red in the low byte, so 255 is clRed.
    ASSERT_TRUE(read.ReadDVFHeaderExtra("255 2 3", position, &document));
    EXPECT_EQ(read.Color, bv::clRed);
    EXPECT_EQ(read.Style, 2);
    EXPECT_EQ(read.LineWidth, 3);
    // Nothing after the tag field: the defaults.
    position = 0;
    // The item still holds 255, 2 and 3 from the first read, so this shows that an empty tail sets
    // the defaults and does not just leave the old values.
    ASSERT_TRUE(read.ReadDVFHeaderExtra("", position, &document));
    EXPECT_EQ(read.Color, bv::clNone);
    EXPECT_EQ(read.Style, 0);
    EXPECT_EQ(read.LineWidth, 1);
    position = 0;
    // A field that is not a number makes the read fail instead of falling back to a default.
    EXPECT_FALSE(read.ReadDVFHeaderExtra("255 x", position, &document));
}

TEST(TDVBreakItemInfo, PaintsInTheColourOfTextStyleZeroWhenItHasNone)
{
    // Fixes the system colours to one known set, so that the pixels do not depend on the desktop
    // the test runs on.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TDVStyle style;
    style.TextStyles()[0]->Color = bv::clBlue;
    QImage target(100, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    bv::platform::Canvas canvas(&painter);
    TDVBreakItemInfo line(nullptr);
    line.LineWidth = 1;
    // The item has no colour of its own here, so it takes the blue of text style 0. The line keeps
    // 5 pixels free at both sides and runs 5 below the top: from x 5 up to, but not including, 95
    // at y 5.
    line.PaintFullWidth(0, 100, 0, canvas, 0, &style, nullptr);
    // A rectangle 4 pixels high, sunken, after the plain line.
    line.Color = bv::clRed;
    line.Style = 1;
    line.LineWidth = 4;
    // The top is 8, so the middle lies at 8 + 5 = 13; a height of 4 puts the rectangle from 13 - 2
    // = 11 to 15.
    line.PaintFullWidth(0, 100, 8, canvas, 0, &style, nullptr);
    painter.end();
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(94, 5), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(95, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(4, 5), QColor(Qt::white));
    // Rectangle from (5, 11) to (95, 15): its outline.
    EXPECT_EQ(target.pixelColor(5, 11), QColor(Qt::red));
    // The bottom edge is exclusive, so row 14 is the last one drawn.
    EXPECT_EQ(target.pixelColor(50, 14), QColor(Qt::red));
    // The inside keeps the background, since the rectangle is outlined and not filled.
    EXPECT_EQ(target.pixelColor(50, 12), QColor(Qt::white));
}

// The frame takes one colour for the left and top edges and another for the right and bottom,
// drawn two rings deep. Right and bottom lie on the rectangle's own coordinates: x 20 is the outer
// ring, y 9 the inner one.
TEST(TDVBreakItemInfo, BevelFrameDrawsItsBottomRightOnlyWhenHighEnough)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    QImage target(30, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    bv::platform::Canvas canvas(&painter);
    DrawBevelFrame(canvas, bv::platform::TRect{2, 2, 20, 10}, bv::clRed, 2, bv::clBlue);
    // Top equals bottom, so the rectangle has no height and just the red top edge remains, ending
    // before x 20.
    DrawBevelFrame(canvas, bv::platform::TRect{2, 20, 20, 20}, bv::clRed, 2, bv::clBlue);
    painter.end();
    EXPECT_EQ(target.pixelColor(2, 5), QColor(Qt::red));   // outer left
    EXPECT_EQ(target.pixelColor(3, 5), QColor(Qt::red));   // inner left
    EXPECT_EQ(target.pixelColor(20, 5), QColor(Qt::blue)); // outer right
    EXPECT_EQ(target.pixelColor(10, 9), QColor(Qt::blue)); // inner bottom
    // Zero height: no bottom or right edge.
    EXPECT_EQ(target.pixelColor(19, 20), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(20, 20), QColor(Qt::white));
}

// HTMLText returns the tag as a string, so these expectations include its odd spaces. The RTF half
// needs the colour table filled first, because the item writes its colour as an index into it.
TEST(TDVBreakItemInfo, HTMLAndRTF)
{
    TDVBreakItemInfo line(nullptr);
    line.LineWidth = 2;
    EXPECT_EQ(line.HTMLText(0, false, false, 1252), "<hr noshade size=2 >");
    line.SetHint("h");
    // XHTML wants quoted values, a value for noshade and a closing slash. The hint becomes the
    // title attribute.
    EXPECT_EQ(line.HTMLText(dvsoXHTML, false, true, 1252), "<hr noshade=\"noshade\" size=\"2\" title=\"h\"  />");
    line.SetHint({});
    line.Color = bv::clRed;
    EXPECT_EQ(line.HTMLText(0, false, false, 1252), "<hr noshade size=2 color=\"#ff0000\" >");
    // With style sheets the colour moves from the attribute into a style, while the size stays an
    // attribute.
    EXPECT_EQ(line.HTMLText(dvsoUseStyleSheets, false, false, 1252), "<hr noshade size=2 style=\"color: #ff0000;\">");

    testing::KindsDocument document;
    TDVRTFTables tables;
    tables.TwipsPerPixel = 15;
    // Blue goes in ahead of the line's red, so that the index 1 in the output shows a real lookup
    // in the table.
    tables.Colors.AddColor(bv::clBlue);
    line.FillRTFTables(tables.Colors, tables.ListOverrides, nullptr);
    // The pen is 2 pixels of 15 twips, hence brdrw30. Level 0 writes no table words, level 1
    // writes intbl with itap1, and level 3 writes itap3 alone; the words are repeated after the
    // closing pard, which would otherwise drop the paragraph out of its cell.
    const QByteArray rtf = testing::ItemRTF(line, document, tables, 0) + testing::ItemRTF(line, document, tables, 1) +
                           testing::ItemRTF(line, document, tables, 3);
    EXPECT_EQ(rtf, "\\pard\\plain\\fs6\\brdrb\\brdrs\\brdrw30\\brdrcf1\\par\\pard"
                   "\\pard\\intbl\\itap1\\plain\\fs6\\brdrb\\brdrs\\brdrw30\\brdrcf1\\par\\pard\\intbl\\itap1"
                   "\\pard\\itap3\\plain\\fs6\\brdrb\\brdrs\\brdrw30\\brdrcf1\\par\\pard\\itap3");
}

TEST(TDVTabItemInfo, TextForms)
{
    TDVTabItemInfo tab(nullptr);
    EXPECT_EQ(tab.StyleNo, dvsTab);
    EXPECT_EQ(Text(tab, 0), "\t");
    EXPECT_EQ(Text(tab, 0, true), QByteArray("\t\0", 2));
    TDVStyle style;
    // Eight columns as four pairs of a plain and a non-breaking space, because a browser would
    // collapse a run of plain ones.
    EXPECT_EQ(tab.HTMLText(style, 0, 1252), " &nbsp; &nbsp; &nbsp; &nbsp;");
    tab.Leader = QStringLiteral(".");
    style.SpacesInTab = 3;
    // With a leader the tab becomes SpacesInTab copies of it, here three.
    EXPECT_EQ(tab.HTMLText(style, 0, 1252), "...");
    tab.Leader = QStringLiteral("<");
    // The leader is escaped before it is repeated; a bare "<" would open a tag.
    EXPECT_EQ(tab.HTMLText(style, 0, 1252), "&lt;&lt;&lt;");
    EXPECT_TRUE(tab.GetBoolPropertyEx(dvbpActualPrintSize, nullptr));
    EXPECT_FALSE(tab.GetBoolPropertyEx(dvbpPrintToBMP, nullptr));
    EXPECT_TRUE(tab.GetBoolProperty(dvbpAlwaysInText));
}

TEST(TDVTabItemInfo, NativeHeaderAndStyleReferences)
{
    KindsDocument document;
    TDVTabItemInfo tab(nullptr);
    tab.TextStyleNo = 2;
    tab.SetContinuesPara(true);
    // The last field is the tab's text style. The 1 in the fourth field is the option set by
    // SetContinuesPara, while the paragraph number in the third is written out unchanged.
    EXPECT_EQ(Header(tab, document), "-12 0 1 1 0 0 2\r\n");
    TDVTabItemInfo read(nullptr);
    read.TextStyleNo = 4;
    int position = 0;
    // Unlike the line item, a tab keeps its present value when the field is absent: 4 stays 4, and
    // the read still succeeds.
    ASSERT_TRUE(read.ReadDVFHeaderExtra("", position, &document));
    EXPECT_EQ(read.TextStyleNo, 4);
    ASSERT_TRUE(read.ReadDVFHeaderExtra("2", position, &document));
    EXPECT_EQ(read.GetAssociatedTextStyleNo(), 2);

    TDVStyleUsage usage;
    // The lists are indexed by style number, so they must be long enough for text style 2 and
    // paragraph style 1 before MarkUsedStyles sets those entries to 1.
    usage.TextStyles = TDVIntegerList::CreateFilled(3, 0);
    usage.ParaStyles = TDVIntegerList::CreateFilled(2, 0);
    tab.ParaNo = 1;
    tab.MarkUsedStyles(usage);
    EXPECT_EQ(usage.TextStyles.Get(2), 1);
    EXPECT_EQ(usage.ParaStyles.Get(1), 1);
}

TEST(TDVTabItemInfo, LeaderCopiesFitInsideTheBox)
{
    KindsDocument document;
    QImage target(200, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Fixed metrics keep the leader's width the same whatever fonts the machine has.
    bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
    TDVTabItemInfo tab(nullptr);
    TDVDrawLineInfo drawItem;
    int descent = 0;
    int shift = 0;
    // The tab takes height and descent from its text style but leaves the width at 0; the test
    // sets the width itself before painting.
    tab.UpdateSize(500, drawItem, 0, 0, descent, shift, nullptr, &document, &canvas, false);
    EXPECT_GT(drawItem.Height, 0);
    EXPECT_GT(descent, 0);
    EXPECT_EQ(drawItem.Width, 0);
    tab.Leader = QStringLiteral("W");
    const int w = canvas.TextWidth(tab.Leader);
    // With a width of 0 the box below would be -1 wide and the test would pass without having
    // tried anything.
    ASSERT_GT(w, 0);
    // Narrower than three leader widths: nothing drawn.
    drawItem.Width = 3 * w - 1;
    tab.Paint(0, 0, canvas, 0, &document.Style, drawItem);
    painter.end();
    bool inked = false;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            inked = inked || target.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_FALSE(inked);
}

TEST(TDVTabItemInfo, ArrowShowsOnlyWithSpecialCharactersAndPointsByReadingOrder)
{
    KindsDocument document;
    document.Style.TextStyles()[0]->Color = bv::clBlack;
    TDVTabItemInfo tab(nullptr);
    // A box 20 wide and 10 high at the origin. An arrow of length 10 centred in it spans x 5 to 15
    // at half the height, y 5.
    TDVDrawLineInfo drawItem(0, 0, 20, 10, 0, false);
    // Paints the same tab into a fresh white image for each state, so that no arrow is left over
    // from an earlier call.
    auto paint = [&](int state) {
        QImage target(30, 12, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        tab.Paint(0, 0, canvas, state, &document.Style, drawItem);
        painter.end();
        return target;
    };
    // a = 10, cx = 15, cy = 5: the shaft from (15, 5) left to (5, 5), the head at x 12..14 (left to right) or
    // x 6..8 (right to left).
    const QImage plain = paint(0);
    EXPECT_EQ(plain.pixelColor(10, 5), QColor(Qt::white));
    const QImage ltr = paint(dvisShowSpecialCharacters);
    EXPECT_EQ(ltr.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(ltr.pixelColor(13, 3), QColor(Qt::black));
    // The far end is probed too, since a head drawn at both ends would pass the check before this
    // one.
    EXPECT_EQ(ltr.pixelColor(7, 3), QColor(Qt::white));
    const QImage rtl = paint(dvisShowSpecialCharacters | dvisRightToLeft);
    EXPECT_EQ(rtl.pixelColor(7, 3), QColor(Qt::black));
    EXPECT_EQ(rtl.pixelColor(13, 3), QColor(Qt::white));
}

TEST(TDVBreakItemInfo, PrintedLineScalesToTheDevice)
{
    KindsDocument document;
    // The line has no colour, so printing also falls back to text style 0.
    document.Style.TextStyles()[0]->Color = bv::clBlack;
    TDVBreakItemInfo line(nullptr);
    line.LineWidth = 2;
    TDVDeviceResolution printer;
    // Twice the usual 96 pixels per inch, so a LineWidth of 2 prints 4 device pixels thick.
    printer.DevicePpiX = 192;
    printer.DevicePpiY = 192;
    QImage target(100, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    bv::platform::Canvas canvas(&painter);
    line.Print(canvas, 0, 5, 100, false, false, printer, nullptr, -1, dvcmColor, &document);
    painter.end();
    // y = 5 + 2, pen 4 device pixels, from x 2 to 98.
    EXPECT_EQ(target.pixelColor(50, 7), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(1, 7), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(50, 12), QColor(Qt::white));
}

} // namespace
} // namespace dv
