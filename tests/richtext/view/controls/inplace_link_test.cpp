/*
 * Checks the link between a scroller and the document, item and inplace editor chosen in it.
 * Assigning a cell document makes its content document the chosen one, while the editor widget is
 * still found through the cell; assigning another document or unassigning ends that link and
 * notifies the old content and item. The focus tests follow the same link from the scroller to the
 * editor, and through nested scrollers. DVFocusSwitch is a global shared by the tests, so those
 * that set it leave it false.
 */
#include "richtext/model/base/library_globals.h"
#include "richtext/view/controls/chosen_link.h"
#include "richtext/view/controls/dv_scroller.h"
#include "test_scroller.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using dv_test::ShownScroller;
using dv_test::TTestScroller;

// A cell document: its content is its own or, while edited, the editor's document.
class TFakeData : public TDVChosenData
{
public:
    // Pointing this at a second document imitates a cell being edited.
    TDVChosenData *Content = this;
    // A QPointer turns null when its widget is destroyed, which lets a test see that the scroller
    // freed the editor.
    QPointer<QWidget> Editor;
    int Deselects = 0;

    TDVChosenData *GetContentData() override { return Content; }
    void DeselectWithoutEvent() override { ++Deselects; }
    QWidget *GetInplaceEditor() override { return Editor.data(); }
};

// Counts the calls, so a test can tell one notification from none or a repeated one.
class TFakeItem : public TDVChosenItem
{
public:
    int Unchosen = 0;
    void Unchoose() override { ++Unchosen; }
};

TEST(InplaceLink, AssigningAnotherDocumentClosesTheOldEditor)
{
    auto scroller = ShownScroller();
    TFakeData first;
    TFakeData editorDoc;
    first.Content = &editorDoc;
    TFakeItem firstItem;
    first.Editor = new QLineEdit(scroller->viewport());
    first.Editor->setGeometry(10, 40, 80, 20);

    scroller->AssignChosenDVData(&first, &firstItem);
    EXPECT_EQ(scroller->GetChosenDVData(), &editorDoc);
    EXPECT_EQ(scroller->GetChosenItem(), &firstItem);
    EXPECT_EQ(scroller->GetInplaceEditor(), first.Editor.data());
    EXPECT_EQ(TDVScroller::ControlTag(first.Editor), 40);
    // The tag keeps the editor's unscrolled top, 40; scrolling to 2 moves the widget up by 20
    // pixels, from 40 to 20.
    scroller->ScrollToY(2, true);
    EXPECT_EQ(first.Editor->y(), 20); // the editor scrolls with the content

    // The same document again only refreshes the editor's tag.
    TFakeItem other;
    scroller->AssignChosenDVData(&first, &other);
    // The second item is ignored because the document's content is already the chosen one.
    EXPECT_EQ(scroller->GetChosenItem(), &firstItem);
    EXPECT_NE(first.Editor, nullptr);

    TFakeData second;
    TFakeItem secondItem;
    scroller->AssignChosenDVData(&second, &secondItem);
    EXPECT_EQ(first.Editor, nullptr); // freed
    // The deselection goes to the content document that was chosen, not to the cell document that
    // was passed in.
    EXPECT_EQ(editorDoc.Deselects, 1);
    EXPECT_EQ(first.Deselects, 0);
    EXPECT_EQ(firstItem.Unchosen, 1);
    EXPECT_EQ(scroller->GetChosenDVData(), &second);
    EXPECT_EQ(scroller->GetChosenItem(), &secondItem);
    EXPECT_EQ(scroller->GetInplaceEditor(), nullptr);
}

TEST(InplaceLink, UnassignActsOnlyForTheChosenDocumentOrItsContent)
{
    auto scroller = ShownScroller();
    TFakeData cell;
    TFakeData editorDoc;
    cell.Content = &editorDoc;
    TFakeItem item;
    scroller->AssignChosenDVData(&cell, &item);

    TFakeData stranger;
    // Neither an unrelated document nor null matches the chosen one, so both calls leave the link
    // as it is.
    scroller->UnassignChosenDVData(&stranger);
    scroller->UnassignChosenDVData(nullptr);
    EXPECT_EQ(scroller->GetChosenDVData(), &editorDoc);

    // The content document is accepted as well as the cell it belongs to, and the document and the
    // item each hear of it once.
    scroller->UnassignChosenDVData(&editorDoc);
    EXPECT_EQ(scroller->GetChosenDVData(), nullptr);
    EXPECT_EQ(scroller->GetChosenItem(), nullptr);
    EXPECT_EQ(editorDoc.Deselects, 1);
    EXPECT_EQ(item.Unchosen, 1);
    scroller->UnassignChosenDVData(&cell); // nothing chosen any more
    EXPECT_EQ(item.Unchosen, 1);

    // The silent form tells nobody.
    scroller->AssignChosenDVData(&cell, &item);
    // Here null does clear the link, unlike in the notifying form above; both counters stay at 1
    // from the earlier unassignment.
    scroller->SilentUnassignChosenDVData(nullptr);
    EXPECT_EQ(scroller->GetChosenItem(), nullptr);
    EXPECT_EQ(editorDoc.Deselects, 1);
    EXPECT_EQ(item.Unchosen, 1);
}

TEST(InplaceLink, FocusPassesToTheOpenEditorUnlessSwitchedOff)
{
    auto scroller = ShownScroller();
    TFakeData cell;
    auto *editor = new QLineEdit(scroller->viewport());
    editor->show();
    cell.Editor = editor;
    // A document may be chosen without an item.
    scroller->AssignChosenDVData(&cell, nullptr);

    for (const bool focusSwitch : {true, false}) {
        SCOPED_TRACE(focusSwitch);
        DVFocusSwitch = focusSwitch;
        scroller->setFocus();
        // Qt delivers a focus-in event only when the window is active, so one is sent by hand to
        // run the handler on every platform.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(scroller.get(), &focusIn);
        // The window's own focus widget is compared because it is recorded even while the window
        // is inactive. With the switch on, the editor must not get the focus; with it off, it
        // must.
        EXPECT_EQ(scroller->window()->focusWidget() == editor, !focusSwitch);
    }
    DVFocusSwitch = false;
}

TEST(InplaceLink, FocusedExFollowsNestedEditors)
{
    auto outer = ShownScroller();
    outer->activateWindow();
    TFakeData outerCell;
    auto *inner = new TTestScroller(outer->viewport());
    inner->setGeometry(5, 5, 150, 80);
    inner->show();
    outerCell.Editor = inner;
    // The chain runs from the outer scroller through its cell to the inner scroller, and from
    // there through the inner cell to the line edit.
    outer->AssignChosenDVData(&outerCell, nullptr);
    TFakeData innerCell;
    auto *deepest = new QLineEdit(inner->viewport());
    deepest->show();
    innerCell.Editor = deepest;
    inner->AssignChosenDVData(&innerCell, nullptr);
    QApplication::processEvents();
    // The checks below need real application focus, which a widget has only in the active window.
    if (QApplication::activeWindow() != outer.get())
        GTEST_SKIP() << "the platform gives no window the focus";

    deepest->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(outer->IsFocusedEx());
    EXPECT_FALSE(outer->hasFocus());
    // The line edit keeps the focus, but the inner cell no longer names it as its editor, so the
    // chain breaks and the outer scroller stops counting as focused.
    innerCell.Editor = nullptr;
    EXPECT_FALSE(outer->IsFocusedEx());
    outer->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(outer->IsFocusedEx());
}

TEST(InplaceLink, FocusInplaceControlSkipsControlsThatCannotTakeIt)
{
    auto scroller = ShownScroller();
    auto *enabled = new QLineEdit(scroller->viewport());
    auto *disabled = new QLineEdit(scroller->viewport());
    enabled->show();
    disabled->show();
    disabled->setEnabled(false);
    FocusInplaceControl(disabled);
    EXPECT_NE(scroller->window()->focusWidget(), disabled);
    // The switch holds back even a control that could take the focus; once it is off, the same
    // call succeeds.
    DVFocusSwitch = true;
    FocusInplaceControl(enabled);
    EXPECT_NE(scroller->window()->focusWidget(), enabled);
    DVFocusSwitch = false;
    FocusInplaceControl(enabled);
    EXPECT_EQ(scroller->window()->focusWidget(), enabled);
    // Null is accepted; the call only has to return.
    FocusInplaceControl(nullptr);
}

} // namespace
} // namespace dv
