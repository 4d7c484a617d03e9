// What the editor's window shows after an edit once the posted paint events have run: an edit marks only the
// area it changed for painting (and moves the pixels of the lines it only pushed up or down), and the scroll
// bar paints only when its thumb moves, so the window must then equal a complete painting of the same document
// laid out afresh.
#include "editor_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace dv {
namespace {

using dv_test::NormalStyle;

// Collects the areas painted in a widget.
class TPaintRecorder : public QObject
{
public:
    QRegion Area;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Area += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

class EditorRepaintTest : public dv_test::EditorFixture
{
protected:
    void SetUp() override
    {
        // The caret stays shown between the two pictures compared.
        FFlashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        for (int i = 0; i < 60; ++i)
            Edit().AddTextItem(i % 3 == 0 ? "Paragraph " + QByteArray::number(i) + " has words enough to wrap it once"
                                          : "Line " + QByteArray::number(i),
                               NormalStyle, 0);
        ShowEditor(320, 200);
        Editor->Format();
        Editor->activateWindow();
        Editor->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { QApplication::setCursorFlashTime(FFlashTime); }

    // The pixels of the editor's client area (or of another of its parts) as the window holds them now.
    QImage Shown() { return Shown(Editor->viewport()); }
    QImage Shown(QWidget *part)
    {
        const QPoint origin = part->mapTo(Editor.get(), QPoint(0, 0));
        return Editor->screen()
            ->grabWindow(Editor->winId(), origin.x(), origin.y(), part->width(), part->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The vertical scroll bar as the window shows it against the bar painted afresh: -1 when they are equal.
    int ScrollBarDifference()
    {
        QScrollBar *bar = Editor->verticalScrollBar();
        return FirstDifferentRow(Shown(bar), bar->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The client area painted completely after a layout of the whole document, with the caret put back where
    // it was.
    QImage Fresh()
    {
        int itemNo = 0;
        int offs = 0;
        Edit().GetCaretItemPosition(itemNo, offs);
        Editor->Format();
        Edit().SelectInDocument(itemNo, offs, itemNo, offs);
        return Editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void Key(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(Editor.get(), &release);
    }

    // The first row at which two pictures differ, -1 when they are equal.
    static int FirstDifferentRow(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return y;
        return -1;
    }

    int FFlashTime = 0;
};

// A caret update that prepares the resizer paints at once what was marked for painting (and where the caret
// itself was drawn), before any event loop runs, and nothing when nothing was marked.
TEST_F(EditorRepaintTest, ACaretUpdateWithTheResizerPaintsWhatWasMarkedAtOnceAndNothingMore)
{
    TPaintRecorder recorder;
    Editor->viewport()->installEventFilter(&recorder);

    Edit().UpdateCaret(false, true, true);
    EXPECT_TRUE(recorder.Area.isEmpty()) << "painted with nothing marked";

    const QRect marked(10, 10, 40, 20);
    Editor->viewport()->update(marked);
    Edit().UpdateCaret(false, true, true);
    EXPECT_TRUE((QRegion(marked) - recorder.Area).isEmpty());
    const QRect farFromCaretAndMark(150, 120, 60, 40);
    EXPECT_FALSE(recorder.Area.intersects(farFromCaretAndMark)) << "painted the whole window";

    Editor->viewport()->removeEventFilter(&recorder);
}

TEST_F(EditorRepaintTest, TheWindowAfterAnEditShowsWhatAFreshPaintShows)
{
    enum TWhere { Start, Middle, End };
    struct Case
    {
        const char *name;
        TWhere where;
        bool scrolled;             // the document's middle shown, the caret some lines below the window's top
        QByteArray insert;         // inserted through the API; empty: typed
        QString typed;             // "\r" presses Enter, "\b" Backspace
        bool overNextLine = false; // the insertion replaces a selection up to the next paragraph
    };
    const QByteArray words = "pasted words ";
    const QByteArray paragraphs = "pasted words\r\nand another paragraph ";
    const Case cases[] = {
        {"words at the start", Start, false, words, {}},
        {"two paragraphs at the start", Start, false, paragraphs, {}},
        {"a selection over two paragraphs replaced at the start", Start, false, "x", {}, true},
        {"two paragraphs in the middle", Middle, true, paragraphs, {}},
        {"a selection replaced in the middle", Middle, true, "x", {}, true},
        {"words that wrap a line in the middle", Middle, true, "and many more words that wrap ", {}},
        {"two paragraphs at the end", End, false, paragraphs, {}},
        {"typed at the start", Start, false, {}, QStringLiteral("xy")},
        {"Enter at the start", Start, false, {}, QStringLiteral("\r\r")},
        {"Backspace joining paragraphs in the middle", Middle, true, {}, QStringLiteral("\b\b\b")},
        {"Enter in the middle", Middle, true, {}, QStringLiteral("\r")},
        {"Enter at the end", End, false, {}, QStringLiteral("\r\r\r\r\r\r\r\r\r\r")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int last = Edit().GetItemCount() - 1;
        int itemNo = c.where == Start ? 0 : c.where == Middle ? 30 : last;
        if (c.scrolled) {
            Editor->verticalScrollBar()->setValue(Edit().DrawItem(Edit().GetFirstDrawItemOfItem(itemNo - 3)).Top /
                                                  std::max(Editor->VSmallStep(), 1));
            QApplication::processEvents();
            ASSERT_GT(Edit().GetVOffs(), 0);
        }
        Edit().SelectInDocument(itemNo, 3, c.overNextLine ? itemNo + 1 : itemNo, c.overNextLine ? 4 : 3);
        QApplication::processEvents();
        const int vOffs = Edit().GetVOffs();
        if (!c.insert.isEmpty()) {
            Editor->InsertText(c.insert);
        } else {
            dv_test::TypeKeys(c.typed, [this](int key, const QString &text) { Key(key, text); });
        }
        QApplication::processEvents();
        if (c.scrolled) {
            EXPECT_EQ(Edit().GetVOffs(), vOffs) << "the edit was meant to keep the scroll position";
        }
        EXPECT_EQ(ScrollBarDifference(), -1) << "the scroll bar";
        const QImage shown = Shown();
        const QImage fresh = Fresh();
        EXPECT_EQ(FirstDifferentRow(shown, fresh), -1);
        Editor->Undo();
        QApplication::processEvents();
        EXPECT_EQ(ScrollBarDifference(), -1) << "the scroll bar after the undo";
        EXPECT_EQ(FirstDifferentRow(Shown(), Fresh()), -1) << "after the undo";
    }
}

// The caret moved by line past the window's bottom and back past its top: every move scrolls the window by a line,
// whose pixels move with the caret's, which must then be painted over.
TEST_F(EditorRepaintTest, TheWindowScrolledByTheCaretShowsWhatAFreshPaintShows)
{
    Edit().SelectInDocument(0, 3, 0, 3);
    QApplication::processEvents();
    struct Case
    {
        const char *name;
        int key;
    };
    for (const Case &c : {Case{"down", Qt::Key_Down}, Case{"up", Qt::Key_Up}}) {
        SCOPED_TRACE(c.name);
        const int vOffs = Edit().GetVOffs();
        for (int i = 0; i < 20; ++i) {
            Key(c.key);
            QApplication::processEvents();
        }
        ASSERT_NE(Edit().GetVOffs(), vOffs) << "the caret was meant to scroll the window";
        EXPECT_EQ(FirstDifferentRow(Shown(), Fresh()), -1);
    }
}

// Paragraphs pasted at the window's last line scroll it: the window moves its pixels and paints the new lines and
// the uncovered strip, not all of itself.
TEST_F(EditorRepaintTest, APasteThatScrollsTheWindowPaintsOnlyWhatChanged)
{
    const int last = Edit().GetItemCount() - 1;
    Edit().SelectInDocument(last, 3, last, 3);
    QApplication::processEvents();
    const int vOffs = Edit().GetVOffs();
    TPaintRecorder painted;
    Editor->viewport()->installEventFilter(&painted);
    Editor->InsertText("pasted words\r\nand another paragraph\r\nand a third one ");
    QApplication::processEvents();
    Editor->viewport()->removeEventFilter(&painted);
    ASSERT_GT(Edit().GetVOffs(), vOffs) << "the paste was meant to scroll the window";
    EXPECT_LT(painted.Area.boundingRect().height(), Editor->viewport()->height() / 2);
    EXPECT_EQ(FirstDifferentRow(Shown(), Fresh()), -1);
}

// A document shorter than the window: what an edit takes away at its end must leave blank window behind.
TEST_F(EditorRepaintTest, TheEndOfAShortDocumentIsClearedWhenItMovesUp)
{
    Edit().Clear();
    for (const char *text : {"First line", "Paragraph 1 has words enough to wrap it once", "Line 2", "Line 3"})
        Edit().AddTextItem(text, NormalStyle, 0);
    Editor->Format();
    struct Case
    {
        const char *name;
        int itemNo, offs, endItemNo, endOffs;
    };
    const Case cases[] = {
        {"the last two paragraphs joined", 2, 7, 3, 1},
        {"the wrapped paragraph made one line, the last one moving up", 1, 12, 1, 40},
        {"everything after the first word", 0, 6, 3, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Edit().SelectInDocument(c.itemNo, c.offs, c.endItemNo, c.endOffs);
        QApplication::processEvents();
        Editor->InsertText("x");
        QApplication::processEvents();
        EXPECT_EQ(FirstDifferentRow(Shown(), Fresh()), -1);
        Editor->Undo();
        QApplication::processEvents();
        EXPECT_EQ(FirstDifferentRow(Shown(), Fresh()), -1) << "after the undo";
    }
}

// Shift with the caret keys extends the selection: the window then shows the selection as a fresh painting of
// it does, after every key.
TEST_F(EditorRepaintTest, TheWindowAfterAKeyboardSelectionShowsWhatAFreshPaintShows)
{
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Name;
    } keys[] = {
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+Right"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
        {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
        {Qt::Key_Up, Qt::ShiftModifier, "Shift+Up"},
        {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
    };
    Edit().SelectInDocument(0, 3, 0, 3);
    QApplication::processEvents();
    for (const auto &key : keys) {
        SCOPED_TRACE(key.Name);
        Key(key.Key, QString(), key.Modifiers);
        QApplication::processEvents();
        const QImage shown = Shown();
        int startNo = 0, endNo = 0, startOffs = 0, endOffs = 0;
        Edit().GetSelectionBoundsEx(startNo, endNo, startOffs, endOffs, false);
        Editor->Format();
        Edit().SelectInDocument(startNo, startOffs, endNo, endOffs);
        const QImage fresh = Editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(FirstDifferentRow(shown, fresh), -1);
    }
}

} // namespace
} // namespace dv
