/*
 * Tests the editor that opens inside a table cell, driven through a real host widget. Opening a
 * cell moves its items into the editor's own document and leaves the cell empty; closing moves
 * them back, reports OnCellEndEdit and hands any edits to the host's undo list as one step. The
 * tests follow what hangs on this exchange: size, colour, caret, link numbers, mouse and key
 * input, undo and redo. Several reactions are posted, so QApplication::processEvents has to run
 * before their results can be checked.
 */
#include "grid_shape.h"

#include "../controls/doc_view_fixture.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/format/jump_info.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_change_lock.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dv_test {
namespace {

// An editor holding one line of text and a labelled 2 x 2 table after it (item 1), shown and laid out.
class TableCellEditorTest : public DocViewFixture
{
protected:
    std::unique_ptr<dv::TDocViewEdit> Host;
    // Owned by the host's document, so it is valid only as long as Host lives and the table stays
    // in it. A test that deletes the table and brings it back by undo fetches it from the document
    // again.
    dv::TDVTableItemInfo *Table = nullptr;
    // What OnCellEndEdit reported: row, column, clearing, and the cell's text at that moment.
    struct TEndEdit
    {
        int Row, Col;
        bool Clearing;
        QByteArray Text;
    };
    std::vector<TEndEdit> EndEdits;

    // The table enters the document and gets its labels before the host is shown, and Format comes
    // last, so the first layout a test works with already has the cell texts and the window's
    // size. A repeated call replaces both Host and Table.
    void SetUp() override
    {
        Host = std::make_unique<dv::TDocViewEdit>();
        Host->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Host->SetStyle(&Style);
        Host->EditData().AddTextItem("text", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, &Host->EditData());
        Table = table.get();
        Host->EditData().AddItem(QByteArray(), std::move(table));
        // Without dvtsInserted the table refuses to open a cell editor.
        Table->State |= dv::dvtsInserted | dv::dvtsInEditor;
        dv::testing::LabelCells(*Table->Rows);
        // The text is read inside the event, so a test can tell whether the items were back in the
        // cell by then; "-" stands for a cell still empty.
        Table->OnCellEndEdit = [this](dv::TDVTableItemInfo &table, int row, int col, bool clearing) {
            dv::TDVTableCellData *cell = table.GetCell(row, col);
            EndEdits.push_back({row, col, clearing, cell->GetItemCount() > 0 ? cell->GetItemTextRaw(0) : "-"});
        };
        Host->resize(320, 240);
        Host->show();
        Host->HandleNeeded();
        QApplication::processEvents();
        Host->Format();
    }
    void TearDown() override { Host.reset(); }

    dv::TDVTableInplaceEdit *Editor() { return Table->GetInplaceEdit(); }
    dv::TDVTableCellData &Cell(int row, int col) { return *Table->GetCell(row, col); }
    // A failed ASSERT here ends only this helper, not the test that called it.
    void Open(int row, int col, bool rememberClick = false)
    {
        Table->EditCell(-1, row, col, true, rememberClick, false, true, false);
        ASSERT_NE(Editor(), nullptr);
    }
    // A recorded change of the editor document's first item, as an editing command makes it.
    void ChangeInEditor(const QByteArray &text)
    {
        dv::TDVTableInplaceDVData &data = Editor()->CellData();
        // The undo group has to be open before DoChangeText, so that the change is recorded in the
        // editor's own history. FormatForced then brings the layout up to date with the new text.
        ASSERT_TRUE(data.OpenUndoGroup(dv::dvugItemModification, QString(), true));
        data.DoChangeText(0, text);
        data.FormatForced();
    }
};

TEST_F(TableCellEditorTest, OpeningMovesTheCellItemsIntoTheEditorAndClosingBringsThemBack)
{
    Open(1, 0);
    dv::TDVTableInplaceDVData &data = Editor()->CellData();
    EXPECT_EQ(data.GetItemCount(), 1);
    EXPECT_EQ(data.GetItemTextRaw(0), "10");
    // The items are moved, not copied: while the editor is open the cell itself is empty and
    // GetContentData leads to the editor's document. Code that wants a cell's content has to go
    // through that call; for a cell not being edited it returns the cell itself.
    EXPECT_EQ(Cell(1, 0).GetItemCount(), 0);
    EXPECT_EQ(Cell(1, 0).GetContentData(), &data);
    EXPECT_EQ(Cell(0, 0).GetContentData(), &Cell(0, 0));
    EXPECT_EQ(Cell(1, 0).GetCellInplaceEditor(), Editor());
    EXPECT_EQ(Host->EditData().GetChosenDVData(), &Cell(1, 0));
    EXPECT_EQ(Editor()->parentWidget(), Host->viewport());
    EXPECT_TRUE(Editor()->isVisible());
    int row = -1;
    int col = -1;
    EXPECT_TRUE(Table->GetEditedCell(row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);

    Table->DestroyInplaceEditor(true);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(Table->GetEditedCell(row, col));
    EXPECT_EQ(Cell(1, 0).GetItemCount(), 1);
    EXPECT_EQ(Cell(1, 0).GetItemTextRaw(0), "10");
    EXPECT_EQ(Cell(1, 0).GetContentData(), &Cell(1, 0));
    EXPECT_EQ(Host->EditData().GetChosenDVData(), nullptr);
    ASSERT_EQ(EndEdits.size(), 1u);
    EXPECT_EQ(EndEdits[0].Row, 1);
    EXPECT_EQ(EndEdits[0].Col, 0);
    EXPECT_FALSE(EndEdits[0].Clearing);
    EXPECT_EQ(EndEdits[0].Text, "10"); // the items are back before the event
}

TEST_F(TableCellEditorTest, OpeningAnotherCellClosesTheFirstEditor)
{
    Open(0, 0);
    // There is no explicit close: opening (1, 1) first ends the edit of (0, 0), whose text is back
    // and whose event has been reported.
    Open(1, 1);
    EXPECT_EQ(Cell(0, 0).GetItemTextRaw(0), "00");
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "11");
    EXPECT_EQ(Host->EditData().GetChosenDVData(), &Cell(1, 1));
    ASSERT_EQ(EndEdits.size(), 1u);
    EXPECT_EQ(EndEdits[0].Row, 0);
}

TEST_F(TableCellEditorTest, OpeningIsRefusedWhereNoCellCanBeEdited)
{
    struct Case
    {
        const char *Name;
        int Row, Col;
        bool Inserted;
    };
    // The grid is 2 x 2, so row 2 is the first one outside. In the last case the cell exists but
    // the table is not marked as inserted. A refusal must leave the grid texts untouched.
    const Case cases[] = {
        {"a row past the grid", 2, 0, true},
        {"a negative column", 0, -1, true},
        {"a table in no document", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Inserted)
            Table->State &= ~dv::dvtsInserted;
        Table->EditCell(-1, c.Row, c.Col, true, false, false, true, false);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(dv::testing::GridTexts(*Table->Rows), "00 01 | 10 11");
        Table->State |= dv::dvtsInserted;
    }
}

TEST_F(TableCellEditorTest, TheCellGrowsWithTheEditorsContent)
{
    Open(1, 0);
    const int cellHeight = Cell(1, 0).Height;
    const int editorHeight = Editor()->height();
    ChangeInEditor("a text long enough to wrap over several lines of a narrow cell");
    // The text wraps within the fixed cell width, so the growth goes into the height, and the
    // editor grows along with its cell.
    Editor()->Change();
    EXPECT_GT(Cell(1, 0).Height, cellHeight);
    EXPECT_GT(Editor()->height(), editorHeight);
    EXPECT_EQ(Editor()->width(), Cell(1, 0).Width);
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "a text long enough to wrap over several lines of a narrow cell");
}

TEST_F(TableCellEditorTest, TheEditorShowsItsCellsColour)
{
    Cell(0, 1).Color = 0x00FF00;
    Open(0, 1);
    EXPECT_EQ(Editor()->Color(), 0x00FF00);
    Cell(0, 1).SetColor(0x0000FF);
    EXPECT_EQ(Editor()->Color(), 0x0000FF);

    // Shown as part of a cell selection it takes the selection colour, and its own colour back afterwards.
    Editor()->ShowAsSelected(true);
    EXPECT_EQ(Editor()->Color(), Style.SelColor);
    // The second call in a row must not take the selection colour for the editor's own; one
    // ShowAsSelected(false) then still brings back 0x0000FF.
    Editor()->ShowAsSelected(true);
    Editor()->ShowAsSelected(false);
    EXPECT_EQ(Editor()->Color(), 0x0000FF);
}

// The shown carets of a window: its one-pixel-wide children that let the mouse through.
int ShownCarets(const QWidget &window)
{
    int shown = 0;
    for (const QObject *child : window.children()) {
        const auto *bar = qobject_cast<const QWidget *>(child);
        if (bar != nullptr && bar->testAttribute(Qt::WA_TransparentForMouseEvents) && bar->isVisible() &&
            bar->width() == 1)
            ++shown;
    }
    return shown;
}

TEST_F(TableCellEditorTest, TheCaretHidesWhileTheEditorShowsItsCellAsSelected)
{
    Open(0, 0);
    Host->activateWindow();
    Editor()->setFocus();
    QApplication::processEvents();
    Editor()->CellData().UpdateCaret(false, false, false);
    ASSERT_EQ(ShownCarets(*Editor()->viewport()), 1);

    // A press on the cell dragged onto the next cell selects both cells.
    const auto middle = [this](int col) {
        const dv::TDVTableCellData &cell = Cell(0, col);
        return QPoint(cell.Left + cell.Width / 2, cell.Top + cell.Height / 2);
    };
    Table->MouseDown(dv::mbLeft, dv::ssLeft, middle(0).x(), middle(0).y(), 1, &Host->EditData());
    Table->MouseMove(dv::ssLeft, middle(1).x(), middle(1).y(), 1, &Host->EditData());
    ASSERT_NE(Editor(), nullptr);
    ASSERT_TRUE(Table->IsCellSelected(0, 1));
    EXPECT_EQ(Editor()->Color(), Style.SelColor);
    EXPECT_EQ(ShownCarets(*Editor()->viewport()), 0);

    // Back on its own cell the editor shows its caret again.
    Table->MouseMove(dv::ssLeft, middle(0).x(), middle(0).y(), 1, &Host->EditData());
    Table->MouseUp(dv::mbLeft, 0, middle(0).x(), middle(0).y(), 1, &Host->EditData());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(ShownCarets(*Editor()->viewport()), 1);
}

TEST_F(TableCellEditorTest, TheEditedCellsLinksAreNumberedInTheTablesRun)
{
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            Cell(row, col).GetItem(0)->StyleNo = LinkStyle;
    // The link style was set directly on the items, so the table is told that its size changed
    // before Format lays it out again.
    Table->SetSizeChanged();
    Host->Format();
    Open(0, 1);
    Host->EditData().FirstJumpNo = 100;
    int nextId = 5;
    dv::TDVJumpList list;
    Table->BuildJumps(0, 0, nextId, list);
    // The ids start at 5: cell (0, 0) gets 5, the edited cell (0, 1) gets 6, and the two cells of
    // the second row use up 7 and 8, which leaves 9 as the next.
    EXPECT_EQ(nextId, 9); // one link in each of the four cells
    // The edited cell's link is not in the shared list but in the editor's own JumpList, hence 3
    // here and 1 there. The editor's start number is 100 + 5 + 1 = 106.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Editor()->FirstJumpNo(), 106); // after cell (0, 0)'s link
    EXPECT_EQ(Editor()->CellData().Interaction().JumpList.Count(), 1);
}

// Ctrl held in the cell editor turns on the links of the whole document, numbered in one run: the host's link
// is 0, cell (0, 0)'s link 1 and the edited cell's link 2. Releasing Ctrl turns them off again everywhere.
TEST_F(TableCellEditorTest, CtrlInTheEditorNumbersItsLinksInTheHostDocumentsRun)
{
    Host->EditData().GetItem(0)->StyleNo = LinkStyle;
    Cell(0, 0).GetItem(0)->StyleNo = LinkStyle;
    Cell(0, 1).GetItem(0)->StyleNo = LinkStyle;
    Table->SetSizeChanged();
    Host->Format();
    Open(0, 1);
    const auto sendKey = [this](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, Qt::Key_Control, modifiers);
        QApplication::sendEvent(Editor(), &event);
    };

    sendKey(QEvent::KeyPress, Qt::ControlModifier);
    EXPECT_NE(Host->EditData().GetDocumentFlags() & dv::dvflUseJumps, 0) << "the host is in jump mode";
    dv::TDVTableInplaceDVData &data = Editor()->CellData();
    ASSERT_EQ(data.Interaction().JumpList.Count(), 1);
    // A link's number in the whole run is the editor's FirstJumpNo plus the link's id within the
    // editor, so the check is on the sum and not on either part.
    EXPECT_EQ(Editor()->FirstJumpNo() + data.Interaction().JumpList.Items(0)->Id, 2);

    sendKey(QEvent::KeyRelease, Qt::NoModifier);
    EXPECT_EQ(Host->EditData().GetDocumentFlags() & dv::dvflUseJumps, 0) << "the host left jump mode";
    EXPECT_EQ(data.GetDocumentFlags() & dv::dvflUseJumps, 0);
}

// A press in the editor that starts a cell selection lets the host view scroll toward the mouse.
TEST_F(TableCellEditorTest, APressStartingACellSelectionStartsTheHostsAutoScroll)
{
    Open(1, 1);
    // A timer still running from before would make the check below pass without the press.
    Host->StopAutoScrollTimer();
    QWidget *target = Editor()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    ASSERT_TRUE(Editor()->MouseActionRunning);
    EXPECT_GT(Host->AutoScrollTimerInterval(), 0);
    // The release ends the press before the fixture destroys the host, and pending events run
    // while the host still exists.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

TEST_F(TableCellEditorTest, ClearingTheDocumentReturnsTheItemsAndReportsClearing)
{
    Open(0, 1);
    Host->EditData().Clear();
    ASSERT_EQ(EndEdits.size(), 1u);
    // The event comes while the table is still alive: the handler reads the cell and finds "01",
    // so the items are moved back before the clearing removes them.
    EXPECT_TRUE(EndEdits[0].Clearing);
    EXPECT_EQ(EndEdits[0].Text, "01");
    EXPECT_EQ(Host->GetInplaceEditor(), nullptr);
}

TEST_F(TableCellEditorTest, DeletingTheTableKeepsTheEditedTextForUndo)
{
    Open(1, 1);
    ChangeInEditor("changed");
    dv::TDVEditDVData &edit = Host->EditData();
    ASSERT_TRUE(edit.OpenUndoGroup(dv::dvugItemModification, QString(), true));
    bool fullFormat = false;
    // The editor is still open when its table is deleted. Its text has to return to the cell
    // first, or the undo would bring back a table with an empty cell (1, 1).
    edit.DoDeleteItem(1, fullFormat);
    edit.FormatForced();
    EXPECT_EQ(Host->GetInplaceEditor(), nullptr);
    edit.UndoList().Undo(edit);
    edit.FormatForced();
    auto *table = dynamic_cast<dv::TDVTableItemInfo *>(edit.GetItem(1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(dv::testing::GridTexts(*table->Rows), "00 01 | 10 changed");
}

TEST_F(TableCellEditorTest, DeletingTheEditedRowOrColumnReopensTheEditorNearby)
{
    struct Case
    {
        const char *Name;
        int Row, Col;
        void (*Delete)(dv::TDVTableItemInfo &);
        const char *Reopened;
    };
    // Deleting row 1 under cell (1, 1) leaves row 0 as the last, so "01" opens; deleting column 0
    // under (1, 0) moves "11" into its place. With the row above deleted, the editor follows its
    // cell from row 1 to row 0, and the text stays "10".
    const Case cases[] = {
        {"the last row: the new last row", 1, 1, [](dv::TDVTableItemInfo &t) { t.DeleteRows(1, 1, false); }, "01"},
        {"the first row: the row moving up", 0, 0, [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 1, false); }, "10"},
        {"a row above: the same cell", 1, 0, [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 1, false); }, "10"},
        {"the first column: the column moving left", 1, 0, [](dv::TDVTableItemInfo &t) { t.DeleteCols(0, 1, false); },
         "11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The framework has already run SetUp once; calling it again gives each deletion a full 2
        // x 2 grid to start from. The framework's own TearDown at the end then finds Host empty,
        // which reset() accepts.
        SetUp();
        Open(c.Row, c.Col);
        c.Delete(*Table);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), c.Reopened);
        TearDown();
    }
}

TEST_F(TableCellEditorTest, ATallCellGetsAScrollingEditorOfLimitedHeight)
{
    // This best height makes the cell taller than an editor may be, so the editor stops at
    // MaxHeight and sets Overflow. Cell (1, 0) lies in the other row and keeps a height below the
    // limit.
    Cell(0, 0).BestHeight = 20000;
    Table->SetSizeChanged();
    Host->Format();
    Open(0, 0);
    EXPECT_EQ(Editor()->height(), dv::TDVTableInplaceEdit::MaxHeight);
    EXPECT_TRUE(Editor()->Overflow);

    Open(1, 0);
    EXPECT_LT(Editor()->height(), dv::TDVTableInplaceEdit::MaxHeight);
    EXPECT_FALSE(Editor()->Overflow);
}

TEST_F(TableCellEditorTest, SuspendingKeepsTheCellAndSelectionForResuming)
{
    Open(1, 0);
    Editor()->CellData().SetSelectionBounds(0, 0, 1, 2);
    // Suspending closes the editor and returns its items, yet keeps the cell and the selection in
    // SavedEditorState. Resuming uses that state up: afterwards Valid is false.
    Table->SuspendInplaceEditor();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(1, 0).GetItemTextRaw(0), "10");
    Table->ResumeInplaceEditor();
    ASSERT_NE(Editor(), nullptr);
    int startNo = -1;
    int endNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    Editor()->CellData().GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, false);
    EXPECT_EQ(Editor()->Row, 1);
    EXPECT_EQ(Editor()->Col, 0);
    EXPECT_EQ(startOffs, 1);
    EXPECT_EQ(endOffs, 2);
    EXPECT_FALSE(Table->SavedEditorState.Valid);
}

TEST_F(TableCellEditorTest, SuspendingWhileAPressSelectsCellsIsRefused)
{
    Open(1, 0);
    // Set by hand to stand for a mouse press in progress. The refusal has to come before anything
    // is changed: the editor and its text are still there, and no state has been saved.
    Editor()->MouseActionRunning = true;
    try {
        Table->SuspendInplaceEditor();
        FAIL() << "no error";
    } catch (const dv::EDVTableInplaceError &error) {
        EXPECT_STREQ(error.what(), "Cannot destroy cell inplace editor at this time");
    }
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "10");
    EXPECT_FALSE(Table->SavedEditorState.Valid);
}

TEST_F(TableCellEditorTest, TheEditorsHistoryBecomesOneStepOfTheOwningEditor)
{
    dv::TDVEditDVData &edit = Host->EditData();
    edit.UndoList().Clear();
    Open(0, 0);
    Table->DestroyInplaceEditor(true);
    EXPECT_TRUE(edit.UndoList().IsEmpty()); // nothing edited: no step

    Open(0, 0);
    // Two recorded changes inside the editor reach the host as a single step, and the cell keeps
    // the last text.
    ChangeInEditor("a");
    ChangeInEditor("ab");
    Table->DestroyInplaceEditor(true);
    ASSERT_EQ(edit.UndoList().Count(), 1);
    EXPECT_EQ(edit.UndoList().Last()->GroupKind, dv::dvugItemModification);
    EXPECT_EQ(Cell(0, 0).GetItemTextRaw(0), "ab");
}

TEST_F(TableCellEditorTest, UndoingTheStepReopensTheEditorAndUndoesInsideIt)
{
    Open(0, 0);
    ChangeInEditor("changed");
    Table->DestroyInplaceEditor(true);
    ASSERT_EQ(Cell(0, 0).GetItemTextRaw(0), "changed");

    // Undo in the host reopens the editor at the cell of the step; the text itself is changed back
    // by a later undo inside the editor, which is why events are processed before the text is
    // read.
    Host->Undo();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Row, 0);
    EXPECT_EQ(Editor()->Col, 0);
    QApplication::processEvents(); // the editor undoes after the owning editor's step
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "00");
    EXPECT_FALSE(Editor()->GetReadOnly());

    Table->DestroyInplaceEditor(true);
    EXPECT_EQ(Cell(0, 0).GetItemTextRaw(0), "00");
    Host->Redo();
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "changed");
}

TEST_F(TableCellEditorTest, ClicksGoToTheOutermostView)
{
    Open(1, 1);
    int clicks = 0;
    dv::TCustomDocView *host = Host.get();
    // Adds 1 for the host as sender and 100 for any other, so a total of 1 proves one single
    // click, sent by the host, although the handler is set on the editor too.
    Host->OnClick = [&clicks, host](dv::TCustomDocView *sender) { clicks += sender == host ? 1 : 100; };
    Editor()->OnClick = Host->OnClick;
    QWidget *target = Editor()->viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    EXPECT_EQ(clicks, 0); // posted
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TableCellEditorTest, UndoWithoutHistoryOfItsOwnUndoesTheOwningEditorsStep)
{
    dv::TDVEditDVData &edit = Host->EditData();
    // The step is made in the host before the cell is opened, so the editor starts with no history
    // of its own and passes the undo on.
    ASSERT_TRUE(edit.OpenUndoGroup(dv::dvugItemModification, QString(), true));
    edit.DoChangeText(0, "changed");
    edit.FormatForced();
    Open(1, 1);
    Editor()->Undo();
    QApplication::processEvents(); // the owning editor closes the cell editor first, then undoes
    EXPECT_EQ(edit.GetItemTextRaw(0), "text");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cell(1, 1).GetItemTextRaw(0), "11");
}

TEST_F(TableCellEditorTest, ASecondPressSoonAfterTheOpeningClickIsADoubleClick)
{
    for (const bool remembered : {true, false}) {
        SCOPED_TRACE(remembered ? "opened by a click" : "opened otherwise");
        Open(0, 0, remembered);
        int doubleClicks = 0;
        Editor()->OnDblClick = [&doubleClicks](dv::TCustomDocView *) { ++doubleClicks; };
        QWidget *target = Editor()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // A remembered opening click counts as the first half of a double click, so this one press
        // completes it. ClickTime is back at 0 afterwards, so a further press cannot be paired
        // with the same opening click.
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        EXPECT_EQ(doubleClicks, remembered ? 1 : 0);
        EXPECT_EQ(Editor()->ClickTime, 0);
        Table->DestroyInplaceEditor(true);
    }
}

TEST_F(TableCellEditorTest, AnOpenEditorFollowsTheTablesPaddingAndColour)
{
    Open(1, 1);
    Cell(1, 1).Color = bv::clNone;
    // The margins are set before the value is compared, so an unchanged padding sets them too.
    Table->SetCellPadding(Table->CellPadding);
    EXPECT_EQ(Editor()->LeftMargin, Table->CellPadding);
    EXPECT_EQ(Editor()->TopMargin, Table->CellPadding);
    EXPECT_EQ(Editor()->RightMargin, Table->CellPadding);
    EXPECT_EQ(Editor()->BottomMargin, Table->CellPadding);
    EXPECT_NE(Table->State & dv::dvtsPaddingChanged, 0);

    Table->SetColor(0x0000AA);
    EXPECT_EQ(Editor()->Color(), 0x0000AA) << "a cell without a colour of its own shows the table's";
}

TEST_F(TableCellEditorTest, TabAndTheCaretLeavingACellMoveTheEditor)
{
    const auto key = [this](int code, Qt::KeyboardModifiers modifiers, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        // Editor() is asked for anew on each key, because the key before may have closed one
        // editor and opened another.
        QApplication::sendEvent(Editor(), &press);
        QApplication::processEvents();
    };
    const auto edited = [this] {
        int row = -1, col = -1;
        Table->GetEditedCell(row, col);
        return std::pair(row, col);
    };
    // Read before Open, which takes the items out of the cell.
    const QByteArray text = Cell(0, 0).GetItemTextRaw(0);
    Open(0, 0);
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(edited(), std::pair(0, 1));
    EXPECT_EQ(Cell(0, 0).GetItemTextRaw(0), text) << "Tab typed nothing into the cell it left";
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(edited(), std::pair(1, 0)) << "Tab at a row's end goes on in the next row";
    key(Qt::Key_Backtab, Qt::ShiftModifier, "\t");
    EXPECT_EQ(edited(), std::pair(0, 1));

    // The caret cannot go further down in the cell: the editor moves to the cell below.
    Editor()->OnCaretGetOut(Editor(), dv::dvgoDown);
    QApplication::processEvents();
    EXPECT_EQ(edited(), std::pair(1, 1));
}

TEST_F(TableCellEditorTest, ChangesMadeUnderTheChangeEventLockAreNotReportedToTheTable)
{
    int hostChanges = 0;
    Host->OnChange = [&hostChanges](dv::TCustomDocView *) { ++hostChanges; };
    Open(1, 0);
    EXPECT_EQ(hostChanges, 0) << "opening a cell is no edit";
    const int cellHeight = Cell(1, 0).Height;
    {
        const dv::TDVInplaceChangeLock outer(*Editor());
        {
            // The locks nest: the end of this inner scope must not lift the outer lock, so the
            // change that follows is still held back.
            const dv::TDVInplaceChangeLock inner(*Editor());
        }
        ChangeInEditor("a text long enough to wrap over several lines of a narrow cell");
        Editor()->Change();
        EXPECT_EQ(hostChanges, 0) << "the outer lock is still held";
        EXPECT_EQ(Cell(1, 0).Height, cellHeight) << "the table did not grow around the editor";
        EXPECT_TRUE(Editor()->Modified) << "the editor's own change handling still runs";
    }
    Editor()->Change();
    // One report in total: the change made under the lock is not reported late when the lock ends.
    // The table grows only now, since this Change() reaches it.
    EXPECT_EQ(hostChanges, 1);
    EXPECT_GT(Cell(1, 0).Height, cellHeight);
}

TEST_F(TableCellEditorTest, EditBoxRequestsAreAnsweredByTheOwningEditor)
{
    using TRequest = dv::TCustomDocViewEdit::TEditBoxRequest;
    const auto ask = [this](TRequest request) { return Editor()->EditBoxRequest(request); };

    // Nothing to undo anywhere.
    Open(1, 1);
    EXPECT_FALSE(ask(TRequest::CanUndo));
    EXPECT_FALSE(ask(TRequest::CanRedo));
    EXPECT_FALSE(ask(TRequest::Redo));

    // The editor's own history goes first.
    ChangeInEditor("a");
    EXPECT_TRUE(ask(TRequest::CanUndo));
    EXPECT_TRUE(ask(TRequest::Undo));
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "11");
    EXPECT_TRUE(ask(TRequest::CanRedo));
    EXPECT_TRUE(ask(TRequest::Redo));
    EXPECT_EQ(Editor()->CellData().GetItemTextRaw(0), "a");
    Table->DestroyInplaceEditor(true);

    // Without history of its own, the owning editor's step is there to undo (after the editor closes).
    dv::TDVEditDVData &edit = Host->EditData();
    // Closing the editor above left its history as a step in this list. It is cleared so that the
    // text change below is the one step to undo.
    edit.UndoList().Clear();
    ASSERT_TRUE(edit.OpenUndoGroup(dv::dvugItemModification, QString(), true));
    edit.DoChangeText(0, "changed");
    edit.FormatForced();
    Open(0, 1);
    EXPECT_TRUE(ask(TRequest::CanUndo));
    // The answer true means that the request was taken on; the host closes the editor and undoes
    // later, when events are processed.
    EXPECT_TRUE(ask(TRequest::Undo));
    QApplication::processEvents();
    EXPECT_EQ(edit.GetItemTextRaw(0), "text");
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(TableCellEditorTest, TheEditorReadsRtfWithTheHostsOptions)
{
    Open(0, 0);
    // The editor makes no reader properties of its own: it reports none until the first request,
    // then returns the very object of the host, so options set there hold for the cell as well.
    EXPECT_FALSE(Editor()->HasRTFReadProperties());
    dv::TDVRTFReaderProperties &hosts = Editor()->GetRTFReadProperties();
    EXPECT_EQ(&hosts, &Host->GetRTFReadProperties());
    EXPECT_TRUE(Editor()->HasRTFReadProperties());
    EXPECT_EQ(Editor()->CellData().GetRTFReadProperties(), &hosts) << "the document's import asks the control";
}

TEST_F(TableCellEditorTest, TheEditorFollowsColourChangesOfItsCellAndTable)
{
    Table->Color = bv::clNone;
    Cell(0, 0).Color = bv::clNone;
    Open(0, 0);
    EXPECT_TRUE(Editor()->Transparent);
    struct TCase
    {
        const char *Change;
        std::function<void()> Apply;
        bv::TColor Shown; // clNone: the document's colour shows
        bool Transparent;
    };
    // The cases build on each other, so their order matters. The cell's colour wins over the
    // table's, and the table's over the document's: in the third case the table loses its colour
    // and the editor still shows the cell's 0x00AA00. It is transparent only with both at clNone.
    const std::vector<TCase> cases{
        {"table coloured", [this] { Table->SetColor(0x0000AA); }, 0x0000AA, false},
        {"cell coloured", [this] { Cell(0, 0).SetColor(0x00AA00); }, 0x00AA00, false},
        {"table uncoloured", [this] { Table->SetColor(bv::clNone); }, 0x00AA00, false},
        {"cell uncoloured", [this] { Cell(0, 0).SetColor(bv::clNone); }, bv::clNone, true},
        {"table coloured again", [this] { Table->SetColor(0x0000AA); }, 0x0000AA, false},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Change);
        test.Apply();
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->Transparent, test.Transparent);
        EXPECT_EQ(Editor()->Color(), test.Shown != bv::clNone ? test.Shown : Host->EditData().GetColor());
    }
}

} // namespace
} // namespace dv_test
