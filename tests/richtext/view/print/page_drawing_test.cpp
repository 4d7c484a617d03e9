/*
 * Lays out small documents for a printer and checks which text lands on which page, where it
 * stands and what colour the pixels are. A test usually fills Data(), calls FormatPages() and then
 * DrawPage(), which returns the texts drawn and leaves the painted page in Page for PixelAt() and
 * ExtentOf(). Layout has to come before drawing, and has to be repeated after a change to the
 * view's margins. The device has 192 pixels per inch against 96 on the screen, so screen lengths
 * double on the page. Some tests replace the page list by hand to reach a particular split.
 */
#include "print_test_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "support/metafile_writer.h"
#include "support/pixel_count.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::testing::ColourExtent;
using bv::testing::ExtentOf;
using dv_test::NormalStyle;
using dv_test::PrintFixture;
using dv_test::TDrawnText;

class PageDrawingTest : public PrintFixture
{
};

// A metafile picture of 200 x 100 screen pixels: a red square on the left, a blue circle on the right.
std::unique_ptr<TMetafile> SquareAndCircle()
{
    bv::testing::EmfWriter emf(QRect(0, 0, 200, 100));
    // With the null pen the shapes have no outline, so all of their pixels are in the brush colour
    // that is measured later.
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(0, 0, 100, 100));
    emf.CreateBrush(2, qRgb(0, 0, 255)).SelectObject(2).Ellipse(QRect(100, 0, 100, 100));
    QByteArray bytes = emf.Bytes();
    // The buffer reads from bytes without owning it, so bytes has to outlive the loading.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto metafile = std::make_unique<TMetafile>();
    EXPECT_TRUE(metafile->LoadFromStream(buffer));
    return metafile;
}

// The square and the circle of that picture drawn scale times its screen size: side by side, the square
// full, the circle a quarter of its box short of full (the renderers' smoothing blurs the edges a little).
void ExpectSquareAndCircle(const QImage &image, double scale)
{
    const ColourExtent red = ExtentOf(image, qRgb(255, 0, 0));
    const ColourExtent blue = ExtentOf(image, qRgb(0, 0, 255));
    // At scale 2 the side is 200: the square should count 40000 pixels, give or take 800, and the
    // circle about 31416, give or take 1600.
    const double side = 100 * scale;
    EXPECT_NEAR(red.Box.width(), side, 2);
    EXPECT_NEAR(red.Box.height(), side, 2);
    EXPECT_NEAR(red.Count, side * side, 4 * side);
    EXPECT_NEAR(blue.Box.width(), side, 2);
    EXPECT_NEAR(blue.Count, 3.14159 / 4 * side * side, 0.04 * side * side);
    // QRect::right() is the last column inside the box, so the neighbour starts one further on.
    EXPECT_NEAR(blue.Box.left(), red.Box.right() + 1, 4);
    EXPECT_NEAR(blue.Box.top(), red.Box.top(), 2);
}

TEST_F(PageDrawingTest, LinesAreSplitIntoPagesThatEachDrawTheirOwnLinesInsideTheMargins)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ASSERT_TRUE(Print.IsFormatted());
    ASSERT_GE(Print.PagesCount(), 3);

    const int clientBottom = PageHeight - Margins.Bottom;
    // Left margin of the view (5 screen pixels) on a 192 ppi device.
    const int textLeft = Margins.Left + 10;
    // Collected over all the pages in order, so comparing it with the full list at the end shows
    // that no line is lost, repeated or moved at a page break.
    QList<QByteArray> printed;
    for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo) {
        const std::vector<TDrawnText> texts = DrawPage(pageNo);
        // An empty page has to stop the test here, because texts.front() is read below.
        ASSERT_FALSE(texts.empty()) << "page " << pageNo;
        for (const TDrawnText &text : texts) {
            printed.append(text.Text);
            EXPECT_EQ(text.Left, textLeft) << text.Text.constData();
            EXPECT_GE(text.Top, Margins.Top) << text.Text.constData();
            EXPECT_LE(text.Top, clientBottom) << text.Text.constData();
        }
        // Pages after the first start with their first line at the top of the printable area.
        if (pageNo > 1) {
            EXPECT_EQ(texts.front().Top, Margins.Top) << "page " << pageNo;
        }
    }
    QList<QByteArray> expected;
    for (int i = 0; i < 60; ++i)
        expected.append("Line " + QByteArray::number(i));
    EXPECT_EQ(printed, expected);
}

TEST_F(PageDrawingTest, TheTopAndBottomMarginsOfTheViewAreScaledToTheDevice)
{
    AddLines(3);
    View->TopMargin = 20;
    View->BottomMargin = 0;
    ASSERT_TRUE(FormatPages());
    // Measured with no bottom margin, so that the growth after setting one is due to the margin
    // alone: 30 screen pixels become 60.
    const int heightWithoutBottom = Main().DocumentHeight;
    // 192 ppi: two device pixels per screen pixel, as for the left margin.
    EXPECT_EQ(Main().DrawItem(0).Top, 40);
    EXPECT_EQ(DrawPage(1).front().Top, Margins.Top + 40);
    View->BottomMargin = 30;
    // The document height belongs to the layout, so the pages are formatted again to take in the
    // new margin.
    ASSERT_TRUE(FormatPages());
    EXPECT_EQ(Main().DocumentHeight - heightWithoutBottom, 60);
}

TEST_F(PageDrawingTest, APageBreakBeforeAParagraphStartsANewPage)
{
    AddLines(4);
    Data().GetItem(2)->SetPageBreakBefore(true);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Print.PagesCount(), 2);
    std::vector<TDrawnText> second = DrawPage(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.front().Text, "Line 2");
    EXPECT_EQ(second.front().Top, Margins.Top);
}

TEST_F(PageDrawingTest, AParagraphAfterARightToLeftOneReadsLeftToRight)
{
    // The count before Add() is the index of the style about to be added.
    const int rightToLeft = Style.ParaStyles().Count();
    Style.ParaStyles().Add()->BiDiMode = dvbdRightToLeft;
    Data().AddTextItem("First", NormalStyle, rightToLeft);
    Data().AddTextItem("More pictures:", NormalStyle, 0);
    std::vector<std::pair<QByteArray, bool>> readings;
    // Records each text with the reading direction set on the canvas at the moment it is drawn. A
    // flag left over from the first paragraph would show up as true in the second pair.
    Style.OnDrawStyleText = [&readings](TDVStyle &, const QByteArray &text, bv::platform::Canvas &canvas, int, int, int,
                                        int, int, int, TDVTextDrawStates, bool &) {
        readings.emplace_back(text, (canvas.GetTextAlign() & bv::platform::TA_RTLREADING) != 0);
    };
    ASSERT_TRUE(FormatPages());
    DrawPage(1);
    const std::vector<std::pair<QByteArray, bool>> expected{{"First", true}, {"More pictures:", false}};
    EXPECT_EQ(readings, expected);
}

TEST_F(PageDrawingTest, LayingOutForThePrinterLeavesTheSourceViewsLayoutLinksAlone)
{
    for (int i = 0; i < 3; ++i)
        Data().AddTextItem("one two three four five six seven eight nine ten", NormalStyle, 0);
    // The narrow window wraps each paragraph over several lines, while the printed page holds each
    // on one.
    Show(120, 200);
    View->Format();
    std::vector<int> links;
    for (int itemNo = 0; itemNo < 3; ++itemNo)
        links.push_back(Data().GetFirstDrawItemOfItem(itemNo));
    ASSERT_GT(links[1], 1);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Main().DrawItemCount(), 3);
    for (int itemNo = 0; itemNo < 3; ++itemNo) {
        // A print layout that stored its own numbers in the items would give 0, 1 and 2 here.
        EXPECT_EQ(Data().GetFirstDrawItemOfItem(itemNo), links[static_cast<size_t>(itemNo)]) << itemNo;
        EXPECT_EQ(Data().DrawItem(links[static_cast<size_t>(itemNo)]).ItemNo, itemNo);
    }
}

TEST_F(PageDrawingTest, PagesOutsideTheJobAreIgnoredByDrawingAndRefusedByTheCheck)
{
    // Nothing laid out yet: no pages, and drawing any page draws nothing.
    EXPECT_EQ(Print.PagesCount(), 0);
    for (int pageNo : {-1, 0, 1, 2})
        EXPECT_TRUE(DrawPage(pageNo).empty());

    AddLines(3);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Print.PagesCount(), 1);
    EXPECT_TRUE(DrawPage(2).empty());
    EXPECT_EQ(DrawPage(1).size(), 3u);
    EXPECT_NO_THROW(Main().CheckPageNo(1));
    // The numbers just below and just above the only valid page. Drawing ignores such numbers
    // silently, but the check throws.
    for (int pageNo : {0, 2}) {
        try {
            Main().CheckPageNo(pageNo);
            ADD_FAILURE() << "page " << pageNo << " accepted";
        } catch (const EDocViewError &error) {
            EXPECT_STREQ(error.what(), "Invalid page number is specified for printing");
        }
    }
}

TEST_F(PageDrawingTest, AJobWhoseViewIsDestroyedLetsGoOfItsItemsAndPages)
{
    AddLines(3);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Main().GetItemCount(), 3);
    // Remembered because losing the source must also change the counter: a value kept from the
    // earlier layout no longer matches.
    const int counter = Print.FormatCounter;
    // The view goes away while the job still has it as its source. The job has to drop its
    // pointer, items, draw items and pages, and later calls must find nothing to draw or format.
    View.reset();
    EXPECT_EQ(Print.SourceView, nullptr);
    EXPECT_EQ(Main().GetItemCount(), 0);
    EXPECT_EQ(Main().DrawItemCount(), 0);
    EXPECT_EQ(Print.PagesCount(), 0);
    EXPECT_FALSE(Print.IsFormatted());
    EXPECT_NE(Print.FormatCounter, counter);
    EXPECT_TRUE(DrawPage(1).empty());
    EXPECT_FALSE(Print.FormatPages(*Device, PageWidth, PageHeight, Margins));
}

TEST_F(PageDrawingTest, DrawingWithoutAStyleSheetFailsAndLeavesNoPageState)
{
    AddLines(2);
    ASSERT_TRUE(FormatPages());
    // The style sheet is removed only after a successful layout, so the failure comes from the
    // drawing itself.
    Print.PrintView().SetStyle(nullptr);
    try {
        Main().DrawPage(1, *Device, false, false);
        ADD_FAILURE() << "drawn without a style sheet";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Style of printable TDocView component is not assigned");
    }
    // State that belongs to one page drawing has to be cleared even when the drawing ends in an
    // exception.
    EXPECT_EQ(Main().CurrentDrawItem, nullptr);
    EXPECT_FALSE(Main().BackgroundBitmap);
}

TEST_F(PageDrawingTest, ThePageColourFollowsTheColourMode)
{
    AddLines(1);
    View->SetColor(0x0000FF); // red
    struct Case
    {
        TDVColorMode Mode;
        bool Transparent;
        // Written as red, green, blue, while the view's colour above has red in its lowest byte:
        // 0x0000FF there is 0xFF0000 here.
        QRgb Expected;
    };
    // Grey keeps the brightness of red, 0.299 * 255 = 76 = 0x4C in each channel. Both
    // black-and-white modes and a transparent background leave the paper white.
    const Case cases[] = {
        {dvcmColor, false, 0xFF0000},         {dvcmPrinterColor, false, 0xFF0000}, {dvcmGrayScale, false, 0x4C4C4C},
        {dvcmBlackAndWhite, false, 0xFFFFFF}, {dvcmBlackOnWhite, false, 0xFFFFFF}, {dvcmColor, true, 0xFFFFFF},
    };
    // One layout serves every case, since the colour mode and the transparency take effect when a
    // page is drawn.
    ASSERT_TRUE(FormatPages());
    for (const Case &c : cases) {
        Print.SetColorMode(c.Mode);
        Print.SetTransparentBackground(c.Transparent);
        DrawPage(1);
        // Inside the printable area below the text, and in the margin.
        EXPECT_EQ(PixelAt(PageWidth / 2, PageHeight - Margins.Bottom - 5), c.Expected) << int(c.Mode);
        EXPECT_EQ(PixelAt(Margins.Left - 5, PageHeight / 2), 0xFFFFFFu) << int(c.Mode);
        EXPECT_EQ(PixelAt(PageWidth - Margins.Right + 5, PageHeight / 2), 0xFFFFFFu) << int(c.Mode);
    }
}

TEST_F(PageDrawingTest, ABackgroundPictureThatScrollsWithTheTextPrintsTiledAndStaysTiled)
{
    AddLines(1);
    TBitmap tile;
    tile.SetSize(4, 4);
    tile.Pixels().fill(QColor(0, 0, 255));
    View->SetBackgroundBitmap(&tile);
    View->SetBackgroundStyle(bsTiledAndScrolled);
    ASSERT_TRUE(FormatPages());
    DrawPage(1);
    // Drawing switches the print view from the scrolling style to plain tiling, and it stays that
    // way afterwards.
    EXPECT_EQ(Print.PrintView().BackgroundStyle(), bsTiled);
    // The tile is only 4 x 4 pixels, so blue at the middle and at the left end of the printable
    // area shows that it repeats. The margin stays white.
    EXPECT_EQ(PixelAt(PageWidth / 2, PageHeight - Margins.Bottom - 5), 0x0000FFu);
    EXPECT_EQ(PixelAt(Margins.Left + 3, PageHeight - Margins.Bottom - 3), 0x0000FFu);
    EXPECT_EQ(PixelAt(Margins.Left - 3, PageHeight / 2), 0xFFFFFFu);
    // The background bitmap is held only while a page is being drawn.
    EXPECT_FALSE(Main().BackgroundBitmap);
}

TEST_F(PageDrawingTest, AParagraphBackgroundCoversItsLinesOnTheirPageOnly)
{
    const int shaded = Style.ParaStyles().Count();
    Style.ParaStyles().Add()->Background.Color = 0x00FF00;
    // Enough unshaded lines to push the shaded paragraph off the first page.
    AddLines(30);
    Data().AddTextItem("shaded", NormalStyle, shaded);
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(Print.PagesCount(), 2);
    const int lastPage = Print.PagesCount();
    for (int pageNo = 1; pageNo <= lastPage; ++pageNo) {
        const std::vector<TDrawnText> texts = DrawPage(pageNo);
        // Points into texts, so it is valid only within this pass of the loop. It stays null on
        // pages without the shaded paragraph.
        const TDrawnText *shadedText = nullptr;
        for (const TDrawnText &text : texts)
            if (text.Text == "shaded")
                shadedText = &text;
        if (pageNo != lastPage) {
            EXPECT_EQ(shadedText, nullptr);
            EXPECT_FALSE(Page.pixel(PageWidth / 2, PageHeight / 2) == qRgb(0, 255, 0));
            continue;
        }
        ASSERT_NE(shadedText, nullptr);
        // Right of the text, inside the paragraph's band, across to the right margin.
        EXPECT_EQ(PixelAt(PageWidth - Margins.Right - 12, shadedText->Top + 4), 0x00FF00u);
        // Two pixels into the right margin the paper is white again: the band ends at the margin.
        EXPECT_EQ(PixelAt(PageWidth - Margins.Right + 2, shadedText->Top + 4), 0xFFFFFFu);
    }
}

TEST_F(PageDrawingTest, ThePageListGivesEachPageItsDrawItemsAndOffsets)
{
    AddLines(6);
    ASSERT_TRUE(FormatPages());
    TCustomMainPtblDVData &main = Main();
    main.TopExtraScreen = 4;
    main.UpdateResolution();
    // 4 screen pixels become 8 at 192 pixels per inch, once UpdateResolution() has recalculated
    // the value.
    EXPECT_EQ(main.TopExtra, 8);
    main.Pages.Clear();
    // Page 1 from draw item 0; page 2 starts on the second part of split draw item 2; page 3 at item 4.
    TDVPageInfo &first = main.Pages.Add();
    first.StartDrawItemNo = 0;
    TDVPageInfo &second = main.Pages.Add();
    second.StartDrawItemNo = 2;
    // Stored counting from 1, while GetDrawItemsRange() returns the part as an index from 0, so 2
    // here is expected as 1 below. A page that does not start inside a split item gives -1.
    second.StartPart = 2;
    second.StartY2 = 300;
    TDVPageInfo &third = main.Pages.Add();
    third.StartDrawItemNo = 4;
    third.StartY = 500;
    // Applies to page 1 alone: the other rows of the table do not subtract the 7.
    Print.FirstPageOffset = 7;

    struct Case
    {
        int PageNo, StartNo, StartPart, EndNo, TopY, TopY2;
    };
    // Page 1 ends with draw item 2, because page 2 starts inside that item and both draw a part of
    // it. Page 2 ends with item 3, just before the start of page 3, and the last page runs to the
    // last draw item. TopY is derived from StartY and TopY2 from StartY2, each less the top margin
    // and the extra 8.
    const Case cases[] = {
        {1, 0, -1, 2, 0 - Margins.Top - 8 - 7, 0 - Margins.Top - 8 - 7},
        {2, 2, 1, 3, 0 - Margins.Top - 8, 300 - Margins.Top - 8},
        {3, 4, -1, main.DrawItemCount() - 1, 500 - Margins.Top - 8, 0 - Margins.Top - 8},
    };
    for (const Case &c : cases) {
        // No expected result is -9, so an output that the call leaves unset is noticed.
        int startNo = -9, startPart = -9, endNo = -9;
        main.GetDrawItemsRange(c.PageNo, startNo, startPart, endNo);
        EXPECT_EQ(startNo, c.StartNo) << c.PageNo;
        EXPECT_EQ(startPart, c.StartPart) << c.PageNo;
        EXPECT_EQ(endNo, c.EndNo) << c.PageNo;
        EXPECT_EQ(main.GetPageTopY(c.PageNo), c.TopY) << c.PageNo;
        EXPECT_EQ(main.GetPageTopY2(c.PageNo), c.TopY2) << c.PageNo;
    }

    TDVPageInfo copy;
    copy.StartPart = 5;
    copy.StartY2 = 6;
    // Assign() takes over the start item and its position only. The copy keeps its own StartPart
    // and StartY2, which were given values different from those of third to show it.
    copy.Assign(third);
    EXPECT_EQ(copy.StartY, 500);
    EXPECT_EQ(copy.StartDrawItemNo, 4);
    EXPECT_EQ(copy.StartPart, 5);
    EXPECT_EQ(copy.StartY2, 6);
}

TEST_F(PageDrawingTest, APageThatStartsInsideASplitPictureDrawsItsPartOnTopAndTheRestBelowIt)
{
    Data().AddTextItem("before", NormalStyle, 0);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(100, 400);
    bitmap->Pixels().fill(QColor(0, 0, 255));
    auto picture = std::make_unique<TDVGraphicItemInfo>(&Data(), std::move(bitmap), 0);
    picture->MinHeightOnPage = 10;
    Data().AddItem("", std::move(picture));
    Data().AddTextItem("after", NormalStyle, 0);
    ASSERT_TRUE(FormatPages());

    // Cut the picture (800 device pixels high) after 300 device pixels: page 2 starts on its second part.
    TCustomMainPtblDVData &main = Main();
    // The search has no end check, so the item asked for must have been laid out.
    const auto firstDrawItemOf = [&main](int itemNo) {
        int dNo = 0;
        while (main.DrawItem(dNo).ItemNo != itemNo)
            ++dNo;
        return dNo;
    };
    const int pictureNo = firstDrawItemOf(1);
    // Only a draw item of the multi-part kind can be divided between pages; for another kind the
    // cast gives null and the test stops.
    auto *split = dynamic_cast<TDVMultiDrawItemInfo *>(&main.DrawItem(pictureNo));
    ASSERT_NE(split, nullptr);
    // StartParts() comes first, as BreakLastPartAt() divides the last part in the list. Cutting at
    // 300 leaves parts of 300 and 500, together the full 800.
    ASSERT_TRUE(split->StartParts());
    ASSERT_TRUE(split->BreakLastPartAt(300));
    ASSERT_EQ(split->PartsList.Count(), 2);
    EXPECT_EQ(split->PartsList.GetPart(0)->Height, 300);
    EXPECT_EQ(split->PartsList.GetPart(1)->Height, 500);
    main.Pages.Clear();
    main.Pages.Add();
    TDVPageInfo &second = main.Pages.Add();
    second.StartDrawItemNo = pictureNo;
    second.StartPart = 2;
    // The document position where the second part begins. It becomes the top of page 2, so
    // whatever follows the picture moves up by this amount.
    second.StartY2 = split->Top + 300;

    // Five pixels inside the picture's left edge.
    const int pictureX = Margins.Left + split->Left + 5;
    const std::vector<TDrawnText> first = DrawPage(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().Text, "before");
    const int firstPartTop = Margins.Top + split->Top;
    EXPECT_EQ(PixelAt(pictureX, firstPartTop + 5), 0x0000FFu);
    EXPECT_EQ(PixelAt(pictureX, firstPartTop + 295), 0x0000FFu);
    // Ten pixels beyond the last probe and past the cut at 300: the first page must not go on
    // drawing the second part.
    EXPECT_NE(PixelAt(pictureX, firstPartTop + 305), 0x0000FFu);

    const std::vector<TDrawnText> page2 = DrawPage(2);
    ASSERT_EQ(page2.size(), 1u);
    EXPECT_EQ(page2.front().Text, "after");
    const TDVDrawLineInfo &after = main.DrawItem(firstDrawItemOf(2));
    // The text's document position less the start of page 2, which puts it below the 500 pixels of
    // picture left over.
    EXPECT_EQ(page2.front().Top, Margins.Top + after.Top - (split->Top + 300));
    EXPECT_EQ(PixelAt(pictureX, Margins.Top + 5), 0x0000FFu);
    // The second part fills rows 0 to 499 below the top margin, so 495 is still blue and 505 is
    // not.
    EXPECT_EQ(PixelAt(pictureX, Margins.Top + 495), 0x0000FFu);
    EXPECT_NE(PixelAt(pictureX, Margins.Top + 505), 0x0000FFu);
}

// A bitmap of 3 x 2 pixels shown at 60 x 40 screen pixels prints at that size (120 x 80 device pixels), as
// the view shows it, not at its own 3 x 2; the text after it stays clear of it.
TEST_F(PageDrawingTest, AStretchedPicturePrintsAtItsShownSize)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(3, 2);
    bitmap->Pixels().fill(QColor(0, 0, 255));
    auto picture = std::make_unique<TDVGraphicItemInfo>(&Data(), std::move(bitmap), 0);
    picture->StretchedWidth = 60;
    picture->StretchedHeight = 40;
    Data().AddItem("", std::move(picture));
    Data().AddTextItem("after", NormalStyle, 0);
    ASSERT_TRUE(FormatPages());
    DrawPage(1);
    const TDVDrawLineInfo &drawn = Main().DrawItem(0);
    const ColourExtent blue = ExtentOf(Page, qRgb(0, 0, 255));
    EXPECT_EQ(blue.Box, QRect(Margins.Left + drawn.Left, Margins.Top + drawn.Top, 120, 80));
    // As many blue pixels as the box has room for, 9600, so the stretched picture has no gaps and
    // no blended edges.
    EXPECT_EQ(blue.Count, 120 * 80);
}

TEST_F(PageDrawingTest, APreviewDrawsThePageScaledIntoItsRectangleOverAWhiteSheet)
{
    AddLines(2);
    View->SetColor(0x0000FF);
    ASSERT_TRUE(FormatPages());
    // The preview size is in screen pixels, half the device size at 192 pixels per inch.
    EXPECT_EQ(Print.GetPreviewWidth(), PageWidth / 2);
    EXPECT_EQ(Print.GetPreviewHeight(), PageHeight / 2);

    // A screen canvas (96 ppi) on the page image.
    bv::platform::Canvas screen(Painter.get(), bv::platform::TextMetricsSource::Fixed);
    // Black, so that both the white sheet and the untouched surroundings can be told apart.
    Page.fill(QColor(0, 0, 0));
    // Forgets what was drawn before, so the two texts counted below come from the preview.
    Drawn.clear();
    // A quarter of the page in each direction, so the margins inside the sheet are also divided by
    // 4 below.
    const bv::platform::TRect sheet{100, 50, 100 + PageWidth / 4, 50 + PageHeight / 4};
    Print.DrawPreview(1, screen, sheet);
    // The sheet is white in the margins and red in the printable area; outside it nothing changed.
    EXPECT_EQ(PixelAt(sheet.Left + 2, sheet.Top + 2), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(sheet.Left + sheet.Width() / 2, sheet.Bottom - Margins.Bottom / 4 - 3), 0xFF0000u);
    EXPECT_EQ(PixelAt(sheet.Right - 3, sheet.Top + sheet.Height() / 2), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(sheet.Left - 2, sheet.Top + 2), 0x000000u);
    EXPECT_EQ(PixelAt(sheet.Right + 2, sheet.Bottom + 2), 0x000000u);
    // The text is placed in page coordinates, the mapping scaling it into the sheet.
    ASSERT_EQ(Drawn.size(), 2u);
    EXPECT_EQ(Drawn.front().Left, Margins.Left + 10);
    // The screen canvas gets its own font resolution back.
    EXPECT_EQ(screen.Font().PixelsPerInch, 96);

    screen.Pen().Color = 0x00FF00;
    // The margin rectangle is drawn with the caller's pen and brush; the clear brush leaves the
    // page inside it visible.
    screen.Brush().Style = bv::platform::TBrushStyle::bsClear;
    Print.DrawMarginsRect(screen, sheet, 1);
    EXPECT_EQ(PixelAt(sheet.Left + Margins.Left / 4, sheet.Top + sheet.Height() / 2), 0x00FF00u);
    EXPECT_EQ(PixelAt(sheet.Left + sheet.Width() / 2, sheet.Top + Margins.Top / 4 + 1), 0x00FF00u);
}

TEST_F(PageDrawingTest, AMetafilePictureShowsTheSameOnThePageInThePreviewAndInAPdf)
{
    Data().AddTextItem("before", NormalStyle, 0);
    Data().AddItem("", std::make_unique<TDVGraphicItemInfo>(&Data(), SquareAndCircle(), 0));
    ASSERT_TRUE(FormatPages());

    // The page at 192 pixels per inch: twice the picture's screen size.
    DrawPage(1);
    {
        SCOPED_TRACE("page");
        ExpectSquareAndCircle(Page, 2);
    }
    // The preview at half the page's size: the screen size.
    bv::platform::Canvas screen(Painter.get(), bv::platform::TextMetricsSource::Fixed);
    Page.fill(Qt::white);
    Print.DrawPreview(1, screen, bv::platform::TRect{0, 0, PageWidth / 2, PageHeight / 2});
    {
        SCOPED_TRACE("preview");
        ExpectSquareAndCircle(Page, 1);
    }

    // Printed into a PDF at 192 pixels per inch, and that PDF rendered at the same resolution.
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The PDF part depends on an external program and is left out where that is not installed.
    if (!renderer.isEmpty()) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
        {
            // The inner scope destroys the writer before the renderer opens the file, so the PDF
            // is complete by then.
            QPdfWriter writer(pdf);
            writer.setResolution(192);
            ASSERT_TRUE(Print.Print(writer, Margins));
        }
        // With -singlefile the output is named page.png, without a page number. The resolution
        // equals the writer's, so the scale is again 2.
        ASSERT_EQ(QProcess::execute(renderer, {"-png", "-r", "192", "-singlefile", pdf, dir.filePath("page")}), 0);
        const QImage printed(dir.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(printed.isNull());
        SCOPED_TRACE("PDF");
        ExpectSquareAndCircle(printed, 2);
    }
}

// A list whose bullet is a metafile of 40 x 20 screen pixels drawing twenty red stripes half a screen pixel
// wide: printed at 192 pixels per inch each stripe is one sharp device pixel wide, as the metafile is played
// on the printer. Played into a screen-sized bitmap first, the stripes would be lost in smoothing or come out
// two device pixels wide.
TEST_F(PageDrawingTest, AMetafileListBulletPrintsAtThePrintersResolution)
{
    constexpr int MmAnisotropic = 8;
    bv::testing::EmfWriter emf(QRect(0, 0, 40, 20));
    // The window of 80 x 40 units maps onto 40 x 20 screen pixels, so one unit is half a screen
    // pixel, which is one device pixel at 192 pixels per inch.
    emf.SetMapMode(MmAnisotropic).SetWindowExt(80, 40).SetViewportExt(40, 20);
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen();
    // The stripes start at units 0, 4 and so on up to 76, each one unit wide, so the red spans 77
    // units.
    for (int stripe = 0; stripe < 20; ++stripe)
        emf.Rectangle(QRect(4 * stripe, 0, 1, 40));
    QByteArray bytes = emf.Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto metafile = std::make_unique<TMetafile>();
    ASSERT_TRUE(metafile->LoadFromStream(buffer));
    TPicture picture;
    // The picture becomes the owner of the metafile, and the local pointer is empty from here on.
    picture.TakeGraphic(std::move(metafile));
    TDVListLevel &level = *Style.ListStyles().Add()->Levels.Add();
    level.SetListType(dvlstPicture);
    level.SetPicture(&picture);

    Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), 0, 0, 1, false));
    Data().AddMarkerToList(0);
    Data().AddTextItem("w1", NormalStyle, -1);
    ASSERT_TRUE(FormatPages());
    DrawPage(1);
    const ColourExtent red = ExtentOf(Page, qRgb(255, 0, 0));
    EXPECT_NEAR(red.Box.width(), 77, 2);
    EXPECT_NEAR(red.Box.height(), 40, 2);
    // Twenty stripes of one by 40 pixels make 800. Stripes two pixels wide would give 1600, far
    // outside the tolerance.
    EXPECT_NEAR(red.Count, 20 * 40, 100);
}

TEST_F(PageDrawingTest, PrintingToAPdfWriterMakesOnePdfPagePerPage)
{
    AddLines(80);
    Print.AssignSource(*View);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(96);
    // FormatPages() is not called here: Print() lays out the pages for the writer itself, and the
    // page count is read afterwards.
    ASSERT_TRUE(Print.Print(writer, Margins));
    ASSERT_GE(Print.PagesCount(), 2);
    pdf.close();
    // The line end is part of the pattern because \"/Type /Page\" alone would also match the
    // \"/Type /Pages\" node of the page tree.
    EXPECT_EQ(pdf.data().count("/Type /Page\n") + pdf.data().count("/Type /Page\r"), Print.PagesCount());

    // Without a source there is nothing to print.
    TDVPrint empty;
    QBuffer nothing;
    nothing.open(QIODevice::WriteOnly);
    QPdfWriter emptyWriter(&nothing);
    EXPECT_FALSE(empty.Print(emptyWriter, Margins));
}

} // namespace
} // namespace dv
