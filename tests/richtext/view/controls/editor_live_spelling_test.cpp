#include "editor_fixture.h"
#include "live_spelling_recorder.h"

#include "richtext/view/controls/live_spelling_control.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv_test {
namespace {

// An editor with a spelling check.
class EditorLiveSpelling : public EditorFixture
{
protected:
    ~EditorLiveSpelling() override { dv::ViewLiveSpelling(*Editor).StopLiveSpelling(); }

    bool Checking() { return dv::ViewLiveSpelling(*Editor).WordEnumThread != nullptr; }
    void Press(int key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Editor.get(), &press);
    }

    LiveSpellingRecorder Recorder{*Editor};
};

TEST_F(EditorLiveSpelling, CheckingStartsAfterAChangeOnceNoGroupedOperationRuns)
{
    Fill({"abc"});
    EXPECT_FALSE(Checking());
    Editor->SetUndoGroupMode(true);
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_FALSE(Checking());
    Editor->SetUndoGroupMode(false);
    ASSERT_TRUE(TypeAt(0, 1, "y"));
    EXPECT_TRUE(Checking());
}

TEST_F(EditorLiveSpelling, ManualModeLeavesTheStartToTheApplication)
{
    Editor->LiveSpellingMode = dv::dvlspManualStart;
    Fill({"abc"});
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_FALSE(Checking());
}

// A word being typed is not checked at each letter: it is checked when it ends, at a delimiter typed after
// it, when a caret key takes the caret away from it or when a change other than typing (Enter) is made.
TEST_F(EditorLiveSpelling, AWordBeingTypedIsCheckedOnceItEnds)
{
    using Words = std::vector<std::string>;
    struct Case
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        Words words;
    };
    const Words rechecked{"Hello", "wrold"};
    const Case cases[] = {
        {"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), rechecked},
        {"Enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), rechecked},
        {"Left", Qt::Key_Left, Qt::NoModifier, {}, rechecked},
        {"Right", Qt::Key_Right, Qt::NoModifier, {}, rechecked},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, {}, rechecked},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, {}, rechecked},
        {"Up", Qt::Key_Up, Qt::NoModifier, {}, rechecked},
        {"Down", Qt::Key_Down, Qt::NoModifier, {}, rechecked},
        {"Home", Qt::Key_Home, Qt::NoModifier, {}, rechecked},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, {}, rechecked},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, {}, rechecked},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, {}, rechecked},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}, {}},
    };
    for (const Case &c : cases) {
        Edit().Clear();
        Fill({"Hello wrol"});
        dv::ViewLiveSpelling(*Editor).StartLiveSpelling();
        ASSERT_EQ(Recorder.WalkToEnd(), (Words{"Hello", "wrol"})) << c.name;
        Edit().SetCaretAndNotify(0, 11);
        Press(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        ASSERT_EQ(Edit().GetItemTextA(0), QByteArray("Hello wrold")) << c.name;
        EXPECT_EQ(Recorder.WalkToEnd(), Words{}) << c.name;

        Press(c.key, c.modifiers, c.text);
        EXPECT_EQ(Recorder.WalkToEnd(), c.words) << c.name;
        const bool marked = !c.words.empty();
        EXPECT_EQ(LiveSpellingRecorder::Marks(*Edit().GetItem(0)), marked ? Words{"7+5"} : Words{}) << c.name;
        // A word checked is not sent again when the caret moves on; one still waiting is checked then.
        Press(Qt::Key_Right, Qt::NoModifier);
        EXPECT_EQ(Recorder.WalkToEnd(), marked ? Words{} : rechecked) << c.name;
    }
}

} // namespace
} // namespace dv_test
