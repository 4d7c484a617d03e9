/*
 * Exercises the services around editing itself: clearing, caret queries, focus changes, copied
 * event handlers, link numbering, item properties and the place of the popup menu. Tests arrange
 * the document through Edit(), then call the editor or send it a focus event and compare the
 * results on both. The picture tests use a fixture with text at item 0 and a picture at item 1,
 * whose laid out width is 40 plus twice its spacing. Handlers that count are attached after the
 * setup, so that only the tested call is counted.
 */
#include "editor_fixture.h"

#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/view/format/formatted_types.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace dv_test {
namespace {

class DocViewEditServices : public EditorFixture
{
};

TEST_F(DocViewEditServices, ClearingTheDocumentStartsUnmodifiedWithTheFirstStyles)
{
    Fill({"abc"});
    // A second item in bold lets the caret stand in a style other than the first, so the reset by
    // Clear can be seen.
    Edit().AddTextItem("bold", BoldStyle, 0);
    Editor->Format();
    Edit().CaretToEnd(true);
    Edit().UpdateCaret(false, false, false);
    // Typing sets Modified. The checks that follow make sure there is something to reset before
    // Clear is called.
    ASSERT_TRUE(TypeAt(1, 1, "x"));
    ASSERT_EQ(Edit().CurTextStyleNo, BoldStyle);
    ASSERT_TRUE(Editor->Modified);
    int textStyleEvents = 0;
    Editor->OnCurTextStyleChanged = [&](dv::TCustomDocViewEdit *) { ++textStyleEvents; };

    Editor->Clear();
    EXPECT_FALSE(Editor->Modified);
    EXPECT_EQ(Edit().CurTextStyleNo, NormalStyle);
    // The style goes from bold to normal in one step, so the event must come once, however many
    // parts the clearing has.
    EXPECT_EQ(textStyleEvents, 1);
    EXPECT_EQ(Editor->UndoAction(), 0);
}

TEST_F(DocViewEditServices, CaretQueriesOfAnEmptiedEditorAnswerItsEmptyLine)
{
    struct Case
    {
        const char *Name;
        // The answer is a pair so that one table serves every query. A query with a single number
        // leaves the other half 0.
        std::function<std::pair<int, int>(TestEditor &)> Ask;
        std::pair<int, int> Answer;
    };
    const Case cases[] = {
        {"caret item", [](TestEditor &e) { return std::pair(e.CaretItemNo(), 0); }, {0, 0}},
        {"caret offset", [](TestEditor &e) { return std::pair(0, e.CaretOffset()); }, {0, 1}},
        {"caret position",
         [](TestEditor &e) {
             std::pair<int, int> position;
             e.EditData().GetCaretItemPosition(position.first, position.second);
             return position;
         },
         {0, 1}},
    };
    Fill({"abc", "def"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The document is cleared again before each query, because a query gives it an empty item
        // and would hide whether the next one can do so itself.
        Editor->Clear();
        EXPECT_EQ(c.Ask(*Editor), c.Answer);
        ASSERT_EQ(Edit().GetItemCount(), 1);
        EXPECT_EQ(Edit().GetItemTextRaw(0), QByteArray());
        // The empty line must be laid out too, or the caret would have no line to stand on.
        EXPECT_GT(Edit().DrawItemCount(), 0);
    }
}

TEST_F(DocViewEditServices, WindowTakesDropsOnceCreated)
{
    // Asked before ShowEditor, because showing the editor is what turns drops on.
    EXPECT_FALSE(Editor->viewport()->acceptDrops());
    ShowEditor();
    EXPECT_TRUE(Editor->viewport()->acceptDrops());
}

TEST_F(DocViewEditServices, FocusLossEndsJumpModeUnlessReadOnly)
{
    Fill({"abc"});
    // The events are sent straight to the editor, so the test does not depend on a window really
    // getting the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    Edit().EnterJumpMode(false);
    QApplication::sendEvent(Editor.get(), &focusOut);
    EXPECT_EQ(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);

    // Switching to read-only turns jump mode on by itself, and this time the focus loss must leave
    // it on.
    Editor->SetReadOnly(true);
    QApplication::sendEvent(Editor.get(), &focusOut);
    EXPECT_NE(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
}

TEST_F(DocViewEditServices, InvalidCaretMetByTheFocusIsResetQuietly)
{
    Fill({"abc", "def"});
    // The caret is first put in the second item, so that item 0, offset 1 afterwards can only come
    // from the reset. A stop of 99 lies far beyond the few positions of these short lines.
    Edit().SetCaretAndNotify(1, 2);
    Edit().CaretStop = 99;
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    EXPECT_NO_THROW(QApplication::sendEvent(Editor.get(), &focusIn));
    EXPECT_EQ(Editor->CaretItemNo(), 0);
    EXPECT_EQ(Editor->CaretOffset(), 1);
}

TEST_F(DocViewEditServices, AssignEventsLeavesTheChangeEventsToEachEditor)
{
    TestEditor source;
    int calls = 0;
    source.OnCaretMove = [&](dv::TCustomDocViewEdit *) { ++calls; };
    source.OnJump = [&](dv::TCustomDocView *, int) { ++calls; };
    source.OnChange = [&](dv::TCustomDocViewEdit *) { ++calls; };
    source.OnChanging = [&](dv::TCustomDocViewEdit *, bool &) { ++calls; };
    source.OnCaretGetOut = [&](dv::TCustomDocViewEdit *, dv::TDVGetOutDirection) { ++calls; };

    Editor->AssignEvents(source);
    // Both handlers are checked before they are called, as an empty one cannot be. Two counted
    // calls then show that they do what the source's handlers do.
    ASSERT_TRUE(Editor->OnCaretMove);
    ASSERT_TRUE(Editor->OnJump);
    Editor->OnCaretMove(Editor.get());
    Editor->OnJump(Editor.get(), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Editor->OnChange);
    EXPECT_FALSE(Editor->OnChanging);
    EXPECT_FALSE(Editor->OnCaretGetOut);
}

TEST_F(DocViewEditServices, WrittenHyperlinksAreNumberedInDocumentOrder)
{
    Edit().AddTextItem("first", LinkStyle, 0);
    Edit().AddTextItem("second", LinkStyle, 0);
    ShowEditor();
    Editor->Format();
    // A link typed before the others is laid out with the lines it touches only.
    ASSERT_TRUE(Editor->BeforeChange(false));
    // The edit is made by hand in the order of a real one: permission first, then an undo group to
    // hold it, the insertion, the layout of the lines touched and Change at the end.
    Edit().OpenUndoGroup(dv::dvugInsertion, QString(), true);
    bool fullFormat = false;
    Edit().DoInsertTextItem(0, "zero", false, false, LinkStyle, 0, dv::TDVTag{}, fullFormat);
    Edit().ReformatAfterEdit(false, 0, 0, 1);
    Editor->Change();

    std::vector<int> ids;
    Editor->OnWriteHyperlink = [&](dv::TCustomDocView *, int id, dv::TCustomDVData *, int, int, QByteArray &target,
                                   QByteArray &) {
        ids.push_back(id);
        target = "https://example.org/" + QByteArray::number(id);
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Editor->SaveRTFToStream(buffer, false));
    // Ids follow the document, not the order of typing. If the link typed last kept a number after
    // the other two, the list would be 2, 0, 1.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    // Writing does not leave the editor in jump mode.
    EXPECT_EQ(Edit().GetDocumentFlags() & dv::dvflUseJumps, 0);
}

TEST_F(DocViewEditServices, DeleteSelectionIsOneUndoableChangeOnceAllowed)
{
    Fill({"abc def"});
    // Offsets 1 to 5 cover abc and the space, so the deletion leaves def.
    Edit().SetSelectionAndNotify(0, 1, 0, 5);
    Editor->SetReadOnly(true);
    Editor->DeleteSelection();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc def");
    Editor->SetReadOnly(false);

    ASSERT_TRUE(Editor->CanDeleteSelection());
    Editor->DeleteSelection();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "def");
    EXPECT_TRUE(Editor->Modified);
    // Without a selection nothing is left to delete.
    Editor->DeleteSelection();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "def");
    // One undo brings back the whole text, so the deletion was one step and the call without a
    // selection added none.
    Editor->Undo();
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc def");
}

using EditorWithPicture = PictureEditorFixture;

TEST_F(EditorWithPicture, ExtraPropertyChangeIsUndoableAndLaysTheItemOutAgain)
{
    int changes = 0;
    Editor->OnChange = [&](dv::TCustomDocViewEdit *) { ++changes; };
    Editor->SetItemExtraIntPropertyEd(1, dv::dvepSpacing, 15, true);
    // The spacing counts on both sides of the picture: 40 + 2 * 15 = 70 now, against 40 + 2 * 5 =
    // 50 once the change is undone.
    EXPECT_EQ(Picture->Spacing, 15);
    EXPECT_EQ(PictureDrawItem().Width, 70);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Editor->UndoAction(), dv::dvugItemModification);

    Editor->Undo();
    EXPECT_EQ(Picture->Spacing, 5);
    EXPECT_EQ(PictureDrawItem().Width, 50);
}

TEST_F(EditorWithPicture, ExtraPropertyChangeWithoutEffectRecordsNothing)
{
    struct Case
    {
        const char *Name;
        int ItemNo;
        int Value;
    };
    // Neither case may change anything, so the second can follow the first without a reset.
    const Case cases[] = {
        {"same value", 1, 5},
        {"text has no spacing", 0, 15},
    };
    for (const Case &c : cases) {
        Editor->SetItemExtraIntPropertyEd(c.ItemNo, dv::dvepSpacing, c.Value, true);
        EXPECT_EQ(Editor->UndoAction(), 0) << c.Name;
        EXPECT_FALSE(Editor->Modified) << c.Name;
    }
    // The value 15 would have an effect on the picture, so only the read-only state can be what
    // refuses it.
    Editor->SetReadOnly(true);
    Editor->SetItemExtraIntPropertyEd(1, dv::dvepSpacing, 15, true);
    EXPECT_EQ(Picture->Spacing, 5);
}

TEST_F(EditorWithPicture, ItemSizeChangeMadeByTheApplicationKeepsTheCaret)
{
    Edit().CaretToEnd(true);
    Edit().UpdateCaret(false, false, false);
    // ReformatAfterItemChange takes the width from before the change, so it has to be read before
    // the spacing is set. The spacing is then set on the item itself, past the editor, which gives
    // 40 + 2 * 25 = 90 once laid out.
    const int oldWidth = Editor->GetItemWidthBeforeChange(1);
    Picture->Spacing = 25;
    Editor->ReformatAfterItemChange(1, oldWidth);
    EXPECT_EQ(PictureDrawItem().Width, 90);
    // Offset 1 of a picture is the side after it, where CaretToEnd put the caret.
    EXPECT_EQ(Editor->CaretItemNo(), 1);
    EXPECT_EQ(Editor->CaretOffset(), 1);
}

TEST_F(DocViewEditServices, PopupMenuAtTheCaretOpensBelowAMisspelledWord)
{
    Fill({"one twoo three"});
    // The word twoo starts at offset 5 and has 4 letters, so it covers offsets 5 to 8, and offset
    // 9 is the place right after it.
    Edit().GetItem(0)->AddMisspelling(5, 4);
    const dv::TDVDrawLineInfo &line = Edit().DrawItem(0);
    struct Case
    {
        int CaretOffset;
        int ExpectedY;
    };
    const Case cases[] = {
        {6, line.Top + line.Height},
        // Right after the word still counts as on it.
        {9, line.Top + line.Height},
        {2, 7},
    };
    for (const Case &c : cases) {
        Edit().SetCaretAndNotify(0, c.CaretOffset);
        // Only y may move. With the caret away from the word it keeps its 7.
        QPoint point(3, 7);
        Editor->AdjustPopupMenuPos(point);
        EXPECT_EQ(point, QPoint(3, c.ExpectedY)) << "caret at " << c.CaretOffset;
    }
}

} // namespace
} // namespace dv_test
