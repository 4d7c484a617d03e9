/*
 * Checks how a selection leaves the view by drag and drop. TDVDropSource turns the selection into
 * MIME formats, StartDrag hands them to the loop held in the global DVDragLoop, and TDVDropTarget
 * decides whether a drop may move the data. The fixture replaces that loop with callbacks that
 * note what they see while the drag runs, so no real mouse or system drag is needed. State bits in
 * Data() link the steps: a press marks a drag as pending, and both starting it and abandoning it
 * must clear the bits again.
 */
#include "doc_view_fixture.h"

#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_types.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QImage>
#include <QMouseEvent>
#include <QtEndian>

#include <gtest/gtest.h>

namespace dv {
namespace {

// A shown view of three lines, all selected, whose drags run through a scripted drag loop.
class DragDropTest : public dv_test::DocViewFixture
{
protected:
    // The global loop is copied in the initializer list, before the body overwrites its callbacks.
    DragDropTest() : FSavedLoop(DVDragLoop)
    {
        AddLines(3);
        Show(320, 200);
        View->Format();
        Data().SelectAll();
        DVDragLoop.LeftButtonDown = [this] { return ButtonDown; };
        // Runs inside StartDrag, the only time the drag and its MIME data are at hand, so
        // everything a test wants to check later is copied into members here. The returned Effect
        // stands for the action the drop ended with.
        DVDragLoop.Exec = [this](QDrag &drag, Qt::DropActions allowed) {
            ++LoopRuns;
            Allowed = allowed;
            Offered = drag.mimeData()->formats();
            DraggedText = drag.mimeData()->text();
            DraggingDuringLoop = Data().IsDragging();
            CanStartDuringLoop = Data().CanStartDrag();
            return Effect;
        };
    }
    // The callbacks capture this fixture, so leaving them in the global would let a later drag
    // call into a destroyed object.
    ~DragDropTest() override { DVDragLoop = FSavedLoop; }

    bool ButtonDown = true;
    Qt::DropAction Effect = Qt::CopyAction;
    int LoopRuns = 0;
    Qt::DropActions Allowed;
    QStringList Offered;
    QString DraggedText;
    // This flag and the next start at the opposite of what the tests expect, so a loop that never
    // ran cannot pass for a correct one.
    bool DraggingDuringLoop = false;
    bool CanStartDuringLoop = true;

private:
    TDVDragLoop FSavedLoop;
};

TEST_F(DragDropTest, TheSelectionIsOfferedInTheNativeFormatRtfAndText)
{
    TDVDropSource source(*View);
    // The lists are compared in order, so the native format has to come first and plain text last.
    EXPECT_EQ(source.formats(),
              (QStringList{TDVDropSource::DVFMimeType(), TDVDropSource::RTFMimeType(), QStringLiteral("text/plain")}));
    EXPECT_FALSE(source.hasFormat(QStringLiteral("image/png")));
    const QString text = source.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Line 0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Line 2"))) << text.toStdString();
    EXPECT_TRUE(source.data(TDVDropSource::RTFMimeType()).startsWith("{\\rtf"));
    // The native block: its length, then that many bytes of the document format.
    const QByteArray native = source.data(TDVDropSource::DVFMimeType());
    // Guards the next check, which reads four bytes from the start of the block.
    ASSERT_GT(native.size(), 4);
    // The length is a little-endian 32-bit number that does not count itself: a block of 104 bytes
    // starts with 100.
    EXPECT_EQ(qFromLittleEndian<quint32>(native.constData()), static_cast<quint32>(native.size() - 4));

    // A cached rendering answers the next request, whatever format it names, once.
    ASSERT_TRUE(source.CacheData(TDVDropSource::RTFMimeType()));
    EXPECT_TRUE(source.data(QStringLiteral("text/plain")).startsWith("{\\rtf"));
    // The request above used up the cached RTF, so the text is rendered anew and matches the first
    // reading.
    EXPECT_EQ(source.text(), text);
    // Cached text is read as the text it is.
    ASSERT_TRUE(source.CacheData(QStringLiteral("text/plain")));
    EXPECT_EQ(source.text(), text);
    EXPECT_FALSE(source.CacheData(QStringLiteral("image/png")));
}

TEST_F(DragDropTest, ASelectedPictureIsOfferedAsAnImageAfterTheOtherFormats)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(8, 6);
    bitmap->Pixels().fill(QColor(0, 128, 0));
    Data().AddItem("", std::make_unique<TDVGraphicItemInfo>(&Data(), std::move(bitmap), 0));
    View->Format();
    const int pictureNo = Data().GetItemCount() - 1;
    // Offsets 0 and 1 are the places before and after the picture, so the selection holds the
    // picture alone.
    Data().SelectInDocument(pictureNo, 0, pictureNo, 1);
    ASSERT_NE(Data().GetSelectedImage(), nullptr);
    TDVDropSource source(*View);
    const QStringList formats = source.formats();
    // The three usual formats plus the image.
    ASSERT_EQ(formats.size(), 4);
    ASSERT_TRUE(source.hasImage());
    const QImage image = qvariant_cast<QImage>(source.imageData());
    EXPECT_EQ(image.size(), QSize(8, 6));
    // The mask drops the alpha byte; green 128 is 0x80, which gives 0x008000.
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0x008000u);
}

TEST_F(DragDropTest, ADragOffersTheSelectionAndEndsWithNoDragRunning)
{
    // Sets by hand the bit that a press inside the selection leaves behind, so that its clearing
    // can be checked below.
    Data().State |= dvstDragStartPending;
    Data().StartDrag();
    EXPECT_EQ(LoopRuns, 1);
    EXPECT_EQ(Allowed, Qt::CopyAction);
    EXPECT_EQ(Offered.size(), 3);
    EXPECT_TRUE(DraggedText.contains(QStringLiteral("Line 1")));
    EXPECT_TRUE(DraggingDuringLoop);
    EXPECT_FALSE(CanStartDuringLoop);
    EXPECT_FALSE(Data().IsDragging());
    EXPECT_EQ(Data().DropSource(), nullptr);
    EXPECT_TRUE(Data().CanStartDrag());
    EXPECT_EQ(Data().State & (dvstDragStartPending | dvstDragSourceDeletes | dvstDragNoButtonDownYet), 0u);
    EXPECT_TRUE(Data().SelectionExists(false, false));

    // While its own drag runs, the view as a drop target may move the data, unless Ctrl is held.
    TDVDropTarget target(*View);
    // Both results start out wrong on purpose: unless the loop runs and asks the target, the
    // checks fail.
    bool moveDuringLoop = false;
    bool moveWithCtrl = true;
    // A copy of the fixture's callback, taken before the replacement, lets the wrapper still
    // record and count the run.
    const auto exec = DVDragLoop.Exec;
    DVDragLoop.Exec = [&](QDrag &drag, Qt::DropActions allowed) {
        moveDuringLoop = target.CanMove(MK_LBUTTON, Qt::CopyAction | Qt::MoveAction);
        moveWithCtrl = target.CanMove(MK_LBUTTON | MK_CONTROL, Qt::CopyAction | Qt::MoveAction);
        return exec(drag, allowed);
    };
    Data().StartDrag();
    EXPECT_TRUE(moveDuringLoop);
    EXPECT_FALSE(moveWithCtrl);
    EXPECT_FALSE(target.CanMove(MK_LBUTTON, Qt::CopyAction | Qt::MoveAction));

    // A view that disallows dragging runs no drag.
    View->Options |= dvoDisallowDrag;
    EXPECT_FALSE(Data().CanStartDrag());
    Data().StartDrag();
    // One run came from the first drag and one from the wrapped loop; the disallowed drag added
    // none.
    EXPECT_EQ(LoopRuns, 2);
}

TEST_F(DragDropTest, APressInsideTheSelectionStartsTheDragOnceThePressIsHandled)
{
    const TDVDrawLineInfo &line = Data().DrawItem(1);
    // Line places are in document coordinates; subtracting the scroll offsets gives the viewport
    // point at the middle of the second line.
    const QPoint p(line.Left + line.Width / 2 - Data().GetHOffs(), line.Top + line.Height / 2 - Data().GetVOffs());
    QWidget *window = View->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, p, window->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    // The press only marks the drag as pending. The loop starts from the event queue, after the
    // press handler has returned, which is why events are processed before the second count.
    EXPECT_EQ(LoopRuns, 0);
    EXPECT_NE(Data().State & dvstDragStartPending, 0u);
    QApplication::processEvents();
    EXPECT_EQ(LoopRuns, 1);
    EXPECT_EQ(Data().State & dvstDragStartPending, 0u);
    EXPECT_TRUE(DraggedText.contains(QStringLiteral("Line 2")));
}

TEST_F(DragDropTest, APressReleasedBeforeTheDragBeganCollapsesTheSelectionAtTheMouse)
{
    // StartDrag asks the loop whether the button is still down; with a no it never enters Exec and
    // places the caret instead.
    ButtonDown = false;
    // The mouse over the end of the second line.
    QCursor::setPos(View->viewport()->mapToGlobal(QPoint(300, Data().DrawItem(1).Top + 2)));
    Data().StartDrag();
    EXPECT_EQ(LoopRuns, 0);
    EXPECT_FALSE(Data().SelectionExists(false, false));
    int startItemNo = -1, endItemNo = -1, startOffs = -1, endOffs = -1;
    Data().GetSelectionBoundsEx(startItemNo, endItemNo, startOffs, endOffs, true);
    EXPECT_EQ(startItemNo, 1);
    EXPECT_EQ(startOffs, 7);
    EXPECT_EQ(endItemNo, 1);
    EXPECT_EQ(Data().State & (dvstDragSourceDeletes | dvstDragNoButtonDownYet), 0u);
}

} // namespace
} // namespace dv
