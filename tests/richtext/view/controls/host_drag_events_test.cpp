// Drags a host handles itself: OnDragOver is asked as a drag enters, moves over and leaves the window, a drag
// it accepts is dropped through OnDragDrop (the editor does not take it), one it refuses is the editor's as
// before; a cell editor hands the question to the view showing its table. A drag of the selection fires
// OnStartDrag and OnEndDrag around it.

#include "editor_fixture.h"

#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dv_test {
namespace {

class HostDragEventsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        Fill({"first", "second"});
        Dragged.setText(QStringLiteral("dropped"));
    }
    void TearDown() override
    {
        Editor->OnDragOver = nullptr;
        Editor->OnDragDrop = nullptr;
    }

    // A host that logs what it is asked and answers accept.
    void HandleDrags(bool accept)
    {
        Editor->OnDragOver = [this, accept](dv::TCustomDocView *sender, QObject *, int x, int y, dv::TDragState state,
                                            bool &accepted) {
            EXPECT_TRUE(accepted) << "a handler is asked with the drag taken";
            Log.push_back(Name(sender) + " over " + std::to_string(state) + " " + std::to_string(x) + "," +
                          std::to_string(y));
            accepted = accept;
        };
        Editor->OnDragDrop = [this](dv::TCustomDocView *sender, QObject *, int x, int y) {
            Log.push_back(Name(sender) + " drop " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    std::string Name(dv::TCustomDocView *view) { return view == Editor.get() ? "editor" : "other"; }

    // Enter, move and drop of text at point of window (a move to moved before the drop); answers whether the
    // drop was accepted.
    bool DragText(QWidget *window, QPoint point, QPoint moved)
    {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &Dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(moved, actions, &Dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(moved), actions, &Dragged, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    }
    QByteArray AllText()
    {
        QByteArray text;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            text += Edit().GetItemTextRaw(i) + "|";
        return text;
    }

    QMimeData Dragged;
    std::vector<std::string> Log;
};

TEST_F(HostDragEventsTest, ADragTheHostAcceptsIsDroppedToTheHostNotIntoTheText)
{
    HandleDrags(true);
    EXPECT_TRUE(DragText(Editor->viewport(), QPoint(10, 5), QPoint(12, 8)));
    EXPECT_EQ(Log, (std::vector<std::string>{"editor over 0 10,5", "editor over 2 12,8", "editor drop 12,8"}));
    EXPECT_EQ(AllText(), "first|second|");
}

TEST_F(HostDragEventsTest, ADragTheHostRefusesGoesIntoTheTextAndItHearsTheDragLeave)
{
    HandleDrags(false);
    const Qt::DropActions actions = Qt::CopyAction;
    QDragEnterEvent enter(QPoint(10, 5), actions, &Dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Editor->viewport(), &enter);
    QDragLeaveEvent leave;
    QApplication::sendEvent(Editor->viewport(), &leave);
    EXPECT_EQ(Log, (std::vector<std::string>{"editor over 0 10,5", "editor over 1 10,5"}));

    Log.clear();
    EXPECT_TRUE(DragText(Editor->viewport(), QPoint(2, 5), QPoint(2, 5)));
    EXPECT_EQ(Log, (std::vector<std::string>{"editor over 0 2,5", "editor over 2 2,5"}));
    EXPECT_TRUE(AllText().contains("dropped")) << AllText().toStdString();
}

// Without drag handling of the host's, a drag over a read-only view is refused and one over an editor
// drops into its text.
TEST_F(HostDragEventsTest, WithoutAHandlerTheViewRefusesAndTheEditorTakesTheText)
{
    dv::TDocView view;
    view.SetStyle(&Style);
    view.resize(200, 100);
    view.show();
    view.HandleNeeded();
    EXPECT_FALSE(DragText(view.viewport(), QPoint(5, 5), QPoint(6, 6)));
    bool asked = false;
    view.OnDragOver = [&](dv::TCustomDocView *, QObject *, int, int, dv::TDragState, bool &) { asked = true; };
    bool dropped = false;
    view.OnDragDrop = [&](dv::TCustomDocView *, QObject *, int, int) { dropped = true; };
    EXPECT_TRUE(DragText(view.viewport(), QPoint(5, 5), QPoint(6, 6)));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dropped);

    EXPECT_TRUE(DragText(Editor->viewport(), QPoint(2, 5), QPoint(2, 5)));
    EXPECT_TRUE(AllText().contains("dropped")) << AllText().toStdString();
}

// A cell editor asks the view showing the table, as that view, at the view's points.
TEST_F(HostDragEventsTest, ACellEditorAsksTheViewShowingTheTable)
{
    Editor->SetSelectionBounds(1, 7, 1, 7);
    ASSERT_TRUE(Editor->InsertItem(QByteArray(), std::make_unique<dv::TDVTableItemInfo>(1, 2, &Edit())));
    dv::TDVTableItemInfo *table = nullptr;
    for (int i = 0; i < Edit().GetItemCount() && table == nullptr; ++i)
        table = dynamic_cast<dv::TDVTableItemInfo *>(Edit().GetItem(i));
    ASSERT_NE(table, nullptr);
    table->EditCell(-1, 0, 1, false, false, false, true, false);
    dv::TDVTableInplaceEdit *cellEditor = table->GetInplaceEdit();
    ASSERT_NE(cellEditor, nullptr);
    const QPoint at = cellEditor->pos();

    HandleDrags(true);
    EXPECT_TRUE(DragText(cellEditor->viewport(), QPoint(3, 4), QPoint(3, 4)));
    ASSERT_GE(Log.size(), 2u);
    const std::string where = std::to_string(at.x() + 3) + "," + std::to_string(at.y() + 4);
    EXPECT_EQ(Log[0], "editor over 0 " + where);
    EXPECT_EQ(Log[1], "editor over 2 " + where);
    EXPECT_EQ(cellEditor->EditData().GetItemTextRaw(0), QByteArray()) << "the host took the drop";

    // Without the host's drag handling the cell editor takes the text itself.
    TearDown();
    EXPECT_TRUE(DragText(cellEditor->viewport(), QPoint(3, 4), QPoint(3, 4)));
    EXPECT_EQ(cellEditor->EditData().GetItemTextRaw(0), "dropped");
    table->DestroyInplaceEditor(true);
}

TEST_F(HostDragEventsTest, ADragOfTheSelectionStartsAndEndsWithTheHostsEvents)
{
    const dv::TDVDragLoop saved = dv::DVDragLoop;
    dv::DVDragLoop.LeftButtonDown = [] { return true; };
    dv::DVDragLoop.Exec = [this](QDrag &drag, Qt::DropActions) {
        Log.push_back("loop " + drag.mimeData()->text().trimmed().toStdString() + " " +
                      (drag.hotSpot() == QPoint(7, 7) ? "marked" : "plain"));
        return Qt::CopyAction;
    };
    Editor->OnStartDrag = [this](dv::TCustomDocView *sender, QDrag &drag) {
        Log.push_back(Name(sender) + " start");
        drag.setHotSpot(QPoint(7, 7));
    };
    Editor->OnEndDrag = [this](dv::TCustomDocView *sender, QObject *target, int, int) {
        Log.push_back(Name(sender) + " end " + (target == nullptr ? "nowhere" : "somewhere"));
    };
    Editor->SetSelectionBounds(0, 1, 0, 6);
    Edit().StartDrag();
    dv::DVDragLoop = saved;
    EXPECT_EQ(Log, (std::vector<std::string>{"editor start", "loop first marked", "editor end nowhere"}));
}

} // namespace
} // namespace dv_test
