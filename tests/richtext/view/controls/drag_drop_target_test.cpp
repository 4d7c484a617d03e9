/*
 * Sends synthetic Qt drag events to a view's viewport and checks which drop action the registered
 * target answers and which hooks of the view it calls. A view subclass supplies scripted answers
 * and logs the calls, so one event can be followed from the viewport through the target to the
 * hook and back into the event's accepted state. The target must be registered before the first
 * event and must not outlive the view. The last test needs no view: it feeds hand-built mime data
 * to the target's static readers.
 */
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/controls/drag_drop_target.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

// QMimeData::setText stores its text under this type, so accepting it is enough to make the
// fixture's data acceptable.
const QString kText = QStringLiteral("text/plain");

// A view whose drop hooks record what the target asked and answer as scripted.
class RecordingView : public TDocView
{
public:
    // Empty at the start, so every format is refused until a test fills it.
    QStringList Accepted;
    bool EnterAnswer = true;
    bool OverAnswer = true;
    Qt::DropAction DropAnswer = Qt::CopyAction;
    // Hook calls in order, compared as whole lists, so an extra call fails a test as much as a
    // missing one. Format queries are not logged.
    QStringList Calls;
    bool DropMove = false;
    bool Forgotten = false;

protected:
    bool OleCanAcceptFormat(const QString &format) override { return Accepted.contains(format); }
    bool OleDragEnter(int x, int y) override
    {
        Calls << QStringLiteral("enter %1,%2").arg(x).arg(y);
        return EnterAnswer;
    }
    bool OleDragOver(int x, int y) override
    {
        Calls << QStringLiteral("over %1,%2").arg(x).arg(y);
        return OverAnswer;
    }
    void OleDragLeave() override { Calls << QStringLiteral("leave"); }
    Qt::DropAction OleDrop(const QMimeData *, bool move, Qt::DropActions, QPoint, uint32_t) override
    {
        Calls << QStringLiteral("drop");
        DropMove = move;
        return DropAnswer;
    }
    void ForgetOleDropTarget() override { Forgotten = true; }
};

class DropTargetTest : public ::testing::Test
{
protected:
    DropTargetTest()
    {
        // Registration needs a view with a window, so the view is shown and its handle made before
        // Register.
        View.resize(200, 100);
        View.show();
        View.HandleNeeded();
        Data.setText(QStringLiteral("dropped"));
        Target = std::make_unique<TDVDropTarget>(View);
        Target->Register();
    }

    // Sends a drag event of the data over client point (10, 20) offering effects; answers the effect taken.
    Qt::DropAction Send(QEvent::Type type, Qt::DropActions effects = Qt::CopyAction | Qt::MoveAction)
    {
        const QPointF at(10, 20);
        // The enter and move events derive from QDropEvent, so one base pointer serves all three
        // kinds.
        std::unique_ptr<QDropEvent> event;
        if (type == QEvent::DragEnter)
            event = std::make_unique<QDragEnterEvent>(at.toPoint(), effects, &Data, Qt::LeftButton, Qt::NoModifier);
        else if (type == QEvent::DragMove)
            event = std::make_unique<QDragMoveEvent>(at.toPoint(), effects, &Data, Qt::LeftButton, Qt::NoModifier);
        else
            event = std::make_unique<QDropEvent>(at, effects, &Data, Qt::NoButton, Qt::NoModifier);
        // Delivery is synchronous: the handler has finished when this returns, and the event can
        // then be read and destroyed.
        QApplication::sendEvent(View.viewport(), event.get());
        // An event nobody accepted may still carry a drop action, so acceptance is checked first.
        return event->isAccepted() ? event->dropAction() : Qt::IgnoreAction;
    }

    RecordingView View;
    QMimeData Data;
    // Declared last so that it is destroyed before the view whose hooks it calls.
    std::unique_ptr<TDVDropTarget> Target;
};

TEST_F(DropTargetTest, ADragIsTakenOnlyWhenTheControlAcceptsAFormatAndThePlace)
{
    // No acceptable format: the control is not asked about the place.
    EXPECT_EQ(Send(QEvent::DragEnter), Qt::IgnoreAction);
    EXPECT_TRUE(View.Calls.isEmpty());
    EXPECT_FALSE(Target->Accepting());

    // The place refused on entry: nothing further is accepted while the drag stays.
    View.Accepted = {kText};
    View.EnterAnswer = false;
    EXPECT_EQ(Send(QEvent::DragEnter), Qt::IgnoreAction);
    EXPECT_EQ(Send(QEvent::DragMove), Qt::IgnoreAction);
    EXPECT_EQ(View.Calls, QStringList{QStringLiteral("enter 10,20")});

    // Accepted: a drag from elsewhere copies.
    View.Calls.clear();
    View.EnterAnswer = true;
    EXPECT_EQ(Send(QEvent::DragEnter), Qt::CopyAction);
    EXPECT_TRUE(Target->Accepting());
    EXPECT_EQ(Send(QEvent::DragMove), Qt::CopyAction);
    View.OverAnswer = false;
    EXPECT_EQ(Send(QEvent::DragMove), Qt::IgnoreAction);
    // The refused move did not end the drag: the drop still reaches the control and its answer, a
    // copy, is passed on.
    EXPECT_EQ(Send(QEvent::Drop), Qt::CopyAction);
    EXPECT_FALSE(View.DropMove);
    // A drag that leaves is told so.
    Send(QEvent::DragEnter);
    QDragLeaveEvent leave;
    QApplication::sendEvent(View.viewport(), &leave);
    EXPECT_EQ(View.Calls,
              (QStringList{QStringLiteral("enter 10,20"), QStringLiteral("over 10,20"), QStringLiteral("over 10,20"),
                           QStringLiteral("drop"), QStringLiteral("enter 10,20"), QStringLiteral("leave")}));
    // A copy the source does not offer is a link.
    Send(QEvent::DragEnter);
    // The hook still answers CopyAction; the link comes from the target, since only LinkAction is
    // offered.
    EXPECT_EQ(Send(QEvent::Drop, Qt::LinkAction), Qt::LinkAction);

    // A revoked target takes no more events; its end tells the control.
    Target->Revoke();
    // Cleared after revoking, so the check below sees only calls caused by the new event.
    View.Calls.clear();
    Send(QEvent::DragEnter);
    EXPECT_TRUE(View.Calls.isEmpty());
    Target.reset();
    EXPECT_TRUE(View.Forgotten);
}

TEST_F(DropTargetTest, WithoutAMoveFromThisControlTheEffectIsACopyOrALink)
{
    struct EffectCase
    {
        uint32_t KeyState;
        Qt::DropActions Offered;
        Qt::DropAction Expected;
    };
    // The view is not dragging, so no case moves.
    for (const EffectCase &c :
         {EffectCase{0, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
          EffectCase{MK_CONTROL, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
          EffectCase{0, Qt::MoveAction, Qt::LinkAction}, EffectCase{0, Qt::LinkAction, Qt::LinkAction}}) {
        EXPECT_FALSE(Target->CanMove(c.KeyState, c.Offered));
        // With only MoveAction offered and no move possible, the answer is LinkAction even though
        // the source did not offer it.
        EXPECT_EQ(Target->GetEffect(c.KeyState, c.Offered), c.Expected);
    }
    EXPECT_EQ(DragKeyState(Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier),
              MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    // Never shown and without a handle made for it, unlike the fixture's view, so registration
    // fails.
    TDocView hidden;
    EXPECT_FALSE(TDVDropTarget(hidden).Register());
}

// The native block as another program may send it: its 4-byte length, then the bytes.
QByteArray NativeBlock(quint32 length, const QByteArray &bytes)
{
    // Reserves the prefix that the next line overwrites. The length is independent of the bytes,
    // so a block can misstate its size: length 2 with "abc" gives 02 00 00 00 61 62 63.
    QByteArray block(4, '\0');
    qToLittleEndian<quint32>(length, block.data());
    return block + bytes;
}

TEST(DropReaders, DroppedBlocksAreReadWithinTheirBounds)
{
    struct NativeCase
    {
        QByteArray Block;
        std::optional<QByteArray> Expected;
    };
    const QString native = TDVDropSource::DVFMimeType();
    // The stated length decides: 2 of "abc" reads "ab", while 4 exceeds the three bytes present
    // and gives no value. The largest length must fail too, not wrap around when compared. A block
    // too short for its prefix gives an empty array, which is distinct from no value.
    for (const NativeCase &c :
         {NativeCase{NativeBlock(3, "abc"), QByteArray("abc")}, NativeCase{NativeBlock(2, "abc"), QByteArray("ab")},
          NativeCase{NativeBlock(4, "abc"), std::nullopt}, NativeCase{NativeBlock(0xFFFFFFFF, "abc"), std::nullopt},
          NativeCase{QByteArray("ab"), QByteArray()}}) {
        QMimeData data;
        data.setData(native, c.Block);
        // Shown as hex because the prefix holds zero bytes, which would cut a plain C string
        // short.
        EXPECT_EQ(TDVDropTarget::GetDataStream(data, native), c.Expected) << c.Block.toHex().constData();
    }
    QMimeData data;
    EXPECT_FALSE(TDVDropTarget::GetDataStream(data, native).has_value());
    // The explicit size 7 keeps the embedded null and what follows it; the reader must stop at
    // that null.
    data.setData(QStringLiteral("text/x-ansi"), QByteArray("one\0two", 7));
    EXPECT_EQ(TDVDropTarget::GetAnsiString(data, QStringLiteral("text/x-ansi")), "one");
    EXPECT_EQ(TDVDropTarget::GetAnsiString(data, QStringLiteral("text/x-missing")), "");
    data.setText(QStringLiteral("wide") + QChar(0) + QStringLiteral("rest"));
    EXPECT_EQ(TDVDropTarget::GetUnicodeString(data), QStringLiteral("wide"));
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.rtf")), QUrl(QStringLiteral("https://example.org/b"))});
    // Only the local file comes back; the web address is left out.
    EXPECT_EQ(TDVDropTarget::GetFileNames(data), QStringList{QStringLiteral("/tmp/a.rtf")});
    EXPECT_FALSE(TDVDropTarget::GetBitmap(data).has_value());
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    data.setImageData(image);
    ASSERT_TRUE(TDVDropTarget::GetBitmap(data).has_value());
    EXPECT_EQ(TDVDropTarget::GetBitmap(data)->size(), QSize(3, 2));
}

} // namespace
} // namespace dv
