#include "kit/input_events.h"
#include "platform/print_dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"
#include "rich_text_page.h"
#include "support/pdf_words.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/edit/edit_data.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using gallery::RichTextPage;

// The kinds of item (StyleNo below 0) the document holds.
std::set<int> ItemKinds(dv::TCustomDocView &control)
{
    std::set<int> kinds;
    for (int i = 0; i < control.ItemCount(); ++i)
        if (control.GetItemStyle(i) < 0)
            kinds.insert(control.GetItemStyle(i));
    return kinds;
}

QByteArray Text(dv::TCustomDocView &control, int itemNo)
{
    return control.DVData().GetItemTextA(itemNo);
}

// The number of different colours in a picture (a blank control has one or two).
int ColourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

void Type(QWidget *target, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void WriteFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const QByteArray kSmallRTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 Opened {\\b from} a file\\par\n"
                             "A second paragraph\\par\n}";

class RichTextPageTest : public ::testing::Test
{
protected:
    RichTextPageTest()
    {
        Page.resize(900, 700);
        Page.show();
        QApplication::processEvents();
    }
    void Show(RichTextPage::TTab tab)
    {
        Page.ShowTab(tab);
        QApplication::processEvents();
    }

    bvtest::TempDir Dir;
    RichTextPage Page;
};

TEST_F(RichTextPageTest, TheSampleShowsInTheEditorTheViewerAndThePrintPreview)
{
    dv::TCustomDocView &editor = Page.Editor();
    EXPECT_EQ(ItemKinds(editor), (std::set<int>{dv::dvsTable, dv::dvsListMarker, dv::dvsPicture, dv::dvsComponent}));
    ASSERT_NE(editor.DVData().GetFirstCheckpoint(), nullptr);
    EXPECT_EQ(editor.DVData().GetFirstCheckpoint()->Name, QByteArray("Details"));
    EXPECT_GT(ColourCount(editor.viewport()->grab().toImage()), 20);

    // The viewer shows the editor's document.
    Show(RichTextPage::tabViewer);
    ASSERT_EQ(Page.Viewer().ItemCount(), editor.ItemCount());
    EXPECT_EQ(ItemKinds(Page.Viewer()), ItemKinds(editor));
    EXPECT_EQ(Text(Page.Viewer(), 0), Text(editor, 0));
    EXPECT_GT(ColourCount(Page.Viewer().viewport()->grab().toImage()), 20);

    // The print preview shows its pages, and the zoom follows the choice.
    Show(RichTextPage::tabPreview);
    dv::TDVPrintPreview &preview = Page.Preview();
    ASSERT_TRUE(preview.CanDrawContents());
    EXPECT_GE(preview.GetPageCount(), 1);
    EXPECT_GT(ColourCount(preview.viewport()->grab().toImage()), 8);
    preview.SetZoomMode(dv::zmPercent);
    preview.SetZoomPercent(100);
    EXPECT_EQ(preview.PageWidthPx(), preview.GetPreviewWidth());
}

// What the zoom box shows: its choice, or the percentage no choice gives.
QString ShownZoom(const QComboBox &box)
{
    return box.currentIndex() < 0 ? box.placeholderText() : box.currentText();
}

TEST_F(RichTextPageTest, TheZoomBoxFollowsAClickThatSwitchesTheZoom)
{
    Show(RichTextPage::tabPreview);
    dv::TDVPrintPreview &preview = Page.Preview();
    auto *box = Page.findChild<QComboBox *>(QStringLiteral("ZoomBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(preview.ZoomMode(), dv::zmWholePage);
    EXPECT_EQ(ShownZoom(*box), QStringLiteral("Whole page"));

    // A click on the page zooms to 100 %, the next one back to the whole page's percentage.
    const QPoint centre = preview.viewport()->rect().center();
    kit_test::Click(preview.viewport(), centre);
    ASSERT_EQ(preview.ZoomPercent(), 100);
    EXPECT_EQ(ShownZoom(*box), QStringLiteral("100 %"));
    kit_test::Click(preview.viewport(), centre);
    ASSERT_NE(preview.ZoomPercent(), 100);
    EXPECT_EQ(ShownZoom(*box), QStringLiteral("%1 %").arg(preview.ZoomPercent()));
}

TEST_F(RichTextPageTest, TypingInTheEditorIsUndoneAndRedoneAndTheOtherTabsFollow)
{
    dv::TDocViewEdit &editor = Page.Editor();
    const QByteArray title = Text(editor, 0);
    auto *undo = Page.findChild<QPushButton *>(QStringLiteral("UndoButton"));
    auto *redo = Page.findChild<QPushButton *>(QStringLiteral("RedoButton"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(undo->isEnabled());

    editor.setFocus();
    editor.SetSelectionBounds(0, 1, 0, 1);
    Type(&editor, Qt::Key_N, QStringLiteral("N"));
    Type(&editor, Qt::Key_E, QStringLiteral("e"));
    Type(&editor, Qt::Key_W, QStringLiteral("w"));
    EXPECT_EQ(Text(editor, 0), "New" + title);
    EXPECT_TRUE(undo->isEnabled());
    Show(RichTextPage::tabViewer);
    EXPECT_EQ(Text(Page.Viewer(), 0), "New" + title);

    // Typed characters are undone one at a time.
    Show(RichTextPage::tabEditor);
    undo->click();
    EXPECT_EQ(Text(editor, 0), "Ne" + title);
    EXPECT_TRUE(redo->isEnabled());
    Show(RichTextPage::tabPreview);
    EXPECT_EQ(Text(Page.Viewer(), 0), "Ne" + title);

    Show(RichTextPage::tabEditor);
    redo->click();
    EXPECT_EQ(Text(editor, 0), "New" + title);
    // The editor's own key undoes too.
    for (int i = 0; i < 3; ++i)
        Type(&editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
    EXPECT_EQ(Text(editor, 0), title);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(RichTextPageTest, OpenLoadsAnRTFFileAndRefusesWhatItCannotRead)
{
    const QString rtf = Dir.file(QStringLiteral("small.rtf"));
    WriteFile(rtf, kSmallRTF);
    Show(RichTextPage::tabPreview);
    EXPECT_EQ(Page.OpenFile(rtf), QString());
    dv::TDocViewEdit &editor = Page.Editor();
    EXPECT_EQ(Text(editor, 0), QByteArray("Opened "));
    EXPECT_EQ(Text(editor, 1), QByteArray("from"));
    EXPECT_EQ(Page.Status(), QStringLiteral("small.rtf"));
    EXPECT_EQ(editor.UndoAction(), 0);
    // The tab shown follows at once.
    EXPECT_EQ(Page.Viewer().ItemCount(), editor.ItemCount());
    EXPECT_EQ(Page.Preview().GetPageCount(), 1);

    // A missing file and a file in no known format leave the document as it is.
    const QString garbage = Dir.file(QStringLiteral("garbage.dvf"));
    WriteFile(garbage, "not a document at all");
    for (const QString &file : {Dir.file(QStringLiteral("missing.rtf")), garbage}) {
        SCOPED_TRACE(file.toStdString());
        const QString error = Page.OpenFile(file);
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        EXPECT_EQ(Page.Status(), error);
        EXPECT_EQ(Text(editor, 0), QByteArray("Opened "));
        EXPECT_EQ(editor.ItemCount(), Page.Viewer().ItemCount());
    }
}

// The gallery's page shown as a window of its own and active, so that its keyboard shortcuts work; its dialogs
// answered by scripts.
class RichTextPageCommandsTest : public RichTextPageTest
{
protected:
    RichTextPageCommandsTest()
    {
        Page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Page));
    }

    void ClickOpen()
    {
        for (QPushButton *button : Page.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Open RTF or DVF..."))
                QTest::mouseClick(button, Qt::LeftButton);
    }

    bv::platform::ScopedService<bv::platform::Dialogs, bv::platform::ScriptedDialogs> Dialogs{
        bv::platform::SetAppDialogs, std::make_unique<bv::platform::ScriptedDialogs>()};
    bv::platform::ScopedService<bv::platform::PrintDialogs, bv::platform::ScriptedPrintDialogs> PrintDialogs{
        bv::platform::SetAppPrintDialogs, std::make_unique<bv::platform::ScriptedPrintDialogs>()};
};

// A paste, of the editor's own copy or of another program's RTF, leaves Open working; the Open dialog starts
// in the folder of the document opened last.
TEST_F(RichTextPageCommandsTest, OpenStillOpensFilesAfterAPasteAndStartsInTheLastFolder)
{
    QDir(Dir.path()).mkpath(QStringLiteral("first"));
    QDir(Dir.path()).mkpath(QStringLiteral("second"));
    const QString first = Dir.file(QStringLiteral("first/small.rtf"));
    const QString second = Dir.file(QStringLiteral("second/other.rtf"));
    WriteFile(first, kSmallRTF);
    WriteFile(second, "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Second file\\par}");
    dv::TDocViewEdit &editor = Page.Editor();

    Dialogs->AnswerOpenFile(first);
    ClickOpen();
    ASSERT_EQ(Page.Status(), QStringLiteral("small.rtf"));
    // The editor's own copy: the first word, pasted at the end.
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(editor.UndoAction(), 0);

    Dialogs->AnswerOpenFile(second);
    ClickOpen();
    EXPECT_EQ(Page.Status(), QStringLiteral("other.rtf"));
    EXPECT_EQ(Text(editor, 0), QByteArray("Second file"));

    // Another program's RTF on the clipboard.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), kSmallRTF);
    QGuiApplication::clipboard()->setMimeData(data);
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(editor.UndoAction(), 0);
    Dialogs->AnswerOpenFile(first);
    ClickOpen();
    EXPECT_EQ(Page.Status(), QStringLiteral("small.rtf"));
    EXPECT_EQ(Text(editor, 0), QByteArray("Opened "));

    ASSERT_EQ(Dialogs->Calls().size(), 3u);
    EXPECT_TRUE(Dialogs->Calls()[0].Dir.isEmpty());
    EXPECT_EQ(QDir(Dialogs->Calls()[1].Dir), QFileInfo(first).absoluteDir());
    EXPECT_EQ(QDir(Dialogs->Calls()[2].Dir), QFileInfo(second).absoluteDir());
    EXPECT_EQ(Dialogs->Errors(), QStringList());
}

// Ctrl+P prints the document through the print dialog into the file chosen there: every page, or the pages
// chosen, with the preview's margins (three quarters of an inch). The preview's own button prints too.
TEST_F(RichTextPageCommandsTest, CtrlPPrintsTheDocumentOrThePagesChosen)
{
    if (!bvtest::HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs22 ";
    for (int i = 1; i <= 120; ++i)
        rtf += "Paragraph " + QByteArray::number(i) + "\\par\n";
    rtf += "}";
    const QString file = Dir.file(QStringLiteral("long.rtf"));
    WriteFile(file, rtf);
    ASSERT_EQ(Page.OpenFile(file), QString());
    Show(RichTextPage::tabPreview);
    const int pages = Page.Preview().GetPageCount();
    ASSERT_GE(pages, 3);
    Show(RichTextPage::tabEditor);
    // The numbers after "Paragraph" in a printout, and its page count.
    const auto printed = [](const QString &pdf, int &pageCount) {
        const bvtest::PdfWords words = bvtest::ReadPdfWords(pdf);
        EXPECT_EQ(words.Error, QString());
        EXPECT_EQ(bvtest::WordsOutsideMargins(words, 54), QStringList());
        pageCount = static_cast<int>(words.Pages.size());
        QList<int> numbers;
        for (size_t i = 0; i + 1 < words.Words.size(); ++i)
            if (words.Words[i].Text == QStringLiteral("Paragraph"))
                numbers.append(words.Words[i + 1].Text.toInt());
        return numbers;
    };

    PrintDialogs->PdfFile = Dir.file(QStringLiteral("all.pdf"));
    Page.Editor().setFocus();
    QTest::keyClick(&Page.Editor(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 1);
    EXPECT_EQ(PrintDialogs->OfferedPages, pages);
    EXPECT_EQ(PrintDialogs->OfferedFile, Dir.file(QStringLiteral("long.pdf")));
    int pageCount = 0;
    QList<int> all;
    for (int i = 1; i <= 120; ++i)
        all.append(i);
    EXPECT_EQ(printed(PrintDialogs->PdfFile, pageCount), all);
    EXPECT_EQ(pageCount, pages);
    EXPECT_TRUE(Page.Status().contains(PrintDialogs->PdfFile)) << Page.Status().toStdString();

    // Page 2 alone, from the preview.
    Show(RichTextPage::tabPreview);
    PrintDialogs->PdfFile = Dir.file(QStringLiteral("second.pdf"));
    PrintDialogs->FromPage = 2;
    PrintDialogs->ToPage = 2;
    auto *button = Page.findChild<QPushButton *>(QStringLiteral("PreviewPrintButton"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(PrintDialogs->PrintCalls, 2);
    const QList<int> second = printed(PrintDialogs->PdfFile, pageCount);
    EXPECT_EQ(pageCount, 1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_GT(second.front(), 1);
    EXPECT_LT(second.back(), 120);
    EXPECT_EQ(second, all.mid(second.front() - 1, second.size()));

    // A cancelled dialog prints nothing; the sample offers no file of its own.
    const QString status = Page.Status();
    PrintDialogs->Accept = false;
    PrintDialogs->PdfFile = Dir.file(QStringLiteral("cancelled.pdf"));
    QTest::keyClick(&Page.Preview(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 3);
    EXPECT_FALSE(QFile::exists(PrintDialogs->PdfFile));
    EXPECT_EQ(Page.Status(), status);
    Page.LoadSample();
    QTest::keyClick(&Page.Preview(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 4);
    EXPECT_EQ(PrintDialogs->OfferedFile, QString());
}

// A landscape A4 document with margins of a centimetre: a heading and a table of 14 columns of five-digit numbers,
// 21 rows, that fits the landscape line and not a portrait one.
QByteArray LandscapeTableRTF(QStringList &numbers)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\paperw16840\\paperh11907\\margl567\\margr567"
                     "\\margt567\\margb567\\landscape\\f0\\fs20 Quarterly figures\\par\n";
    for (int row = 0; row < 21; ++row) {
        rtf += "\\trowd\\trgaph108";
        for (int column = 1; column <= 14; ++column)
            rtf += "\\cellx" + QByteArray::number(column * 1100);
        for (int column = 0; column < 14; ++column) {
            const QByteArray number = QByteArray::number(10000 + row * 14 + column);
            numbers.append(QString::fromLatin1(number));
            rtf += "\\pard\\intbl " + number + "\\cell";
        }
        rtf += "\\row\n";
    }
    return rtf + "\\pard\\par}";
}

// An RTF document opens on its own paper, orientation and margins: the preview shows them, the print dialog
// starts on them, and the printout has landscape A4 pages with every number of its table whole and inside the
// margins. What the person chooses in the dialog instead is what prints, and what the preview shows from then on.
TEST_F(RichTextPageCommandsTest, AnRTFDocumentPrintsOnItsOwnPaperAndMarginsOrOnThoseChosen)
{
    if (!bvtest::HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QStringList numbers;
    const QString file = Dir.file(QStringLiteral("landscape.rtf"));
    WriteFile(file, LandscapeTableRTF(numbers));
    ASSERT_EQ(Page.OpenFile(file), QString());
    const double centimetre = 567 / 20.0;
    EXPECT_EQ(Page.PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(Page.PageLayout().pageSize().id(), QPageSize::A4);
    Show(RichTextPage::tabPreview);
    EXPECT_GT(Page.Preview().GetPreviewWidth(), Page.Preview().GetPreviewHeight());

    PrintDialogs->PdfFile = Dir.file(QStringLiteral("landscape.pdf"));
    QTest::keyClick(&Page.Preview(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 1);
    const QPageLayout &offered = PrintDialogs->OfferedLayout;
    EXPECT_EQ(offered.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(offered.pageSize().id(), QPageSize::A4);
    const QMarginsF offeredMargins = offered.margins(QPageLayout::Point);
    for (double margin : {offeredMargins.left(), offeredMargins.top(), offeredMargins.right(), offeredMargins.bottom()})
        EXPECT_NEAR(margin, centimetre, 0.01);

    const bvtest::PdfWords landscape = bvtest::ReadPdfWords(PrintDialogs->PdfFile);
    ASSERT_EQ(landscape.Error, QString());
    ASSERT_FALSE(landscape.Pages.empty());
    for (const QSizeF &page : landscape.Pages) {
        EXPECT_NEAR(page.width(), 841.9, 1);
        EXPECT_NEAR(page.height(), 595.3, 1);
    }
    QStringList printedNumbers;
    for (const QString &word : landscape.Texts())
        if (word.size() >= 4 && word.front().isDigit())
            printedNumbers.append(word);
    // Every number once and whole (the reader may take the cells column by column).
    printedNumbers.sort();
    numbers.sort();
    EXPECT_EQ(printedNumbers, numbers);
    EXPECT_EQ(bvtest::WordsOutsideMargins(landscape, centimetre), QStringList());

    // The person chooses portrait A4 with one-inch margins in the dialog.
    const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(72, 72, 72, 72),
                               QPageLayout::Point);
    PrintDialogs->PageLayout = portrait;
    PrintDialogs->PdfFile = Dir.file(QStringLiteral("portrait.pdf"));
    QTest::keyClick(&Page.Preview(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 2);
    EXPECT_EQ(PrintDialogs->OfferedLayout.orientation(), QPageLayout::Landscape);
    const bvtest::PdfWords printed = bvtest::ReadPdfWords(PrintDialogs->PdfFile);
    ASSERT_EQ(printed.Error, QString());
    ASSERT_FALSE(printed.Pages.empty());
    EXPECT_NEAR(printed.Pages.front().width(), 595.3, 1);
    EXPECT_NEAR(printed.Pages.front().height(), 841.9, 1);
    ASSERT_FALSE(printed.Words.empty());
    EXPECT_EQ(printed.Words.front().Text, QStringLiteral("Quarterly"));
    // The text starts at the one-inch margin (and the view's own margin of a few points inside it).
    EXPECT_GE(printed.Words.front().Box.left(), 71);
    EXPECT_LT(printed.Words.front().Box.left(), 80);
    EXPECT_TRUE(Page.PageLayout().isEquivalentTo(portrait));
    EXPECT_LT(Page.Preview().GetPreviewWidth(), Page.Preview().GetPreviewHeight());

    // A document that names no paper prints on A4 portrait with the margins it gives, the others three
    // quarters of an inch.
    WriteFile(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\margl1440\\f0 Only the left margin\\par}");
    ASSERT_EQ(Page.OpenFile(file), QString());
    EXPECT_TRUE(Page.PageLayout().isEquivalentTo(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(72, 54, 54, 54), QPageLayout::Point)));
}

// On paper no line starts left of the printable area or ends right of it: a heading whose negative indent is
// larger than the margin, a paragraph with a negative right indent, and list numbers that hang left of the
// margin print whole, inside the area.
TEST_F(RichTextPageCommandsTest, LinesIndentedPastTheMarginsPrintInsideThePrintableArea)
{
    if (!bvtest::HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
                     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-1440\\li360}\\listid5}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid5\\listoverridecount0\\ls1}}\\f0\\fs22 "
                     "\\pard\\li-1800\\fs32 Adressage des machines\\par\\fs22 ";
    QByteArray body;
    for (int i = 1; i <= 60; ++i)
        body += "synthesis" + QByteArray::number(i) + " ";
    rtf += "\\pard\\qj\\ri-620 " + body + "\\par\\pard\\ri-620 " + body + "\\par";
    for (const char *item : {"alpha", "beta", "gamma"})
        rtf += QByteArray("\\pard\\ls1\\fi-1440\\li360 ") + item + " entry\\par";
    rtf += "}";
    const QString file = Dir.file(QStringLiteral("indents.rtf"));
    WriteFile(file, rtf);
    ASSERT_EQ(Page.OpenFile(file), QString());
    PrintDialogs->PdfFile = Dir.file(QStringLiteral("indents.pdf"));
    QTest::keyClick(&Page.Editor(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrintDialogs->PrintCalls, 1);

    const bvtest::PdfWords printed = bvtest::ReadPdfWords(PrintDialogs->PdfFile);
    ASSERT_EQ(printed.Error, QString());
    EXPECT_EQ(bvtest::WordsOutsideMargins(printed, 54), QStringList());
    QStringList expected = {QStringLiteral("Adressage"), QStringLiteral("des"), QStringLiteral("machines")};
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 1; i <= 60; ++i)
            expected.append(QStringLiteral("synthesis%1").arg(i));
    int number = 0;
    for (const char *item : {"alpha", "beta", "gamma"})
        expected << QStringLiteral("%1.").arg(++number) << QString::fromLatin1(item) << QStringLiteral("entry");
    EXPECT_EQ(printed.Texts(), expected);
}

// The widget of a kind shown on the viewport of a control, or nullptr.
template <class W> W *Embedded(dv::TCustomDocView &control)
{
    const QList<W *> found = control.viewport()->findChildren<W *>(Qt::FindDirectChildrenOnly);
    return found.size() == 1 && found.front()->isVisible() ? found.front() : nullptr;
}

TEST_F(RichTextPageTest, TheSampleEmbedsWidgetsThatTakeTypingAndTabAndReachTheViewer)
{
    dv::TDocViewEdit &editor = Page.Editor();
    auto *button = Embedded<QPushButton>(editor);
    auto *edit = Embedded<QLineEdit>(editor);
    auto *memo = Embedded<QPlainTextEdit>(editor);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(memo, nullptr);
    // The memo takes half the width the editor gives its text.
    EXPECT_NEAR(memo->width(), editor.viewport()->width() / 2, 20);

    edit->setFocus();
    edit->end(false);
    Type(edit, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("robin@example.orgx"));
    if (QApplication::focusWidget() == edit) {
        Type(edit, Qt::Key_Tab, QString());
        EXPECT_EQ(QApplication::focusWidget(), memo);
    }

    // The viewer reads its copies of the widgets from the editor's document.
    editor.SetSelectionBounds(0, 1, 0, 1);
    Type(&editor, Qt::Key_N, QStringLiteral("N"));
    Show(RichTextPage::tabViewer);
    auto *copy = Embedded<QLineEdit>(Page.Viewer());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), edit->text());
    EXPECT_EQ(copy->size(), edit->size());
    ASSERT_NE(Embedded<QPushButton>(Page.Viewer()), nullptr);
    EXPECT_EQ(Embedded<QPushButton>(Page.Viewer())->text(), button->text());
}

// The gallery program itself: --open loads the file into the rich-text page, --grab saves its tabs.
TEST_F(RichTextPageTest, AnOpenedRTFKeepsItsListNumbersAndFonts)
{
    const QString rtf = Dir.file(QStringLiteral("list.rtf"));
    WriteFile(rtf, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                   "{\\*\\listtable{\\list\\listtemplateid7{\\listlevel\\levelnfc0\\levelstartat1"
                   "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid42}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid42\\listoverridecount0\\ls1}}"
                   "\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par\\pard\\ls1\\ilvl0\\fi-360\\li720 two\\par"
                   "\\pard Greek \\u945 ?\\u946 ?\\par\\pard\\plain\\f1 code\\par}");
    ASSERT_EQ(Page.OpenFile(rtf), QString());

    dv::TDocViewEdit &editor = Page.Editor();
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(editor.SaveTextToStreamW(QByteArray(), buffer, false, false));
    EXPECT_EQ(dv::RawUnicodeToWideString(text).replace("\r\n", "\n").trimmed().toStdString(),
              "1. one\n2. two\nGreek \u03B1\u03B2\ncode");
    const int codeItem = editor.ItemCount() - 1;
    EXPECT_EQ(Text(editor, codeItem), QByteArray("code"));
    EXPECT_EQ(editor.Style()->TextStyles().GetItem(editor.GetItemStyle(codeItem))->FontName.toStdString(),
              "Courier New");
}

// The sample saved as RTF and opened again shows the same text, list numbers, tables and pictures.
TEST_F(RichTextPageTest, TheSampleComesBackFromItsOwnRTF)
{
    dv::TDocViewEdit &editor = Page.Editor();
    const auto plainText = [&editor] {
        QByteArray text;
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(editor.SaveTextToStreamW(QByteArray(), buffer, false, false));
        return dv::RawUnicodeToWideString(text);
    };
    const auto count = [&editor](int kind) {
        int n = 0;
        for (int i = 0; i < editor.ItemCount(); ++i)
            n += editor.GetItemStyle(i) == kind;
        return n;
    };
    const QString text = plainText();
    const int tables = count(dv::dvsTable);
    const int markers = count(dv::dvsListMarker);
    const int pictures = count(dv::dvsPicture);

    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(editor.SaveRTFToStream(buffer, false));
    const QString file = Dir.file(QStringLiteral("sample.rtf"));
    WriteFile(file, rtf);
    ASSERT_EQ(Page.OpenFile(file), QString());
    EXPECT_EQ(plainText().toStdString(), text.toStdString());
    EXPECT_EQ(count(dv::dvsTable), tables);
    EXPECT_EQ(count(dv::dvsListMarker), markers);
    EXPECT_EQ(count(dv::dvsPicture), pictures);
}

TEST(KitGalleryProgram, OpensAFileAndGrabsTheRichTextPage)
{
    bvtest::TempDir dir;
    const QString rtf = dir.file(QStringLiteral("small.rtf"));
    WriteFile(rtf, kSmallRTF);
    QProcess gallery;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gallery.setProcessEnvironment(environment);
    gallery.start(QStringLiteral(BV_KIT_GALLERY),
                  {QStringLiteral("--open"), rtf, QStringLiteral("--grab"), dir.file(QStringLiteral("shots"))});
    ASSERT_TRUE(gallery.waitForFinished(60000));
    EXPECT_EQ(gallery.exitCode(), 0) << gallery.readAllStandardError().toStdString();
    for (const char *tab : {"editor", "viewer", "preview"}) {
        SCOPED_TRACE(tab);
        const QImage shot(dir.file(QStringLiteral("shots/rich-text-%1-blue.png").arg(QLatin1String(tab))));
        ASSERT_FALSE(shot.isNull());
        EXPECT_GT(ColourCount(shot), 8);
    }
}

// A file the gallery cannot show ends it with a failure and a message naming the file, before any picture.
TEST(KitGalleryProgram, AFileItCannotOpenEndsItWithAFailure)
{
    bvtest::TempDir dir;
    const QString garbage = dir.file(QStringLiteral("garbage.dvf"));
    WriteFile(garbage, "not a document at all");
    const QString cases[] = {dir.file(QStringLiteral("missing.rtf")), dir.path(), garbage};
    for (const QString &file : cases) {
        SCOPED_TRACE(file.toStdString());
        QProcess gallery;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        gallery.setProcessEnvironment(environment);
        const QString shots = dir.file(QStringLiteral("shots"));
        gallery.start(QStringLiteral(BV_KIT_GALLERY),
                      {QStringLiteral("--open"), file, QStringLiteral("--grab"), shots});
        ASSERT_TRUE(gallery.waitForFinished(60000));
        EXPECT_EQ(gallery.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(gallery.exitCode(), 1);
        EXPECT_TRUE(QString::fromLocal8Bit(gallery.readAllStandardError()).contains(file));
        EXPECT_FALSE(QFile::exists(shots + QStringLiteral("/rich-text-editor-blue.png")));
    }
}

} // namespace
