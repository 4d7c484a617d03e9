/*
 * Copies selections from a view to the system clipboard and reads back what arrived: text, DVF,
 * RTF and images, chosen by the view's auto copy options. The fixture fills a two-paragraph
 * document and puts a known text on the clipboard, so a test can tell a copy that wrote nothing
 * from one that did. Copies are started by CopyDef or by key presses sent to the view. The
 * clipboard is shared state, so a test that needs the known text again sets it again.
 */
#include "richtext/view/controls/clipboard_copy.h"

#include "doc_view_fixture.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using dv_test::NormalStyle;

// The mask for switching all these formats off while leaving the view's other options as they are.
constexpr TDVOptions AllAutoCopy =
    dvoAutoCopyText | dvoAutoCopyDVF | dvoAutoCopyUnicodeText | dvoAutoCopyRTF | dvoAutoCopyImage;

class ClipboardCopyTest : public dv_test::DocViewFixture
{
protected:
    ClipboardCopyTest()
    {
        // Document text is held in single bytes here; E9 is the e with an acute accent, which the
        // copied text must turn into Unicode.
        Data().AddTextItem("Caf\xE9 au lait", NormalStyle, 0);
        Data().AddTextItem("second line", NormalStyle, 0);
        Show();
        View->Format();
        Clipboard()->setText(QStringLiteral("before"));
    }

    static QClipboard *Clipboard() { return QGuiApplication::clipboard(); }
    // The reference holds only until the clipboard changes, so it is fetched anew after each copy
    // and not kept.
    static const QMimeData &Mime() { return *Clipboard()->mimeData(); }

    // Adds a paragraph holding a 16 x 16 red picture and answers its item number.
    int AddPicture()
    {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(16, 16);
        bitmap->Pixels().fill(Qt::red);
        Data().AddItem(QByteArray(), std::make_unique<TDVGraphicItemInfo>(nullptr, std::move(bitmap), 0));
        // The new item needs a layout before it can be selected.
        View->Format();
        return View->ItemCount() - 1;
    }

    // sendEvent delivers the key before it returns and needs no keyboard focus, so the clipboard
    // can be checked right after.
    void SendKey(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(View.get(), &press);
    }
};

// CopyDef answers whether there was something configured to copy, not whether anything was
// written: false with no format, but true with a format and an empty selection. The clipboard
// keeps its old text in both cases.
TEST_F(ClipboardCopyTest, NothingIsWrittenWithoutAFormatOrWithoutASelection)
{
    View->Options &= ~AllAutoCopy;
    View->SetSelectionBounds(0, 1, 0, 5);
    EXPECT_FALSE(View->CopyDef());
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("before"));

    View->Options |= dvoAutoCopyText;
    View->Deselect();
    EXPECT_TRUE(View->CopyDef()); // configured, though nothing was selected
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ClipboardCopyTest, TheDefaultOptionsWriteDVFTextAndRTF)
{
    // Offsets in text count from 1, before the first character, so 1 to 5 takes the four
    // characters of the first word.
    View->SetSelectionBounds(0, 1, 0, 5);
    ASSERT_TRUE(View->CopyDef());
    EXPECT_EQ(Mime().text(), QString::fromUtf8("Caf\u00e9"));
    EXPECT_TRUE(Mime().data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_FALSE(Mime().hasImage());

    // "DocView Format": the length of the DVF that follows, 4 bytes little-endian, then a DVF the reader takes.
    const QByteArray block = Mime().data(DVFMimeType());
    ASSERT_GT(block.size(), 4);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(block.constData()), static_cast<uint32_t>(block.size() - 4));
    TDocView target;
    // The target uses the fixture's styles, and gets them before it loads.
    target.SetStyle(&Style);
    QBuffer buffer;
    buffer.setData(block.mid(4));
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(target.LoadDVFFromStream(buffer));
    ASSERT_EQ(target.ItemCount(), 1);
    EXPECT_EQ(target.DVData().GetItemTextRaw(0), QByteArray("Caf\xE9"));
}

TEST_F(ClipboardCopyTest, EachOptionWritesItsOwnFormat)
{
    struct Case
    {
        TDVOptions option;
        bool text, dvf, rtf;
    };
    const Case cases[] = {
        {dvoAutoCopyText, true, false, false},
        {dvoAutoCopyUnicodeText, true, false, false},
        {dvoAutoCopyDVF, false, true, false},
        {dvoAutoCopyRTF, false, false, true},
    };
    // Offset 7 in the second item lies after its sixth character, so the selection ends with
    // "second" and spans a paragraph break.
    View->SetSelectionBounds(0, 1, 1, 7);
    for (const Case &c : cases) {
        View->Options = (View->Options & ~AllAutoCopy) | c.option;
        ASSERT_TRUE(View->CopyDef()) << c.option;
        EXPECT_EQ(Mime().hasText(), c.text) << c.option;
        if (c.text) {
            // Carriage returns are dropped so that the comparison holds for either kind of line
            // ending.
            EXPECT_EQ(Mime().text().remove(QLatin1Char('\r')), QString::fromUtf8("Caf\u00e9 au lait\nsecond"))
                << c.option;
        }
        EXPECT_EQ(Mime().hasFormat(DVFMimeType()), c.dvf) << c.option;
        EXPECT_EQ(Mime().hasFormat(QStringLiteral("text/rtf")), c.rtf) << c.option;
    }
}

// OnCopy runs on the cleared clipboard; what the handler puts there stays beside the view's formats.
TEST_F(ClipboardCopyTest, OnCopyAddsItsOwnFormats)
{
    struct Case
    {
        TDVOptions options;
        bool text;
    };
    // With no option set, CopyDef still returns true because a handler is present; without one it
    // returns false.
    const Case cases[] = {{0, false}, {dvoAutoCopyText, true}};
    View->SetSelectionBounds(0, 1, 0, 5);
    for (const Case &c : cases) {
        View->Options = (View->Options & ~AllAutoCopy) | c.options;
        bool clearedBefore = false;
        View->OnCopy = [&](TCustomDocView *) {
            const QMimeData *before = Clipboard()->mimeData();
            // A clipboard without any data object counts as cleared too.
            clearedBefore = before == nullptr || !before->hasText();
            auto *mime = new QMimeData;
            mime->setData(QStringLiteral("application/x-brimvane-test"), "own");
            // The clipboard takes ownership of the object, so the handler must not delete it.
            Clipboard()->setMimeData(mime);
        };
        EXPECT_TRUE(View->CopyDef()) << c.options;
        EXPECT_TRUE(clearedBefore) << c.options;
        EXPECT_EQ(Mime().data(QStringLiteral("application/x-brimvane-test")), QByteArray("own")) << c.options;
        EXPECT_EQ(Mime().hasText(), c.text) << c.options;
    }
}

TEST_F(ClipboardCopyTest, APictureIsCopiedOnlyWhenItIsTheWholeSelection)
{
    const int picture = AddPicture();
    // An item that is not text has just two offsets, 0 before it and 1 after it.
    View->SetSelectionBounds(picture, 0, picture, 1);
    ASSERT_TRUE(View->CopyDef());
    ASSERT_TRUE(Mime().hasImage());
    const QImage image = qvariant_cast<QImage>(Mime().imageData());
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));

    // Starting in the text before the picture makes the selection mixed, which drops the image and
    // brings the text back.
    View->SetSelectionBounds(1, 3, picture, 1);
    ASSERT_TRUE(View->CopyDef());
    EXPECT_FALSE(Mime().hasImage());
    EXPECT_TRUE(Mime().hasText());
}

TEST_F(ClipboardCopyTest, TheCopyKeysCopy)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool copies;
    };
    // Ctrl+Alt is what AltGr reports on some keyboards, where it types characters, so it must not
    // copy. Shift+Insert is the usual paste key.
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_C, Qt::NoModifier, false},
        {Qt::Key_Insert, Qt::ShiftModifier, false},
    };
    View->SetSelectionBounds(0, 1, 0, 5);
    for (const Case &c : cases) {
        // Restored for each key, as an earlier case may have replaced it.
        Clipboard()->setText(QStringLiteral("before"));
        SendKey(c.key, c.modifiers);
        EXPECT_EQ(Clipboard()->text() != QStringLiteral("before"), c.copies) << c.key << " " << c.modifiers;
    }
}

// The text of a numbered list's line starts with the line's number when the selection begins inside the line,
// after its marker: the plain text and the RTF of one copy agree on it. The RTF's list texts name the numbers it
// writes.
TEST_F(ClipboardCopyTest, ACopyInsideAListLineStartsWithItsNumberInPlainTextAndRTF)
{
    Data().Clear();
    TDVListLevel &numbers = *Style.ListStyles().Add()->Levels.Add();
    numbers.SetListType(dvlstDecimal);
    numbers.SetFormatString("%0:s.");
    const int listNo = Style.ListStyles().Count() - 1;
    for (const QByteArray &text : {QByteArray("One"), QByteArray("Two")}) {
        Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), listNo, 0, 1, false));
        // Registers the marker with its list, so that the second one counts on from the first and
        // shows 2.
        Data().AddMarkerToList(Data().GetItemCount() - 1);
        // Paragraph style -1 keeps the text on the marker's line instead of starting a new
        // paragraph.
        Data().AddTextItem(text, NormalStyle, -1);
    }
    View->Format();
    // Items: 0 marker "1.", 1 "One", 2 marker "2.", 3 "Two".
    struct Case
    {
        const char *Name;
        int StartNo, StartOffs, EndNo, EndOffs;
        QString PlainText;
        QStringList RTFListTexts;
    };
    // Offset 1 of item 3 is right after the marker and offset 2 skips the T, giving "2. wo": the
    // number is added although its marker is outside the selection.
    const Case cases[] = {
        {"at the marker", 2, 0, 3, 4, "2. Two", {"2."}},
        {"after the marker", 3, 1, 3, 4, "2. Two", {"2."}},
        {"a part of the line's text", 3, 2, 3, 4, "2. wo", {"2."}},
        {"across two list paragraphs", 1, 2, 3, 4, "1. ne\r\n2. Two", {"1.", "2."}},
        {"across them from the first marker", 0, 0, 3, 4, "1. One\r\n2. Two", {"1.", "2."}},
    };
    // Skips the control words after \plain up to the first space, then captures the number's text
    // up to the backslash of \tab.
    static const QRegularExpression listText(QStringLiteral(R"(\{\\listtext\\pard\\plain[^ ]* ([^\\]*)\\tab\})"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        View->SetSelectionBounds(c.StartNo, c.StartOffs, c.EndNo, c.EndOffs);
        SendKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Mime().text(), c.PlainText);
        QStringList written;
        const QString rtf = QString::fromLatin1(Mime().data(QStringLiteral("text/rtf")));
        for (const QRegularExpressionMatch &match : listText.globalMatch(rtf))
            written << match.captured(1);
        // Both the numbers and their order are compared, and a failure prints the whole RTF.
        EXPECT_EQ(written, c.RTFListTexts) << rtf.toStdString();
    }
}

} // namespace
} // namespace dv
