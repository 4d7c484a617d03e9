/*
 * Checks messages that a view handles later than they are posted. A test fills a record, hands it
 * to PostDVMessage, and the event loop then turns it into a call of the handler that belongs to
 * its kind. The fixture hooks those handlers so that each writes one line of text to Events, which
 * the tests compare with what they expect. The record passes to PostDVMessage by unique_ptr, and
 * the last test checks that it is freed even when nothing runs or the view goes first.
 */
#include "richtext/view/controls/view_messages.h"

#include "doc_view_fixture.h"
#include "richtext/view/controls/mouse_types.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {
namespace {

class ViewMessagesTest : public dv_test::DocViewFixture
{
protected:
    ViewMessagesTest()
    {
        Show();
        View->OnDVDblClick = [this](TCustomDocView *, const QByteArray &word, int style) {
            Log("dblclick " + word.toStdString() + " " + std::to_string(style));
        };
        View->OnJump = [this](TCustomDocView *, int id) { Log("jump " + std::to_string(id)); };
        View->OnDVMouseUp = [this](TCustomDocView *, int button, int shift, int itemNo, int x, int y) {
            Log("up " + Args({button, shift, itemNo, x, y}));
        };
        View->OnDVMouseDown = [this](TCustomDocView *, int button, int shift, int itemNo, int x, int y) {
            Log("down " + Args({button, shift, itemNo, x, y}));
        };
        View->OnClick = [this](TCustomDocView *) { Log("click"); };
        View->OnDblClick = [this](TCustomDocView *) { Log("controldblclick"); };
        View->OnMouseMove = [this](TCustomDocView *, int shift, int x, int y) { Log("move " + Args({shift, x, y})); };
        View->OnDragDrop = [this](TCustomDocView *, QObject *source, int x, int y) {
            Log("drop " + source->objectName().toStdString() + " " + Args({x, y}));
        };
        View->OnEndDrag = [this](TCustomDocView *, QObject *target, int x, int y) {
            Log("enddrag " + target->objectName().toStdString() + " " + Args({x, y}));
        };
        // The drag handlers log the object's name, which makes the object recognisable in the
        // text.
        Dragged.setObjectName(QStringLiteral("dragged"));
    }
    // The handlers capture this and write to Events, so the view goes while the members of this
    // class are still alive.
    ~ViewMessagesTest() override { View.reset(); }

    void Log(const std::string &entry) { Events.push_back(entry); }
    // Joins the numbers with commas: {7, 9} gives "7,9", and an empty list gives an empty string.
    static std::string Args(std::initializer_list<int> values)
    {
        std::string text;
        for (int value : values)
            text += (text.empty() ? "" : ",") + std::to_string(value);
        return text;
    }

    // The handler calls in the order they came, since the last clear.
    std::vector<std::string> Events;
    QObject Dragged;
};

// A click record that tells when it is freed.
class TrackedClick : public TDVClickMessageData
{
public:
    // The flag is held by reference and written in the destructor, so it has to outlive the
    // record, which may wait in the event queue for a while.
    explicit TrackedClick(bool &freed) : TDVClickMessageData(dvmkClick), FFreed(freed) {}
    ~TrackedClick() override { FFreed = true; }

private:
    bool &FFreed;
};

TEST_F(ViewMessagesTest, EachKindRunsItsEventAfterThePostingReturns)
{
    struct Case
    {
        // A factory rather than a finished record, because posting takes the record away; it is
        // built just before it is posted.
        std::function<std::unique_ptr<TDVMessageData>(QObject &)> make;
        std::string event;
    };
    // With these values the log reads "1,4,3,40,12": mbRight is 1, ssCtrl is 4, then come the item
    // and the position.
    const auto mouse = [](TDVMessageKind kind) {
        auto data = std::make_unique<TDVMouseUpDownMessageData>(kind);
        data->Button = mbRight;
        data->Shift = ssCtrl;
        data->ItemNo = 3;
        data->X = 40;
        data->Y = 12;
        return data;
    };
    // The record holds a plain pointer to the object, which must still exist when the event runs;
    // Dragged belongs to the fixture and does.
    const auto dnd = [](TDVMessageKind kind, QObject &obj) {
        auto data = std::make_unique<TDVDNDMessageData>(kind);
        data->Obj = &obj;
        data->X = 7;
        data->Y = 9;
        return data;
    };
    const Case cases[] = {
        {[](QObject &) {
             auto data = std::make_unique<TDVDblClickMessageData>();
             data->ClickedWord = "word";
             data->StyleNo = 2;
             return data;
         },
         "dblclick word 2"},
        {[](QObject &) {
             auto data = std::make_unique<TDVJumpMessageData>();
             data->Id = 17;
             return data;
         },
         "jump 17"},
        {[&](QObject &) { return mouse(dvmkMouseUp); }, "up 1,4,3,40,12"},
        {[&](QObject &) { return mouse(dvmkMouseDown); }, "down 1,4,3,40,12"},
        {[](QObject &) { return std::make_unique<TDVClickMessageData>(dvmkClick); }, "click"},
        {[](QObject &) { return std::make_unique<TDVClickMessageData>(dvmkControlDblClick); }, "controldblclick"},
        {[](QObject &) {
             auto data = std::make_unique<TDVMouseMoveMessageData>(dvmkMouseMove);
             data->Shift = ssShift;
             data->X = 5;
             data->Y = 6;
             return data;
         },
         "move 1,5,6"},
        {[&](QObject &obj) { return dnd(dvmkDragDrop, obj); }, "drop dragged 7,9"},
        {[&](QObject &obj) { return dnd(dvmkEndDrag, obj); }, "enddrag dragged 7,9"},
    };
    for (const Case &c : cases) {
        Events.clear();
        PostDVMessage(View.get(), c.make(Dragged));
        // Nothing may run inside the posting call itself; the handler's turn comes with
        // processEvents.
        EXPECT_TRUE(Events.empty()) << c.event;
        QApplication::processEvents();
        EXPECT_EQ(Events, std::vector<std::string>{c.event});
    }
}

// A kind beyond the table, or a record of another class than its kind promises, runs nothing; every record
// is freed.
TEST_F(ViewMessagesTest, UnknownOrMismatchedRecordsRunNothingAndAreFreed)
{
    bool freed = false;
    auto unknown = std::make_unique<TrackedClick>(freed);
    // Made as a proper click and changed afterwards, so the bad kind is all that keeps it from
    // logging "click".
    unknown->Kind = static_cast<TDVMessageKind>(9);
    PostDVMessage(View.get(), std::move(unknown));
    // A jump needs the Id of a TDVJumpMessageData and a drop the Obj of a TDVDNDMessageData; a
    // click record has neither, so the class must be checked before those are read.
    PostDVMessage(View.get(), std::make_unique<TDVClickMessageData>(dvmkJump));
    PostDVMessage(View.get(), std::make_unique<TDVClickMessageData>(dvmkDragDrop));
    QApplication::processEvents();
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(freed);

    // A view that goes before its events ran frees them unrun.
    freed = false;
    PostDVMessage(View.get(), std::make_unique<TrackedClick>(freed));
    View.reset();
    EXPECT_TRUE(freed);
    // Run once more to show that no event for the destroyed view is left in the queue.
    QApplication::processEvents();
    EXPECT_TRUE(Events.empty());
}

} // namespace
} // namespace dv
