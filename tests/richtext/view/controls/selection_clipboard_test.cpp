// The desktop's selection clipboard: what is selected in an editor is offered there, and a middle click pastes
// it. Through the clipboard service, so that it runs where the platform has no selection clipboard.
#include "editor_fixture.h"

#include "platform/selection_clipboard.h"
#include "platform/service_slot.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class SelectionClipboardTest : public EditorFixture
{
protected:
    SelectionClipboardTest()
    {
        Fill({"alpha beta", "gamma"});
        Editor->setFocus();
    }

    void Click(Qt::MouseButton button, QPoint point)
    {
        QTest::mouseClick(Editor->viewport(), button, Qt::NoModifier, point);
        QApplication::processEvents();
    }
    // The client point at the middle of the draw item's first character.
    QPoint StartOf(int dNo)
    {
        const dv::TDVDrawLineInfo &line = Edit().DrawItem(dNo);
        return {line.Left + 1 - Edit().GetHOffs(), line.Top + line.Height / 2 - Edit().GetVOffs()};
    }
    QByteArray Paragraphs() { return Edit().GetItemTextRaw(0) + "|" + Edit().GetItemTextRaw(1); }

    bv::platform::ScopedService<bv::platform::SelectionClipboard, bv::platform::MemorySelectionClipboard> Primary{
        &bv::platform::SetAppSelectionClipboard, std::make_unique<bv::platform::MemorySelectionClipboard>()};
};

// Selecting with the keys or the mouse offers the selected text; moving the caret keeps what was offered.
TEST_F(SelectionClipboardTest, WhatIsSelectedIsOffered)
{
    Key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Primary->Held, QStringLiteral("alpha beta"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Primary->Held, QStringLiteral("alpha beta"));

    const QPoint from = StartOf(1);
    const QPoint to(from.x() + 20, from.y());
    QTest::mousePress(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Editor->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Editor->viewport(), &move);
    QTest::mouseRelease(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(Primary->Held.isEmpty());
    EXPECT_TRUE(QStringLiteral("gamma").startsWith(Primary->Held)) << Primary->Held.toStdString();
}

// A middle click pastes the offered text at the click as plain text, one undo step; the editor's own selection
// is not replaced by it. A read-only editor takes nothing.
TEST_F(SelectionClipboardTest, AMiddleClickPastesTheOfferedTextThereAsOneUndoStep)
{
    Key(Qt::Key_End, Qt::ShiftModifier);
    // Another program's selection takes its place.
    Primary->Held = QStringLiteral("NEW ");
    Click(Qt::MiddleButton, StartOf(1));
    EXPECT_EQ(Paragraphs(), QByteArray("alpha beta|NEW gamma"));
    EXPECT_EQ(Editor->CaretItemNo(), 1);
    EXPECT_EQ(Editor->CaretOffset(), 5);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Paragraphs(), QByteArray("alpha beta|gamma"));

    Editor->SetReadOnly(true);
    Click(Qt::MiddleButton, StartOf(1));
    EXPECT_EQ(Paragraphs(), QByteArray("alpha beta|gamma"));
}

} // namespace
} // namespace dv_test
