/*
 * Checks the core rules of the editor: its defaults, when it may be changed, how changes are
 * announced and undone, and how the read-only state, options and focus affect jump mode and the
 * caret. A change has to pass BeforeChange, which can refuse it, before the text is edited and
 * OnChange is called, and TypeAt answers false on a refusal. Undo moves a group to the redo list,
 * Redo moves it back, and a new edit empties the redo list. Each test gets a fixture of its own,
 * so settings do not carry over.
 */
#include "editor_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/format/formatted_types.h"

#include <QFocusEvent>

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

using dv::TDocViewEdit;

class DocViewEditTest : public EditorFixture
{
};

TEST_F(DocViewEditTest, NewEditorHasTheEditorDefaults)
{
    EXPECT_EQ(Editor->EditorOptions(), dv::dvoCtrlJumps | dv::dvoWantTabs);
    EXPECT_EQ(Editor->AcceptDragDropFormats, 191);
    // With -1 edits are recorded, which the undo tests rely on, while a limit of 0 turns recording
    // off.
    EXPECT_EQ(Editor->UndoLimit(), -1);
    EXPECT_EQ(Editor->Cursor, -4);
    EXPECT_EQ(Editor->LiveSpellingMode, dv::dvlspOnChange);
    EXPECT_FALSE(Editor->KeyboardScroll());
    EXPECT_FALSE(Editor->GetReadOnly());
    EXPECT_FALSE(Editor->Modified);
    EXPECT_EQ(Editor->TabNavigation(), dv::dvtnNone);
    EXPECT_NE(Editor->DocumentFlags & dv::dvflEditor, 0);
    // An editor that can be edited starts outside jump mode, unlike a read-only one.
    EXPECT_EQ(Editor->DocumentFlags & (dv::dvflUseJumps | dv::dvflUseExternalLeading), 0);
    ShowEditor();
    // The vertical bar stays even for a short document.
    EXPECT_TRUE(Editor->KeepVScrollBar());
}

TEST_F(DocViewEditTest, DialogCodeFollowsTheEnterAndTabOptions)
{
    struct Case
    {
        dv::TDVEditorOptions Options;
        int Code;
    };
    // The codes add up from parts: 129 is the base, wanting tabs adds 2 and wanting returns adds
    // 4. The default options want both, which gives 135. Returns are wanted unless an option says
    // otherwise, so options 0 give 133.
    const std::vector<Case> cases = {
        {dv::DVDefaultEditorOptions, 135},
        {0, 133},
        {dv::dvoDoNotWantReturns, 129},
        {dv::dvoDoNotWantReturns | dv::dvoWantTabs, 131},
    };
    for (const Case &c : cases) {
        Editor->SetEditorOptions(c.Options);
        EXPECT_EQ(Editor->DialogCode(), c.Code) << "options " << c.Options;
    }
}

TEST_F(DocViewEditTest, TabNavigationOtherThanNoneIsRefused)
{
    // A refused value must leave the old one in place, so the getter is read again after the two
    // exceptions. Setting None, the value already there, is allowed.
    EXPECT_THROW(Editor->SetTabNavigation(dv::dvtnTab), dv::EDocViewError);
    EXPECT_THROW(Editor->SetTabNavigation(dv::dvtnCtrlTab), dv::EDocViewError);
    EXPECT_EQ(Editor->TabNavigation(), dv::dvtnNone);
    Editor->SetTabNavigation(dv::dvtnNone);
    EXPECT_EQ(Editor->TabNavigation(), dv::dvtnNone);
}

TEST_F(DocViewEditTest, EditorOptionDecidesWhetherRestyledTextLosesItsTag)
{
    // The document data keeps its own copy of this choice, so setting the options must update it
    // in both directions.
    Editor->SetEditorOptions(dv::dvoClearTagOnStyleApp);
    EXPECT_TRUE(Edit().ClearTagOnStyleApp);
    Editor->SetEditorOptions(dv::DVDefaultEditorOptions);
    EXPECT_FALSE(Edit().ClearTagOnStyleApp);
}

TEST_F(DocViewEditTest, RefusedChangesLeaveTheDocumentAlone)
{
    Fill({"abc"});
    struct Case
    {
        const char *Name;
        std::function<void()> Arrange;
    };
    // Each case sets up one obstacle. The end of the loop lifts all four, whichever was set, so
    // the next case meets only its own.
    const std::vector<Case> cases = {
        {"read-only", [&] { Editor->SetReadOnly(true); }},
        {"no style sheet", [&] { Editor->SetStyle(nullptr); }},
        {"changing handler",
         [&] { Editor->OnChanging = [](dv::TCustomDocViewEdit *, bool &canEdit) { canEdit = false; }; }},
        {"mouse captured", [&] { Edit().Interaction().CaptureItem = Edit().GetItem(0); }},
    };
    for (const Case &c : cases) {
        c.Arrange();
        // The counter starts at zero for each case, so the handler is attached again to count in
        // the new one.
        int changes = 0;
        Editor->OnChange = [&](dv::TCustomDocViewEdit *) { ++changes; };
        EXPECT_FALSE(TypeAt(0, 1, "x")) << c.Name;
        EXPECT_EQ(Edit().GetItemTextRaw(0), "abc") << c.Name;
        EXPECT_EQ(changes, 0) << c.Name;
        EXPECT_FALSE(Editor->Modified) << c.Name;
        Editor->SetReadOnly(false);
        Editor->SetStyle(&Style);
        Editor->OnChanging = nullptr;
        Edit().Interaction().CaptureItem = nullptr;
    }
}

TEST_F(DocViewEditTest, CapturedMouseAllowsChangesThatAskForIt)
{
    Fill({"abc"});
    Edit().Interaction().CaptureItem = Edit().GetItem(0);
    // The argument says whether the change may go on while an item has the mouse captured: false
    // is refused, true is let through.
    EXPECT_FALSE(Editor->BeforeChange(false));
    EXPECT_TRUE(Editor->BeforeChange(true));
    Edit().Interaction().CaptureItem = nullptr;
}

TEST_F(DocViewEditTest, ChangingHandlerGetsTheEditorAndMayAllow)
{
    Fill({"abc"});
    std::vector<dv::TCustomDocViewEdit *> senders;
    Editor->OnChanging = [&](dv::TCustomDocViewEdit *sender, bool &canEdit) {
        senders.push_back(sender);
        // canEdit comes in as true, so a handler that leaves it alone allows the change. One typed
        // letter must ask exactly once.
        EXPECT_TRUE(canEdit);
    };
    EXPECT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_EQ(senders, std::vector<dv::TCustomDocViewEdit *>{Editor.get()});
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xabc");
}

TEST_F(DocViewEditTest, BeforeChangeGivesAnEmptyDocumentItsItem)
{
    ShowEditor();
    Editor->Clear();
    // Clear leaves no items, and an edit needs one to work in. BeforeChange has to add it and give
    // the caret a valid draw index before it answers true.
    ASSERT_EQ(Edit().GetItemCount(), 0);
    EXPECT_TRUE(Editor->BeforeChange(false));
    EXPECT_EQ(Edit().GetItemCount(), 1);
    EXPECT_GE(Edit().CaretDrawIndex, 0);
}

TEST_F(DocViewEditTest, ChangeAndUndoNotifyAndKeepTheRedoHistoryAsFitting)
{
    Fill({"abc"});
    std::vector<dv::TCustomDocViewEdit *> senders;
    Editor->OnChange = [&](dv::TCustomDocViewEdit *sender) { senders.push_back(sender); };

    // Each step that changes the text sends one event. Typing, undo, redo, undo and typing again
    // make the five senders compared at the end.
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_TRUE(Editor->Modified);
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_EQ(Editor->UndoAction(), dv::dvugItemModification);
    EXPECT_EQ(Editor->RedoAction(), 0);

    Editor->Undo();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc");
    EXPECT_EQ(senders.size(), 2u);
    // The undone group waits in the redo list.
    EXPECT_EQ(Editor->RedoAction(), dv::dvugItemModification);
    // The only group has moved to the redo list, so nothing is left to undo.
    EXPECT_EQ(Editor->UndoAction(), 0);

    Editor->Redo();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xabc");
    EXPECT_EQ(senders.size(), 3u);
    // Undone once more so that the redo list has a group for the new edit to drop.
    Editor->Undo();
    ASSERT_EQ(Editor->RedoAction(), dv::dvugItemModification);

    // A new edit forgets what could have been redone.
    ASSERT_TRUE(TypeAt(0, 4, "y"));
    EXPECT_EQ(Editor->RedoAction(), 0);
    EXPECT_EQ(senders, std::vector<dv::TCustomDocViewEdit *>(5, Editor.get()));
}

TEST_F(DocViewEditTest, UndoRequestsAnswerWhetherThereWasSomethingToDo)
{
    Fill({"abc"});
    // Nothing has been edited yet, so both lists are empty and the requests answer false.
    EXPECT_FALSE(Editor->UndoRequest());
    EXPECT_FALSE(Editor->RedoRequest());
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_TRUE(Editor->UndoRequest());
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc");
    EXPECT_TRUE(Editor->RedoRequest());
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xabc");
}

TEST_F(DocViewEditTest, ReadOnlyEditorNeitherUndoesNorRedoes)
{
    Fill({"abc"});
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    Editor->SetReadOnly(true);
    Editor->Undo();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xabc");
    // The refused undo must also leave the group in its list, or the step would be lost once
    // editing is allowed again.
    EXPECT_EQ(Editor->UndoAction(), dv::dvugItemModification);
    // Editing is allowed for one undo, which puts a group in the redo list. Without it the
    // read-only redo would have nothing to refuse.
    Editor->SetReadOnly(false);
    Editor->Undo();
    Editor->SetReadOnly(true);
    Editor->Redo();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc");
}

TEST_F(DocViewEditTest, UndoLimitZeroRecordsNothing)
{
    Fill({"abc"});
    Editor->SetUndoLimit(0);
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_EQ(Editor->UndoAction(), 0);
    Editor->Undo();
    // The edit itself goes through. Only its record is missing, so Undo has nothing to reverse.
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xabc");
}

TEST_F(DocViewEditTest, ClearUndoEmptiesBothLists)
{
    Fill({"abc"});
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    ASSERT_TRUE(TypeAt(0, 1, "y"));
    // Undoing one of the two edits puts a group in the redo list, so that ClearUndo has that list
    // to empty as well.
    Editor->Undo();
    Editor->ClearUndo();
    EXPECT_EQ(Editor->UndoAction(), 0);
    EXPECT_EQ(Editor->RedoAction(), 0);
}

TEST_F(DocViewEditTest, ReadOnlyEditorUsesItsLinksAndLeavesThatModeWhenEditable)
{
    Fill({"abc"});
    Editor->SetReadOnly(true);
    // Jump mode goes on and off with the read-only state alone, without a call to EnterJumpMode.
    EXPECT_NE(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
    Editor->SetReadOnly(false);
    EXPECT_EQ(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
}

TEST_F(DocViewEditTest, ChangeEndsJumpMode)
{
    Fill({"abc"});
    Edit().EnterJumpMode(false);
    // Jump mode has to be on first, or the last check would pass without the edit having ended it.
    ASSERT_NE(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
    ASSERT_TRUE(TypeAt(0, 1, "x"));
    EXPECT_EQ(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
}

TEST_F(DocViewEditTest, FocusGivesAnEmptyDocumentItsItem)
{
    ShowEditor();
    Editor->Clear();
    ASSERT_EQ(Edit().GetItemCount(), 0);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    // The caret that comes with the focus needs an item to stand in, so the cleared document must
    // get one before anything is typed.
    QApplication::sendEvent(Editor.get(), &focusIn);
    EXPECT_EQ(Edit().GetItemCount(), 1);
}

TEST_F(DocViewEditTest, CaretAndLinkHighlightFollowReadOnlyAndOptions)
{
    struct Case
    {
        bool ReadOnly;
        dv::TDVEditorOptions Options;
        bool CaretAllowed;
        bool HighlightsJumps;
    };
    // In these cases the caret is barred only when the editor is read-only and the option asks for
    // it, and either one alone keeps it. The link highlight depends on its own option and not on
    // the read-only state.
    const Case cases[] = {
        {false, dv::DVDefaultEditorOptions, true, true},    {true, dv::DVDefaultEditorOptions, true, true},
        {false, dv::dvoHideReadOnlyCaret, true, true},      {true, dv::dvoHideReadOnlyCaret, false, true},
        {false, dv::dvoNoCaretHighlightJumps, true, false},
    };
    // One reference serves every case, because the host must answer from the editor's present
    // state each time it is asked.
    dv::TDVCaretHost &host = *Edit().CaretHost;
    for (const Case &c : cases) {
        Editor->SetReadOnly(c.ReadOnly);
        Editor->SetEditorOptions(c.Options);
        EXPECT_EQ(host.CaretAllowed(), c.CaretAllowed) << c.ReadOnly << " " << c.Options;
        EXPECT_EQ(host.HighlightsJumpsAtCaret(), c.HighlightsJumps) << c.ReadOnly << " " << c.Options;
    }
}

TEST_F(DocViewEditTest, CaretMoveEventFollowsTheCaret)
{
    Fill({"abc", "def"});
    int moves = 0;
    Editor->OnCaretMove = [&](dv::TCustomDocViewEdit *sender) {
        EXPECT_EQ(sender, Editor.get());
        ++moves;
    };
    Edit().CaretRight(false, false);
    // One step may send more than one event, so the count only has to be above zero.
    EXPECT_GT(moves, 0);
    EXPECT_EQ(Editor->CaretItemNo(), 0);
    // From offset 1, before the a, one step to the right gives offset 2.
    EXPECT_EQ(Editor->CaretOffset(), 2);
    EXPECT_EQ(Editor->GetCurrentItem(), Edit().GetItem(0));
}

TEST_F(DocViewEditTest, CurrentStyleEventsComeFromTheRootEditorOnAChange)
{
    Fill({"abc"});
    Edit().AddTextItem("bold", BoldStyle, 0);
    Editor->Format();
    std::vector<dv::TCustomDocViewEdit *> textSenders;
    // Attached after the text is laid out, so only the move of the caret can send the event.
    Editor->OnCurTextStyleChanged = [&](dv::TCustomDocViewEdit *sender) { textSenders.push_back(sender); };
    Edit().CaretToEnd(true);
    // The caret goes from normal text into the bold item, so the current style changes once and
    // exactly one event is due.
    Edit().UpdateCaret(false, false, false);
    EXPECT_EQ(Edit().CurTextStyleNo, BoldStyle);
    EXPECT_EQ(textSenders, std::vector<dv::TCustomDocViewEdit *>{Editor.get()});
}

} // namespace
} // namespace dv_test
