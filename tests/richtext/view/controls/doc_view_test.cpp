/*
 * Exercises a document view from its default settings through layout, scrolling, loading, saving
 * and painting. Tests fill the document through its data object or a loader, show the window, let
 * it format, and then read back draw items, scroll positions, saved bytes or grabbed pixels. The
 * number of draw items serves as the sign of a layout: zero after formatting is dropped, above
 * zero once it has run. Loading is checked from both sides, with input that must replace the
 * document and input that must leave it alone. Most tests depend on the fixture's text metrics,
 * while the last one switches to real fonts.
 */
#include "richtext/view/controls/doc_view.h"

#include "doc_view_fixture.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/scroll_bar_entry_points.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::DocViewFixture;
using dv_test::NormalStyle;

class DocViewTest : public DocViewFixture
{
protected:
    // A refused save is reported as a failure but does not stop the test; whatever bytes were
    // written are returned. Comparing two results is how tests show that a document did not
    // change.
    QByteArray SaveDVF(TCustomDocView &view)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(view.SaveDVFToStream(buffer, false));
        return buffer.data();
    }
    // The loader comes in as a member pointer, so one helper serves both the native format and
    // RTF. It returns the loader's own verdict, because some tests expect a refusal.
    bool Load(bool (TCustomDocView::*loader)(QIODevice &), const QByteArray &bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return (View.get()->*loader)(buffer);
    }
    // Gives the raw stored bytes in item order, with an entry for every item, so the list also
    // shows how many items there are.
    QList<QByteArray> Texts() const
    {
        QList<QByteArray> texts;
        for (int i = 0; i < View->ItemCount(); ++i)
            texts.append(View->DVData().GetItemTextRaw(i));
        return texts;
    }
};

TEST_F(DocViewTest, ANewViewStartsWithTheDocumentedSettings)
{
    TDocView view;
    EXPECT_EQ(view.Options, 64805u);
    EXPECT_TRUE(view.AllowSelection());
    EXPECT_FALSE(view.SingleClick());
    EXPECT_EQ(view.DVFOptions, 49219u);
    EXPECT_EQ(view.RTFOptions, 14);
    EXPECT_EQ(view.DocumentFlags, 3331);
    EXPECT_EQ(view.Cursor, 0);
    EXPECT_EQ(view.Color(), bv::clNone);
    EXPECT_EQ(view.Style(), nullptr);
    // Only the sum of the four margins is pinned, not how the 20 is split between them.
    EXPECT_EQ(view.LeftMargin + view.RightMargin + view.TopMargin + view.BottomMargin, 20);
    EXPECT_EQ(view.MinTextWidth + view.MaxTextWidth, 0);
    EXPECT_EQ(view.DVFTextStylesReadMode, 2);
    EXPECT_EQ(view.DVFParaStylesReadMode, 2);
    EXPECT_EQ(view.LiveSpellingMode, dvlspManualStart);
    EXPECT_EQ(view.AnimationMode(), dvaniManualStart);
    EXPECT_EQ(view.VAlign, tlTop);
    EXPECT_EQ(view.TabNavigation(), dvtnTab);
    EXPECT_EQ(view.BorderStyle(), bsSingle);
    EXPECT_EQ(view.FirstJumpNo(), 0);
    EXPECT_EQ(view.Delimiters.size(), 27);
    EXPECT_EQ(view.Delimiters.at(19), '\x92');
    EXPECT_EQ(view.Delimiters.back(), '\xA0');
    EXPECT_EQ(view.width(), 100);
    EXPECT_EQ(view.height(), 40);

    view.SetAllowSelection(false);
    view.SetSingleClick(true);
    // The sum works as a bit change only because the checks above found selection allowed and
    // single click off: one set bit is taken away and one clear bit is added, and no other option
    // may move.
    EXPECT_EQ(view.Options, 64805u - dvoAllowSelection + dvoSingleClick);
}

TEST_F(DocViewTest, VerticalStepRejectsZeroAndStepsThatLeaveTooManySteps)
{
    Show();
    // The height is set by hand so that the step count is known without a layout: a step of 20
    // gives 50000 steps and a step of 40 gives 25000.
    Data().DocumentHeight = 1000000;
    struct Case
    {
        bool BarVisible;
        int Asked;
        int Kept;
    };
    // The cases run in order on one view, and a refused value leaves the step before it in force.
    // Zero, -3 and 20 therefore keep 10, then 40 is accepted. With the bar hidden the same 20
    // passes, so the limit on the number of steps holds only for a visible bar.
    for (const Case &c :
         {Case{true, 0, 10}, Case{true, -3, 10}, Case{true, 20, 10}, Case{true, 40, 40}, Case{false, 20, 20}}) {
        SCOPED_TRACE(c.Asked);
        View->SetVScrollVisible(c.BarVisible);
        View->SetVSmallStep(c.Asked);
        EXPECT_EQ(View->VSmallStep(), c.Kept);
    }
}

TEST_F(DocViewTest, EffectiveColourFallsBackToTheStyleSheetThenToTheWindowColour)
{
    // The view has no colour of its own yet, so the style sheet's colour shows. The next steps set
    // a colour on the view, which wins, and then take away both sources.
    Style.Color = 0x00AA00;
    EXPECT_EQ(View->GetEffectiveColor(), 0x00AA00u);
    View->SetColor(0x0000BB);
    EXPECT_EQ(View->GetEffectiveColor(), 0x0000BBu);
    View->SetColor(bv::clNone);
    View->SetStyle(nullptr);
    EXPECT_EQ(View->GetEffectiveColor(), bv::clWindow);
}

TEST_F(DocViewTest, FormatLaysOutTheDocumentAndScrollsIt)
{
    AddLines(100);
    Show(240, 150);
    View->Format();
    ASSERT_GT(Data().DrawItemCount(), 0);
    const int height = View->DocumentHeight();
    EXPECT_GT(height, View->viewport()->height());
    // The range counts scroll steps of 10 pixels, rounded up so that a partly filled last step can
    // be reached: a height of 1234 gives 124.
    EXPECT_EQ(View->VRange(), (height + 9) / 10);
    EXPECT_EQ(Data().GetFirstVisibleItem(), 0);

    View->ScrollToY(30, true);
    EXPECT_EQ(View->VPos(), 30);
    // The position is in steps and the offset in pixels: 30 steps of 10 pixels make 300.
    EXPECT_EQ(Data().GetVOffs(), 300);
    const int first = Data().GetFirstVisibleItem();
    EXPECT_GT(first, 0);
    // The first visible item may begin above the window's top edge and be cut by it, so its top is
    // at most the offset.
    EXPECT_LE(Data().DrawItem(Data().GetFirstDrawItemOfItem(first)).Top, 300);
}

// The window of a filled document is formatted when it is made, and a window made again (a new border) keeps
// the scroll position.
TEST_F(DocViewTest, AWindowMadeForAFilledDocumentFormatsItAndKeepsThePosition)
{
    AddLines(100);
    Show(240, 150);
    // Format has not been called here; showing the window must have done the layout.
    ASSERT_GT(Data().DrawItemCount(), 0);
    EXPECT_GT(View->VRange(), 0);
    View->SetVScrollPos(30);
    // The border change makes the window again, which would lose the position if it were not
    // carried over.
    View->SetBorderStyle(bsNone);
    EXPECT_EQ(View->VPos(), 30);
    EXPECT_EQ(Data().GetVOffs(), 300);

    View->Clear();
    View->SetBorderStyle(bsSingle);
    // With the document emptied there is nothing to scroll, so the old position of 30 must not
    // come back with the new window.
    EXPECT_EQ(View->VPos(), 0);
}

TEST_F(DocViewTest, SettingTheStyleOrTheLayoutDoesNotReformat)
{
    AddLines(3);
    Show();
    View->Format();
    const int drawItems = Data().DrawItemCount();
    ASSERT_GT(drawItems, 0);
    TDVStyle other;
    View->SetStyle(&other);
    EXPECT_EQ(Data().DrawItemCount(), drawItems);
    // The other style sheet is a local of this test while the view belongs to the fixture, so the
    // view must not be left pointing at it.
    View->SetStyle(&Style);

    // Starts from zero draw items, so any layout run by ApplyLayoutInfo would show in the count
    // below.
    Data().DropFormatting();
    TDVLayoutInfo layout = View->CreateLayoutInfo();
    layout.LeftMargin = 31;
    layout.MaxTextWidth = 200;
    layout.BiDiMode = dvbdLeftToRight;
    View->ApplyLayoutInfo(layout);
    EXPECT_EQ(View->LeftMargin, 31);
    EXPECT_EQ(View->MaxTextWidth, 200);
    EXPECT_EQ(View->BiDiMode(), dvbdLeftToRight);
    EXPECT_EQ(Data().DrawItemCount(), 0);
    // Any lock the call takes for itself must be released again by the time it returns.
    EXPECT_FALSE(Data().IsFormattingLocked());
    // A lock held by someone else (a pass in progress) outlives the call.
    Data().LockFormatting();
    View->ApplyLayoutInfo(layout);
    EXPECT_TRUE(Data().IsFormattingLocked());
    // Pairs with the lock taken above; the reading-order checks that follow expect a layout to
    // run.
    Data().UnlockFormatting();

    // A new reading order set directly formats again; the same one does nothing.
    View->SetBiDiMode(dvbdRightToLeft);
    EXPECT_GT(Data().DrawItemCount(), 0);
    // The layout is dropped again so that a second call with the same value can be seen to leave
    // it at zero.
    Data().DropFormatting();
    View->SetBiDiMode(dvbdRightToLeft);
    EXPECT_EQ(Data().DrawItemCount(), 0);
}

TEST_F(DocViewTest, ANewWidthLaysTheLinesOutAgain)
{
    Data().AddTextItem("one two three four five six seven eight nine ten eleven twelve", NormalStyle, 0);
    Show(400, 200);
    View->Format();
    // The text is a single item, so a larger count after the resize can only come from wrapping it
    // into more lines.
    const int wide = Data().DrawItemCount();
    View->resize(120, 200);
    // Format is not called after the resize; handling the events must be enough to lay the text
    // out for the new width.
    QApplication::processEvents();
    EXPECT_GT(Data().DrawItemCount(), wide);
}

// A window made higher while scrolled to the end: the bar's page grows with the client height, the position
// comes back inside the smaller range, and the document's end meets the window's bottom instead of leaving
// blank space under it. Made lower again, the bar follows. The editor does the same.
TEST_F(DocViewTest, ANewHeightAloneSetsTheBarPageAndKeepsThePositionInRange)
{
    using TMakeView = std::function<std::unique_ptr<TCustomDocView>()>;
    const TMakeView makers[] = {[] { return std::make_unique<TDocView>(); },
                                [] { return std::make_unique<TDocViewEdit>(); }};
    for (const TMakeView &make : makers) {
        std::unique_ptr<TCustomDocView> view = make();
        // These views are made here and not by the fixture, so they need the fixed metrics set by
        // hand to keep line heights independent of installed fonts.
        view->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        view->SetStyle(&Style);
        for (int i = 0; i < 100; ++i)
            view->DVData().AddTextItem("Line " + QByteArray::number(i), NormalStyle, 0);
        view->resize(240, 200);
        view->show();
        view->HandleNeeded();
        QApplication::processEvents();
        view->Format();
        const int step = view->VSmallStep();
        // Reads the bar through the same entry points a caller would use, so the test sees what
        // the bar holds and not only the view's own idea of it.
        const auto bar = [&view] {
            TDVScrollInfo info;
            info.fMask = SIF_ALL;
            DVScrollBarEntryPoints.GetScrollInfo(view.get(), SB_VERT, info);
            return info;
        };
        // Blank space under the document, in pixels; a negative value means that more text lies
        // below the window. With a height of 200, a document of 1705 and an offset of 1510 the gap
        // is 5.
        const auto gapBelowDocument = [&view] {
            return view->viewport()->height() - (view->DocumentHeight() - view->DVData().GetVOffs());
        };
        view->ScrollToY(view->VRange(), true);
        ASSERT_EQ(bar().nPage, static_cast<uint32_t>(view->viewport()->height() / step));
        // Positions are whole steps, so the end of the document can miss the window's bottom by
        // part of a step; a gap of up to one step is accepted.
        ASSERT_LE(gapBelowDocument(), step);

        // First higher, where the old position would lie past the new end, then lower, where the
        // page must shrink again.
        for (int height : {400, 150}) {
            SCOPED_TRACE(height);
            view->resize(240, height);
            QApplication::processEvents();
            const TDVScrollInfo info = bar();
            EXPECT_EQ(info.nPage, static_cast<uint32_t>(view->viewport()->height() / step));
            // The last valid position leaves one full page in the range: with nMax 169 and nPage
            // 20 it is 150.
            EXPECT_LE(info.nPos, info.nMax + 1 - static_cast<int>(info.nPage));
            // The view and its bar must agree; if they drift apart, the next scroll would start
            // from the wrong place.
            EXPECT_EQ(view->VPos(), info.nPos);
            EXPECT_LE(gapBelowDocument(), step);
        }
    }
}

TEST_F(DocViewTest, NativeFormatRoundTripKeepsItemsAndLayout)
{
    Data().AddTextItem("first", NormalStyle, 0);
    // Paragraph number -1 continues the current line, while 0 starts a new one; the IsLineStart
    // checks below rely on this.
    Data().AddTextItem("bold", BoldStyle, -1);
    Data().AddTextItem("second", NormalStyle, 0);
    // Both flags are needed for the margin to make the trip: one writes the layout, the other
    // applies it on loading.
    View->DVFOptions |= dvfoSaveLayout | dvfoLoadLayout;
    View->LeftMargin = 17;
    const QByteArray saved = SaveDVF(*View);
    const QList<QByteArray> texts = Texts();

    View->Clear();
    // A different margin is set before loading, so the 17 found afterwards must come from the
    // stream.
    View->LeftMargin = 5;
    ASSERT_TRUE(Load(&TCustomDocView::LoadDVFFromStream, saved));
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(View->GetItemStyle(1), BoldStyle);
    EXPECT_FALSE(View->IsLineStart(1));
    EXPECT_TRUE(View->IsLineStart(2));
    EXPECT_EQ(View->LeftMargin, 17);

    // Damaged input: refused, and the document stays as it was.
    for (const QByteArray &bad : {saved.left(saved.size() / 2) + "\x01\x02", QByteArray("garbage\r\n")}) {
        EXPECT_FALSE(Load(&TCustomDocView::LoadDVFFromStream, bad));
        // The first bad input begins as a valid file, so a loader that filled the document while
        // reading would leave its items behind here.
        EXPECT_EQ(Texts(), texts);
    }
}

TEST_F(DocViewTest, RTFAndPlainTextLoadIntoTheView)
{
    ASSERT_TRUE(Load(&TCustomDocView::LoadRTFFromStream, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello "
                                                         "{\\b world}\\par Second\\par}"));
    // The import may split the text into items as it likes, so the texts are joined and searched
    // instead of being compared as a list.
    QByteArray all;
    for (const QByteArray &text : Texts())
        all += text + '|';
    EXPECT_TRUE(all.contains("Hello")) << all.constData();
    EXPECT_TRUE(all.contains("world")) << all.constData();
    EXPECT_TRUE(all.contains("Second")) << all.constData();

    QBuffer text;
    text.setData("one\r\ntwo\nthree");
    text.open(QIODevice::ReadOnly);
    ASSERT_TRUE(View->LoadTextFromStream(text, BoldStyle, 0));
    // Both kinds of line end separate lines and leave no stray characters. Exactly three items
    // also shows that loading replaces the earlier RTF content instead of adding to it.
    EXPECT_EQ(Texts(), (QList<QByteArray>{"one", "two", "three"}));
    EXPECT_EQ(View->GetItemStyle(2), BoldStyle);
    EXPECT_TRUE(View->IsLineStart(1));
}

// A field that links a picture file shows, in its result, the picture as it was when the file was written. The
// host gives the linked picture; one it reports invalid (a stand-in for a file it could not read) is not kept,
// and the field result's picture stays.
TEST_F(DocViewTest, ALinkedPictureTheHostReportsInvalidLeavesTheFieldResultsPicture)
{
    // The stored picture is 3 pixels wide and the host's is 7, so the width alone tells which one
    // ended up in the document.
    QImage stored(3, 2, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stored.save(&pngBuffer, "PNG"));
    // The PNG bytes are written as hex digits, the way RTF carries pictures in text.
    const QByteArray rtf = "{\\rtf1\\ansi {\\field{\\*\\fldinst INCLUDEPICTURE \"pic.png\" \\\\d}"
                           "{\\fldrslt {\\pict\\pngblip\\picw3\\pich2 " +
                           png.toHex() + "}}}\\par}";
    for (const bool invalid : {false, true}) {
        SCOPED_TRACE(invalid ? "invalid" : "valid");
        QList<QByteArray> asked;
        View->OnImportPicture = [&](TCustomDocView *sender, const QByteArray &location, int, int,
                                    std::unique_ptr<TGraphic> &graphic) {
            asked.append(location);
            auto bitmap = std::make_unique<TBitmap>();
            bitmap->SetSize(7, 5);
            graphic = std::move(bitmap);
            // The flag is set on every call, also to false, so the result of one run does not leak
            // into the next.
            sender->InvalidPicture = invalid;
        };
        ASSERT_TRUE(Load(&TCustomDocView::LoadRTFFromStream, rtf));
        EXPECT_FALSE(asked.isEmpty());
        std::vector<int> widths;
        for (int i = 0; i < View->ItemCount(); ++i)
            if (const TGraphic *graphic = Data().GetItem(i)->GetGraphic())
                widths.push_back(graphic->Width());
        // The list must hold exactly one width, which also rules out keeping both pictures: 7 when
        // the host's is valid, 3 when it is not.
        EXPECT_EQ(widths, std::vector<int>{invalid ? 3 : 7});
    }
}

// A refused RTF file leaves the document as it was, byte for byte in the native format, with no style
// the import added; a file with a damaged part, or cut short, loads and says that something was skipped.
TEST_F(DocViewTest, RefusedRTFLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(Load(&TCustomDocView::LoadRTFFromStream,
                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b world}\\par"
                     "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\\pard Second\\par}"));
    const QByteArray before = SaveDVF(*View);
    const int textStyles = View->Style()->TextStyles().Count();
    // Lets the import add text styles; without it an unchanged style count after the refusal would
    // prove little.
    View->GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    EXPECT_FALSE(Load(&TCustomDocView::LoadRTFFromStream, "Plain text, not RTF"));
    EXPECT_EQ(SaveDVF(*View), before);
    EXPECT_EQ(View->Style()->TextStyles().Count(), textStyles);

    struct LoadedCase
    {
        QByteArray Rtf;
        QByteArray LastText; // the last text item read
    };
    // Three kinds of damage: picture data with characters that are not hex digits, groups that are
    // never closed, and a lone backslash at the end. The text around the damage must survive in
    // each.
    const LoadedCase loaded[] = {
        {"{\\rtf1 a {\\pict\\pngblip 89zz} b\\par}", " b"},
        // Input that ends inside its groups, after text in a new style and a table.
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0\\fs40 New text\\par\\trowd\\cellx100\\intbl x\\cell\\row"
         "\\pard After the table",
         "After the table"},
        {"{\\rtf1 text after which \\", "text after which "},
    };
    for (const LoadedCase &test : loaded) {
        SCOPED_TRACE(test.Rtf.constData());
        ASSERT_TRUE(Load(&TCustomDocView::LoadRTFFromStream, test.Rtf));
        // Each input counts one skipped part. As the same properties are used for all of them, the
        // count has to start afresh with every load, or the second would give 2.
        EXPECT_EQ(View->GetRTFReadProperties().SkippedParts, 1);
        ASSERT_GT(View->ItemCount(), 0);
        EXPECT_EQ(View->DVData().GetItemTextA(View->ItemCount() - 1), test.LastText);
    }
}

TEST_F(DocViewTest, SavesAsRTFAndText)
{
    Data().AddTextItem("alpha", NormalStyle, 0);
    Data().AddTextItem("beta", NormalStyle, 0);
    QBuffer rtf;
    rtf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(View->SaveRTFToStream(rtf, false));
    EXPECT_TRUE(rtf.data().startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.data().contains("alpha"));
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    ASSERT_TRUE(View->SaveTextToStream("", text, false, false));
    // The line break stands between the lines only; none follows the last.
    EXPECT_EQ(text.data(), "alpha\r\nbeta");
    QBuffer wide;
    wide.open(QIODevice::WriteOnly);
    ASSERT_TRUE(View->SaveTextToStreamW("", wide, false, false));
    // Two bytes for each character, low byte first, with no byte order mark: 5 letters, 2 for the
    // line break and 4 letters make 11 characters, or 22 bytes. The length is given because the
    // zero bytes would otherwise end the string early.
    EXPECT_EQ(wide.data(), QByteArray("a\0l\0p\0h\0a\0\r\0\n\0b\0e\0t\0a\0", 22));
}

// The fixed-metrics canvas draws every character as a solid box in the text colour.
int CountPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(DocViewTest, PaintingShowsTheTextOrTheMissingStyleMessage)
{
    AddLines(3);
    Show(200, 120);
    View->Format();
    const QImage shown = View->viewport()->grab().toImage();
    EXPECT_GT(CountPixels(shown, qRgb(0, 0, 0)), 50);
    // Asks for white on about half of a 200 x 120 window, so the test fails if the background is
    // not painted, yet does not depend on the exact text layout.
    EXPECT_GT(CountPixels(shown, qRgb(255, 255, 255)), 200 * 60);

    bool painted = false;
    View->OnPaint = [&](TCustomDocView *, bv::platform::Canvas &canvas, bool prepaint) {
        // The last call decides the value, so a prepaint call followed by the real one still ends
        // in true.
        painted = canvas.Painter() != nullptr && !prepaint;
    };
    View->viewport()->grab();
    EXPECT_TRUE(painted);

    View->SetStyle(nullptr);
    View->SetColor(0x00FFFF);
    painted = false;
    const QImage message = View->viewport()->grab().toImage();
    // Without a style sheet the message takes the place of the document, and the host's paint
    // handler is not called.
    EXPECT_FALSE(painted);
    // The colour value keeps red in its lowest byte, so 0x00FFFF is yellow. The pixel is taken
    // close to the bottom-right corner, where the background shows.
    EXPECT_EQ(message.pixel(message.width() - 2, message.height() - 2), qRgb(255, 255, 0));
    int dark = 0;
    for (int y = 0; y < message.height(); ++y)
        for (int x = 0; x < message.width(); ++x)
            dark += qGray(message.pixel(x, y)) < 100 ? 1 : 0;
    // Anything dark on the yellow background must belong to the message; its wording is not
    // checked.
    EXPECT_GT(dark, 20);
}

} // namespace
} // namespace dv

namespace dv {
namespace {

// A letter in real fonts, loaded from RTF, formatted for a narrow window and scrolled a little. With
// DV_VIEW_SHOT set the window is saved there as an image.
TEST_F(DocViewTest, ShowsAnRTFDocumentInRealFonts)
{
    View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
    // New styles are allowed so that the fonts, sizes and colours of the RTF reach the view
    // instead of being mapped to the fixture's few styles.
    View->GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    View->GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\fmodern DejaVu Sans Mono;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue192;\\red160\\green0\\blue0;\\red0\\green112\\blue0;}"
        "\\pard\\sa120\\f0\\fs36\\b\\cf2 Brimvane vault notes\\b0\\cf1\\par"
        "\\pard\\sa120\\fs20 This entry keeps the recovery steps for the \\b mail server\\b0  account. "
        "Read them \\i before\\i0  you change the password, and keep the printed copy in the safe.\\par"
        "\\pard\\sa60\\fs20\\cf3\\b Warning:\\b0\\cf1  the old key stops working at midnight.\\par"
        "\\pard\\li360\\sa60\\f1\\fs18 ssh admin@mail.example.org\\par"
        "\\pard\\li360\\sa60 gpg --decrypt backup-2026.tar.gpg\\par"
        "\\pard\\sa120\\f0\\fs20\\cf4 Checked on Saturday; the backup restored cleanly.\\cf1\\par"
        "\\pard\\fs20 Steps: 1. stop the service; 2. rotate the key; 3. restart; 4. test the login from a second "
        "machine; 5. note the date here.\\par"
        "\\pard\\fs20 Contacts: the on-call phone, then the team lead; see "
        "{\\field{\\*\\fldinst HYPERLINK \"https://wiki.example.org/mail\"}{\\fldrslt\\ul\\cf2 the team wiki}}.\\par}";
    ASSERT_TRUE(Load(&TCustomDocView::LoadRTFFromStream, rtf));
    Show(360, 220);
    View->Format();
    EXPECT_GT(View->DocumentHeight(), View->viewport()->height());
    const QImage top = View->grab().toImage();
    int ink = 0;
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            ink += qGray(top.pixel(x, y)) < 128 ? 1 : 0;
    // Real fonts differ between machines, so the test only asks for a fair amount of dark pixels
    // and never for an exact image.
    EXPECT_GT(ink, 500);
    // Scrolled to the end: the last line shows, the title does not.
    View->ScrollToY(View->GetVScrollMax(), true);
    EXPECT_GT(View->VPos(), 0);
    const QImage end = View->grab().toImage();
    EXPECT_NE(top, end);
    const QByteArray shot = qgetenv("DV_VIEW_SHOT");
    // Tab frames the link.
    View->DVData().DoTabNavigation(false, View.get());
    EXPECT_NE(View->DVData().TabNavItemNo, -1);
    const QImage focused = View->grab().toImage();
    // The images are only for looking at; the checks above run whether or not the variable is set.
    // Its value is the start of the path, to which each image adds its own ending.
    if (!shot.isEmpty()) {
        top.save(QString::fromLocal8Bit(shot) + QStringLiteral("-top.png"));
        end.save(QString::fromLocal8Bit(shot) + QStringLiteral("-end.png"));
        focused.save(QString::fromLocal8Bit(shot) + QStringLiteral("-link.png"));
    }
}

} // namespace
} // namespace dv
