#include "../table/table_in_editor_control_fixture.h"
#include "editor_fixture.h"

#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/linear_positions.h"

#include <QCursor>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace dv {
namespace {

// Text dragged over the editor: a line of text, then a 3 x 3 table (item 1).
class DropCaretTest : public dv_test::TableInEditorControlFixture
{
protected:
    void SetUp() override
    {
        TableInEditorControlFixture::SetUp();
        Dragged.setText(QStringLiteral("dropped"));
    }

    // The client rectangle of the table's cell.
    QRect CellRect(int row, int col)
    {
        int left = 0;
        int top = 0;
        Edit().GetItemClientCoords(1, left, top);
        const TDVTableCellData &cell = *Table->GetCell(row, col);
        return {left + cell.Left, top + cell.Top, cell.Width, cell.Height};
    }
    // The client rectangle of the line of text.
    QRect TextRect()
    {
        const TDVDrawLineInfo &line = Edit().DrawItem(0);
        return {line.Left - Edit().GetHOffs(), line.Top - Edit().GetVOffs(), line.Width, line.Height};
    }
    // A client point on the table's line between its first two columns.
    QPoint BetweenCells()
    {
        int left = 0;
        int top = 0;
        Edit().GetItemClientCoords(1, left, top);
        return {left + Table->FormattingInfo.ColStarts[1] - 1, top + Table->FormattingInfo.RowStarts[0] + 2};
    }
    const TDVDragDropCaretInfo &Caret() { return *Edit().GetDragDropCaretInfo(); }
    // Where the window that shows the caret (the editor's, or an open cell editor's) lies in the editor's
    // client area.
    QPoint CaretWindowOffset()
    {
        auto &shownBy = dynamic_cast<TDocViewDVData &>(WindowDocument(*Caret().DVData));
        return shownBy.DocView.viewport()->mapTo(Editor->viewport(), QPoint(0, 0));
    }
    // The caret's top-left corner in the editor's client area.
    QPoint CaretClientTop() { return DocumentToClient(*Caret().DVData, {Caret().X, Caret().Y}) + CaretWindowOffset(); }
    QImage Grab() { return Editor->viewport()->grab().toImage(); }

    QMimeData Dragged;
};

TEST_F(DropCaretTest, TheCaretGoesIntoTheInnermostDocumentUnderThePoint)
{
    struct Case
    {
        const char *Name;
        QPoint Point;
        TCustomDVFormattedData *Document;
        int ItemNo;
    };
    const Case cases[] = {
        {"on the text", TextRect().center(), &Edit(), 0},
        {"on a cell", CellRect(1, 1).center(), Table->GetCell(1, 1), 0},
        {"on the last cell", CellRect(2, 2).center(), Table->GetCell(2, 2), 0},
        {"between cells", BetweenCells(), &Edit(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TDVDropTarget target(*Editor);
        ASSERT_EQ(target.DragEnter(&Dragged, MK_LBUTTON, c.Point, Qt::CopyAction), Qt::CopyAction);
        EXPECT_EQ(Caret().DVData, c.Document);
        EXPECT_EQ(Caret().ItemNo, c.ItemNo);
        target.DragLeave();
        EXPECT_EQ(Edit().GetDragDropCaretInfo(), nullptr);
    }
}

TEST_F(DropCaretTest, TheCaretIsPaintedWhereItIsAndGoneOnceTheDragLeaves)
{
    struct Case
    {
        const char *Name;
        QPoint Point;
        QRect Area;
    };
    const Case cases[] = {
        {"on the text", TextRect().center(), TextRect()},
        {"in a cell", CellRect(1, 2).center(), CellRect(1, 2)},
        {"in the open cell editor", CellRect(0, 1).center(), CellRect(0, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Area == CellRect(0, 1))
            Table->GetCell(0, 1)->Edit();
        // The marks are compared with the window as it is under them: without the text caret, which a drag
        // takes off the screen.
        Editor->GetInnermostEditor().clearFocus();
        QApplication::processEvents();
        const QImage before = Grab();
        TDVDropTarget target(*Editor);
        target.DragEnter(&Dragged, MK_LBUTTON, c.Point, Qt::CopyAction);
        const QPoint top = CaretClientTop();
        const int height = Caret().Height;
        ASSERT_GT(height, 2);
        EXPECT_TRUE(c.Area.contains(top)) << top.x() << "," << top.y();
        const QImage shown = Grab();
        // Marks two pixels wide on the even rows of the window that shows the caret invert what lies under
        // them; the odd rows and the pixel after the marks are untouched.
        const int windowTop = CaretWindowOffset().y();
        for (int y = top.y(); y <= top.y() + height; ++y) {
            for (int x = top.x(); x <= top.x() + 2; ++x) {
                const QRgb was = before.pixel(x, y) & 0xFFFFFFu;
                const bool marked = (y - windowTop) % 2 == 0 && x < top.x() + 2;
                const QRgb expected = marked ? (was ^ 0xFFFFFFu) : was;
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, expected) << "pixel " << x << "," << y;
            }
        }
        target.DragLeave();
        EXPECT_EQ(Grab(), before);
    }
}

TEST_F(DropCaretTest, DroppedTextLandsInTheCellUnderTheCaret)
{
    TDVDropTarget target(*Editor);
    const QPoint cell = CellRect(1, 1).center();
    ASSERT_EQ(target.DragEnter(&Dragged, MK_LBUTTON, cell, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(target.Drop(&Dragged, MK_LBUTTON, cell, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ((Edited()), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(Table->GetCell(1, 1)->GetContentData()->GetItemTextA(0), QByteArray("dropped"));

    // With the cell's editor open, the caret goes into the editor's document and the drop lands there too. The
    // first drop left its text selected in the cell editor (a drop onto a selection only moves the caret there).
    EXPECT_TRUE(Editor->GetInnermostEditor().SelectionExists());
    Editor->GetInnermostEditor().Deselect();
    Dragged.setText(QStringLiteral("more "));
    ASSERT_EQ(target.DragEnter(&Dragged, MK_LBUTTON, CellRect(1, 1).topLeft() + QPoint(2, 2), Qt::CopyAction),
              Qt::CopyAction);
    EXPECT_EQ(Caret().DVData, Table->GetCell(1, 1)->GetContentData());
    EXPECT_NE(Caret().DVData, &Edit());
    EXPECT_EQ(target.Drop(&Dragged, MK_LBUTTON, CellRect(1, 1).topLeft() + QPoint(2, 2), Qt::CopyAction),
              Qt::CopyAction);
    EXPECT_EQ(Table->GetCell(1, 1)->GetContentData()->GetItemTextA(0), QByteArray("more dropped"));
    EXPECT_EQ(Edit().GetItemTextA(0), QByteArray("text"));
}

TEST_F(DropCaretTest, AChangeWhileADragIsOverTheEditorTakesTheDropCaretAway)
{
    TDVDropTarget target(*Editor);
    const QPoint cell = CellRect(2, 2).center();
    ASSERT_EQ(target.DragEnter(&Dragged, MK_LBUTTON, cell, Qt::CopyAction), Qt::CopyAction);
    ASSERT_NE(Edit().GetDragDropCaretInfo(), nullptr);
    // The application deletes the text and the table meanwhile: the place the drop caret marks is gone.
    Editor->SetSelectionBounds(0, 1, 1, 1);
    Editor->DeleteSelection();
    EXPECT_EQ(Edit().GetDragDropCaretInfo(), nullptr);
    EXPECT_EQ(target.Drop(&Dragged, MK_LBUTTON, cell, Qt::CopyAction), Qt::IgnoreAction);
    ASSERT_EQ(Edit().GetItemCount(), 1);
    EXPECT_EQ(Edit().GetItemTextA(0), QByteArray());
    // The next drag has a drop caret of its own again.
    ASSERT_EQ(target.DragEnter(&Dragged, MK_LBUTTON, TextRect().center(), Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(target.Drop(&Dragged, MK_LBUTTON, TextRect().center(), Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(Edit().GetItemTextA(0), QByteArray("dropped"));
}

TEST_F(DropCaretTest, APressThatEndsBeforeTheDragBeganPutsTheCaretIntoTheCellUnderTheMouse)
{
    const TDVDragLoop saved = DVDragLoop;
    DVDragLoop.LeftButtonDown = [] { return false; };
    Editor->SetSelectionBounds(0, 1, 0, 5);
    QCursor::setPos(Editor->viewport()->mapToGlobal(CellRect(2, 1).center()));
    Edit().StartDrag();
    DVDragLoop = saved;
    EXPECT_EQ((Edited()), (std::array<int, 2>{2, 1}));
    EXPECT_FALSE(Edit().SelectionExists(false, false));
    EXPECT_EQ(Editor->GetInnermostEditor().EditData().GetItemTextA(0), QByteArray());
    EXPECT_NE(&Editor->GetInnermostEditor(), Editor.get());
}

// Three paragraphs whose drags run through a scripted loop that drops the dragged data back into the editor.
class DropCaretMoveTest : public dv_test::EditorFixture
{
protected:
    DropCaretMoveTest() : FSavedLoop(DVDragLoop)
    {
        Fill({"one", "two", "three"});
        DVDragLoop.LeftButtonDown = [] { return true; };
        DVDragLoop.Exec = [this](QDrag &drag, Qt::DropActions allowed) {
            TDVDropTarget target(*Editor);
            target.DragEnter(drag.mimeData(), MK_LBUTTON, DropPoint, allowed);
            return target.Drop(drag.mimeData(), MK_LBUTTON, DropPoint, allowed);
        };
    }
    ~DropCaretMoveTest() override { DVDragLoop = FSavedLoop; }

    // The client point at the end of line lineNo.
    QPoint LineEnd(int lineNo)
    {
        const TDVDrawLineInfo &line = Edit().DrawItem(lineNo);
        return {Editor->viewport()->width() - 2, line.Top - Edit().GetVOffs() + 2};
    }
    // The document's paragraphs, separated by "|".
    QByteArray Paragraphs() { return GetLinearText(Edit(), 0, -1).replace('\r', '|').replace('\n', ""); }

    QPoint DropPoint;

private:
    TDVDragLoop FSavedLoop;
};

TEST_F(DropCaretMoveTest, MovedTextLandsWhereTheCaretShowedAlthoughTheItemsBeforeItChanged)
{
    struct Case
    {
        const char *Name;
        int StartNo, StartOffs, EndNo, EndOffs;
        int DropLine;
        QByteArray Result;
    };
    const Case cases[] = {
        // "ne|tw" goes; "o" and "o" join, "three" becomes the second item.
        {"after the selection", 0, 2, 1, 3, 2, "oo|threene|tw"},
        // "wo" goes from the middle of one item; the items keep their numbers.
        {"after, same items", 1, 2, 1, 4, 2, "one|t|threewo"},
        {"before the selection", 1, 2, 2, 3, 0, "onewo|th|tree"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        Fill({"one", "two", "three"});
        Editor->SetSelectionBounds(c.StartNo, c.StartOffs, c.EndNo, c.EndOffs);
        DropPoint = LineEnd(c.DropLine);
        Edit().StartDrag();
        EXPECT_EQ(Paragraphs(), c.Result);
        EXPECT_EQ(Edit().GetDragDropCaretInfo(), nullptr);
    }
}

} // namespace
} // namespace dv
