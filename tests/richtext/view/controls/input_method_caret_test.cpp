// The input method is told where the caret is whenever the caret moves or the view scrolls, in the editor and in
// a table cell's editor, so that its candidate window opens at the caret: keys and clicks move the caret, and
// the rectangle the input method gets (in the window's coordinates) is that of the caret as shown, also after the
// focus came back to the cell's editor through the outer editor.
#include "../../../kit/qt_print.h"
#include "../table/table_real_input_fixture.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class InputMethodCaretTest : public TableRealInputFixture
{
protected:
    void SetUp() override
    {
        TableRealInputFixture::SetUp();
        Editor->activateWindow();
        QApplication::processEvents();
        for (int line = 1; line <= 20; ++line) {
            Type(QStringLiteral("line %1 of the text").arg(line));
            Key(Qt::Key_Return);
        }
    }

    // The caret as shown, in the window's coordinates: the one-pixel-wide bar in the viewport of the editor the
    // user works in.
    QRect ShownCaret()
    {
        const QWidget *viewport = Editor->GetInnermostEditor().viewport();
        for (const QObject *child : viewport->children()) {
            const auto *bar = qobject_cast<const QWidget *>(child);
            if (bar != nullptr && bar->testAttribute(Qt::WA_TransparentForMouseEvents) && bar->isVisible() &&
                bar->width() == 1)
                return {bar->mapTo(bar->window(), QPoint(0, 0)), bar->size()};
        }
        return {};
    }

    // Runs a step of the user's; the input method heard of the caret during it, and what it was told last is
    // where the caret is shown (its top within the pixel the caret reaches above the line).
    void ExpectToldWhereTheCaretIs(const char *step, const std::function<void()> &action)
    {
        SCOPED_TRACE(step);
        QSignalSpy told(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);
        action();
        EXPECT_GE(told.count(), 1);
        const QRect caret = ShownCaret();
        ASSERT_TRUE(caret.isValid()) << "a caret is shown";
        const QRect rectangle = QGuiApplication::inputMethod()->cursorRectangle().toRect();
        EXPECT_EQ(rectangle.left(), caret.left());
        EXPECT_NEAR(rectangle.top(), caret.top(), 1);
        EXPECT_EQ(rectangle.height(), caret.height());
    }

    // A click of the left button at a client point of the window of the editor the user works in.
    void Click(QPoint point)
    {
        QWidget *viewport = Editor->GetInnermostEditor().viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
        QApplication::processEvents();
    }

    // A wheel notch away from the reader over the outer editor's window.
    void WheelDown()
    {
        QWidget *viewport = Editor->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    }
};

TEST_F(InputMethodCaretTest, TheEditorTellsTheCaretAfterEveryMoveAndScroll)
{
    ASSERT_EQ(QApplication::focusWidget(), Editor.get());
    ExpectToldWhereTheCaretIs("Up", [&] { Key(Qt::Key_Up); });
    ExpectToldWhereTheCaretIs("End", [&] { Key(Qt::Key_End); });
    ExpectToldWhereTheCaretIs("typing", [&] { Type(QStringLiteral("x")); });
    ExpectToldWhereTheCaretIs("Ctrl+Home scrolls back to the top", [&] { Key(Qt::Key_Home, Qt::ControlModifier); });
    ASSERT_EQ(Edit().GetVOffs(), 0);
    ExpectToldWhereTheCaretIs("click after a word", [&] {
        const dv::TDVDrawLineInfo &line = Edit().DrawItem(1);
        Click(QPoint(line.Left + line.Width - 2, line.Top + line.Height / 2));
    });
    const int clickedLine = Editor->CaretItemNo();
    EXPECT_EQ(clickedLine, Edit().DrawItem(1).ItemNo) << "the click put the caret on the second line";
    ExpectToldWhereTheCaretIs("the wheel scrolls the view under the caret", [&] { WheelDown(); });
    EXPECT_GT(Edit().GetVOffs(), 0);
    EXPECT_EQ(Editor->CaretItemNo(), clickedLine) << "the caret stayed in the text";
    ExpectToldWhereTheCaretIs("Ctrl+End scrolls to the end", [&] { Key(Qt::Key_End, Qt::ControlModifier); });
}

TEST_F(InputMethodCaretTest, ACellEditorTellsItsCaretInsideTheCell)
{
    Key(Qt::Key_Home, Qt::ControlModifier);
    dv::TDVTableItemInfo &table = InsertTable(2, 2);
    // A click in the lower right cell opens its editor, away from the outer editor's corner.
    Click(CellCentre(table, 1, 1));
    dv::TCustomDocViewEdit &cell = Editor->GetInnermostEditor();
    ASSERT_NE(&cell, Editor.get()) << "the cell's editor is open";
    ASSERT_EQ(QApplication::focusWidget(), &cell);
    ASSERT_GT(cell.mapTo(Editor.get(), QPoint(0, 0)).x(), 50);

    ExpectToldWhereTheCaretIs("typing in the cell", [&] { Type(QStringLiteral("cell text")); });
    ExpectToldWhereTheCaretIs("Left", [&] { Key(Qt::Key_Left); });
    ExpectToldWhereTheCaretIs("Home", [&] { Key(Qt::Key_Home); });
    ExpectToldWhereTheCaretIs("click after the cell's text", [&] {
        const dv::TDVDrawLineInfo &line = cell.EditData().DrawItem(0);
        Click(QPoint(line.Left + line.Width - 1, line.Top + line.Height / 2));
    });
    EXPECT_EQ(cell.CaretOffset(), 10) << "the click put the caret after the text";
    ExpectToldWhereTheCaretIs("the outer view scrolls with the cell in it", [&] { WheelDown(); });
    EXPECT_EQ(&Editor->GetInnermostEditor(), &cell) << "the cell's editor stayed open";
}

TEST_F(InputMethodCaretTest, TheFocusComingBackThroughTheOuterEditorLeavesTheInputMethodInTheCell)
{
    Key(Qt::Key_Home, Qt::ControlModifier);
    dv::TDVTableItemInfo &table = InsertTable(2, 2);
    Click(CellCentre(table, 1, 1));
    dv::TCustomDocViewEdit &cell = Editor->GetInnermostEditor();
    ASSERT_NE(&cell, Editor.get()) << "the cell's editor is open";
    Type(QStringLiteral("cell text"));

    // The window loses the focus and gets it back: the outer editor takes it and hands it on to the cell's
    // editor while it handles its own focus-in.
    cell.clearFocus();
    ExpectToldWhereTheCaretIs("the focus comes back", [&] {
        Editor->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
    });
    EXPECT_EQ(QApplication::focusWidget(), &cell) << "the cell's editor has the focus again";
    EXPECT_EQ(QGuiApplication::inputMethod()->inputItemTransform().map(QPoint(0, 0)),
              cell.mapTo(cell.window(), QPoint(0, 0)))
        << "the input method places the cell's editor where it is in the window";
}

} // namespace
} // namespace dv_test
