/*
 * Checks the services an editor or view offers its host: asking about the selection, hiding the
 * drop caret, sharing event handlers, returning the selected picture and writing pictures for an
 * HTML page. Each test drives a real view or editor built by a fixture and compares what it
 * reports, what it paints or what lands in a temporary folder. Table tests open a cell editor
 * inside the outer editor and then ask the outer one, so the state of the inner editor has to
 * reach it. Such a test closes the cell editor before it starts its next case.
 */
#include "../table/table_in_editor_control_fixture.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/table/table_cell_editor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

// A line of text and a 3 x 3 table (item 1) in a shown editor.
class ViewServicesTest : public dv_test::TableInEditorControlFixture
{
protected:
    // The table's client position is added to the cell's offsets inside the table, so the point
    // follows scrolling and layout and must be taken after the table has been laid out.
    QPoint CellCentre(int row, int col)
    {
        int left = 0;
        int top = 0;
        Edit().GetItemClientCoords(1, left, top);
        const TDVTableCellData &cell = *Table->GetCell(row, col);
        return {left + cell.Left + cell.Width / 2, top + cell.Top + cell.Height / 2};
    }
    QImage Grab() { return Editor->viewport()->grab().toImage(); }
};

TEST_F(ViewServicesTest, SelectionExistsForEveryKindOfNonEmptySelection)
{
    struct Case
    {
        const char *Name;
        // Each action builds its own selection from scratch, since the loop below clears both the
        // cell editor and the outer selection after every case.
        std::function<void()> Select;
        bool Exists;
    };
    const Case cases[] = {
        {"a caret only", [this] { Editor->SetSelectionBounds(0, 2, 0, 2); }, false},
        {"text", [this] { Editor->SetSelectionBounds(0, 1, 0, 3); }, true},
        {"cells of the table", [this] { Table->Select(0, 0, 1, 1); }, true},
        {"text in an open cell editor",
         [this] {
             // Once a cell is open, the innermost editor is the cell's own, so the text and the
             // selection go there while the question is still put to the outer editor.
             Table->GetCell(1, 1)->Edit();
             Editor->GetInnermostEditor().InsertText("abc");
             Editor->GetInnermostEditor().SetSelectionBounds(0, 1, 0, 3);
         },
         true},
        {"a caret in an open cell editor",
         [this] {
             Table->GetCell(2, 2)->Edit();
             Editor->GetInnermostEditor().SetSelectionBounds(0, 1, 0, 1);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Select();
        EXPECT_EQ(Editor->SelectionExists(), c.Exists);
        // The cell editor has to go before the next case, or GetInnermostEditor and
        // SelectionExists would still see it.
        Table->DestroyInplaceEditor(true);
        Editor->Deselect();
    }
}

TEST_F(ViewServicesTest, FreeDropCaretTakesTheCaretOffTheScreenWhileTheDragGoesOn)
{
    struct Case
    {
        const char *Name;
        bool OpenCell;
    };
    for (const Case &c : {Case{"in a cell", false}, Case{"in an open cell editor", true}}) {
        SCOPED_TRACE(c.Name);
        if (c.OpenCell)
            Table->GetCell(1, 1)->Edit();
        // Without the focus no text caret shows (a drag over the editor hides it too); an open cell editor holds
        // the focus of its own.
        Editor->GetInnermostEditor().clearFocus();
        // Pending focus and paint events are worked off before the picture is taken; otherwise the
        // images compared below could differ for reasons other than the drop caret.
        QApplication::processEvents();
        const QImage before = Grab();
        QMimeData dragged;
        dragged.setText(QStringLiteral("dropped"));
        TDVDropTarget target(*Editor);
        ASSERT_EQ(target.DragEnter(&dragged, MK_LBUTTON, CellCentre(1, 1), Qt::CopyAction), Qt::CopyAction);
        ASSERT_NE(Edit().GetDragDropCaretInfo(), nullptr);
        // Proves that the caret was really painted; without this the later comparison with the
        // first image would pass even if nothing had ever been drawn.
        ASSERT_NE(Grab(), before);

        Editor->FreeDropCaret();
        EXPECT_EQ(Edit().GetDragDropCaretInfo(), nullptr);
        QApplication::processEvents();
        // The image must match the one from before the drag, pixel for pixel, so the caret's old
        // place has been repainted too.
        EXPECT_EQ(Grab(), before);
        // The drag moves on and leaves without a caret; freeing again does nothing.
        target.DragOver(MK_LBUTTON, CellCentre(1, 2), Qt::CopyAction);
        // The target is still in its drag when the caret is freed, so leaving must cope with a
        // caret that no longer exists.
        target.DragLeave();
        Editor->FreeDropCaret();
        EXPECT_EQ(Edit().GetDragDropCaretInfo(), nullptr);
        Table->DestroyInplaceEditor(true);
    }
}

TEST_F(ViewServicesTest, AViewAndACellEditorTakeTheEditorsSharedEvents)
{
    std::vector<QString> calls;
    Editor->OnJump = [&](TCustomDocView *sender, int) {
        calls.push_back(QStringLiteral("jump ") + sender->objectName());
    };
    Editor->OnKeyPress = [&](TCustomDocViewEdit *sender, char &) {
        calls.push_back(QStringLiteral("key ") +
                        (sender == Editor.get() ? QStringLiteral("editor") : QStringLiteral("cell")));
    };
    // An empty handler is enough: it makes the outer event non-empty, so the check that the cell
    // editor's OnChange is unset shows that this event is not passed on.
    Editor->OnChange = [&](TCustomDocViewEdit *) {};

    // A plain view takes the view's events; it has no change event to take.
    TDocView view;
    view.setObjectName(QStringLiteral("view"));
    view.AssignEvents(*Editor);
    ASSERT_TRUE(view.OnJump);
    // The copied handler is called directly with the view as sender, so the recorded name shows
    // whom the call was made for, not where the handler came from.
    view.OnJump(&view, 0);
    EXPECT_EQ(calls, std::vector<QString>{QStringLiteral("jump view")});

    // Typing in a cell editor reaches the outer editor's key-press handler with the cell editor as sender.
    calls.clear();
    Table->GetCell(0, 0)->Edit();
    TDVTableInplaceEdit *cellEditor = Table->GetInplaceEdit();
    ASSERT_NE(cellEditor, nullptr);
    EXPECT_FALSE(cellEditor->OnChange);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(cellEditor, &press);
    EXPECT_EQ(calls, std::vector<QString>{QStringLiteral("key cell")});
    // The handler only records the key, so the letter must still arrive in the cell's text.
    EXPECT_EQ(Table->GetCell(0, 0)->GetContentData()->GetItemTextA(0), QByteArray("x"));
}

class SelectedImageTest : public dv_test::PictureEditorFixture
{
};

TEST_F(SelectedImageTest, OnlyASelectionOfExactlyThePictureAnswersIt)
{
    struct Case
    {
        const char *Name;
        int StartItem, StartOffs, EndItem, EndOffs;
        bool Picture;
    };
    // Item 0 is the text and item 1 the picture, whose offsets 0 and 1 lie before and after it.
    // Offset 3 is the end of the text, so starting there adds no letter to the selection, while
    // starting at offset 2 takes in the last one.
    const Case cases[] = {
        {"the picture", 1, 0, 1, 1, true},
        {"from the end of the text to the end of the picture", 0, 3, 1, 1, true},
        {"one letter and the picture", 0, 2, 1, 1, false},
        {"text only", 0, 1, 0, 3, false},
        {"nothing", 0, 2, 0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->SetSelectionBounds(c.StartItem, c.StartOffs, c.EndItem, c.EndOffs);
        // Compares pointers: the answer is the document's own graphic, not a copy, and null when
        // the selection is not exactly the picture.
        EXPECT_EQ(Editor->GetSelectedImage(), c.Picture ? Picture->GetGraphic() : nullptr);
    }
}

class HTMLImageFileTest : public dv_test::DocViewFixture
{
protected:
    // A transparent 4 x 4 bitmap: its left half shows the transparent colour (the bottom-left pixel's, white),
    // its right half is blue.
    static std::unique_ptr<TBitmap> HalfTransparent()
    {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(4, 4);
        // Only columns 2 and 3 are coloured; the bottom-left pixel must stay untouched, as it sets
        // the transparent colour.
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x)
                bitmap->Pixels().setPixelColor(x, y, Qt::blue);
        bitmap->SetTransparent(true);
        return bitmap;
    }
    QByteArray Folder() const { return QFile::encodeName(Dir.path()); }

    bvtest::TempDir Dir;
};

TEST_F(HTMLImageFileTest, PicturesGetNumberedFilesBesideThePageInTheChosenFormat)
{
    View->HTMLImagePrefix = "pic";
    const std::unique_ptr<TBitmap> picture = HalfTransparent();
    // The counter moves from 0 to 1 before the name is built, so the first file gets number 1.
    EXPECT_EQ(View->SaveHTMLImageFile(Folder(), *picture), QByteArray("pic1.bmp"));
    // A file of the next number is kept: the counter moves past it.
    QFile taken(Dir.file(QStringLiteral("pic2.bmp")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(View->SaveHTMLImageFile(Folder(), *picture), QByteArray("pic3.bmp"));
    EXPECT_EQ(View->HTMLImageCounter, 3);
    // The file made by the test was empty, so a size of 0 shows that it was not overwritten.
    EXPECT_EQ(QFile(Dir.file(QStringLiteral("pic2.bmp"))).size(), 0);

    // JPEG, the transparent half drawn on the chosen colour.
    View->HTMLSaveJPEG = true;
    View->HTMLImageBackColor = bv::clRed;
    // The number runs on from 3 although the format has changed; the counter is shared by both.
    EXPECT_EQ(View->SaveHTMLImageFile(Folder(), *picture), QByteArray("pic4.jpg"));
    const QImage saved(Dir.file(QStringLiteral("pic4.jpg")));
    ASSERT_FALSE(saved.isNull());
    // JPEG is lossy, so the colours are checked against wide limits instead of exact values.
    // Column 0 lies in the transparent half and must be red, column 3 in the half that stays blue.
    EXPECT_GT(saved.pixelColor(0, 1).red(), 200);
    EXPECT_LT(saved.pixelColor(0, 1).blue(), 60);
    EXPECT_GT(saved.pixelColor(3, 1).blue(), 200);

    // A prefix with a folder: the location keeps the folder part.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("images")));
    View->HTMLImagePrefix = "images/p";
    EXPECT_EQ(View->SaveHTMLImageFile(Folder(), *picture), QByteArray("images/p5.jpg"));
    EXPECT_TRUE(QFile::exists(Dir.file(QStringLiteral("images/p5.jpg"))));
}

TEST_F(HTMLImageFileTest, AFileThatCannotBeWrittenIsAnError)
{
    // The folder "missing" is never created, so the file cannot be opened for writing.
    View->HTMLImagePrefix = "missing/pic";
    EXPECT_THROW(View->SaveHTMLImageFile(Folder(), *HalfTransparent()), EDocViewError);
    EXPECT_FALSE(QFile::exists(Dir.file(QStringLiteral("missing/pic1.bmp"))));
}

} // namespace
} // namespace dv
