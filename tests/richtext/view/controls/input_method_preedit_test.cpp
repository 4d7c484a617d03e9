// The input method's composition: shown at the caret, underlined, while it runs, with nothing of it in the
// document or the undo list; the committed text goes in once, as one insertion, in a style that holds it.
#include "editor_fixture.h"
#include "support/qt_string_print.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/view/controls/preedit_overlay.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QInputMethodEvent>

#include <gtest/gtest.h>

namespace dv {
namespace {

class InputMethodPreeditTest : public dv_test::EditorFixture
{
protected:
    InputMethodPreeditTest()
    {
        Fill({"Hello world"});
        Editor->setFocus();
        Editor->SetSelectionBounds(0, 6, 0, 6);
        Edit().SelectionChanged(false);
        Before = DVF();
        Groups = Edit().UndoList().Count();
    }

    void Send(QInputMethodEvent &event)
    {
        QApplication::sendEvent(Editor.get(), &event);
        QApplication::processEvents();
    }
    void Compose(const QString &preedit, int cursor)
    {
        QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
        Send(event);
    }
    QString Text()
    {
        QString text;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            text += Edit().GetItemTextW(i);
        return text;
    }
    QByteArray DVF()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Editor->SaveDVFToStream(buffer, false);
        return buffer.data();
    }
    TDVPreeditOverlay *Preedit() { return Editor->viewport()->findChild<TDVPreeditOverlay *>(); }
    // The document and its history are as they were before the composition.
    void ExpectDocumentUntouched()
    {
        EXPECT_EQ(Text(), QStringLiteral("Hello world"));
        EXPECT_EQ(DVF(), Before);
        EXPECT_EQ(Edit().UndoList().Count(), Groups);
    }

    QByteArray Before;
    int Groups = 0;
};

// True when some row of the picture is drawn in colour over at least three quarters of its width: a line under
// the text, which glyphs alone never give.
bool HasUnderline(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        int drawn = 0;
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) == colour ? 1 : 0;
        if (drawn * 4 >= image.width() * 3)
            return true;
    }
    return false;
}

TEST_F(InputMethodPreeditTest, ThePreeditShowsAtTheCaretUntilTheCommitGoesInOnce)
{
    // Romaji first, as a Japanese input method shows them before it converts.
    Compose(QStringLiteral("ka"), 2);
    TDVPreeditOverlay *preedit = Preedit();
    ASSERT_NE(preedit, nullptr);
    EXPECT_TRUE(preedit->isVisible());
    EXPECT_EQ(preedit->Text(), QStringLiteral("ka"));
    const QWidget &widget = *Editor;
    EXPECT_EQ(preedit->mapTo(&widget, QPoint(0, 0)), widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft());
    const QImage shown = preedit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(HasUnderline(shown, qRgb(0, 0, 0)));
    ExpectDocumentUntouched();

    // The composition grows in place.
    const int narrow = preedit->width();
    Compose(QStringLiteral("かんじ"), 3);
    EXPECT_EQ(preedit->Text(), QStringLiteral("かんじ"));
    EXPECT_TRUE(preedit->isVisible());
    EXPECT_GT(preedit->width(), narrow);
    ExpectDocumentUntouched();

    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("漢字"));
    Send(committed);
    EXPECT_FALSE(preedit->isVisible());
    EXPECT_EQ(Text(), QStringLiteral("Hello漢字 world"));
    // One insertion, undone at once; the sheet, which has no Unicode style, gained the normal style's twin.
    EXPECT_EQ(Edit().UndoList().Count(), Groups + 1);
    EXPECT_TRUE(Style.TextStyles()[Editor->GetItemStyle(1)]->Unicode);
    Editor->Undo();
    EXPECT_EQ(Text(), QStringLiteral("Hello world"));
}

TEST_F(InputMethodPreeditTest, ACancelledCompositionOrTheFocusLeavingTakesThePreeditAway)
{
    Compose(QStringLiteral("あ"), 1);
    ASSERT_NE(Preedit(), nullptr);
    QInputMethodEvent cancelled;
    Send(cancelled);
    EXPECT_FALSE(Preedit()->isVisible());
    ExpectDocumentUntouched();

    Compose(QStringLiteral("あ"), 1);
    EXPECT_TRUE(Preedit()->isVisible());
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(Editor.get(), &focusOut);
    EXPECT_FALSE(Preedit()->isVisible());
    ExpectDocumentUntouched();
}

} // namespace
} // namespace dv
