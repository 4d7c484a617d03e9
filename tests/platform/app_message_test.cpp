/*
 * Checks that messages posted to Qt objects wait in the event queue: nothing arrives until posted
 * events are sent, and then each receiver gets its own messages in posting order with both
 * parameters intact. A small receiver records what it is handed, so the tests can compare whole
 * lists.
 */
#include "platform/app_message.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <vector>

using namespace bv::platform;

namespace {

struct Received
{
    int msg;
    intptr_t wParam;
    intptr_t lParam;
    bool operator==(const Received &) const = default;
};

class Receiver : public QObject
{
public:
    std::vector<Received> messages;

protected:
    bool event(QEvent *e) override
    {
        // Other events fall through to QObject, which still has to handle them.
        if (const AppMessageEvent *m = AsAppMessage(e)) {
            messages.push_back({m->Msg(), m->WParam(), m->LParam()});
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(AppMessage, PostedMessagesArriveLaterAndInOrder)
{
    Receiver a;
    Receiver b;
    PostAppMessage(&a, WM_SHOWTIPS);
    PostAppMessage(&b, WM_ALREADYRUNNING, 1, 2);
    PostAppMessage(&a, WM_DUPLICATENAME, -1, INTPTR_MAX);
    // A null receiver is accepted and the message reaches nobody.
    PostAppMessage(nullptr, WM_SHOWTIPS);
    EXPECT_TRUE(a.messages.empty()) << "posting must not deliver at once";

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(a.messages, (std::vector<Received>{{0x481, 0, 0}, {0x480, -1, INTPTR_MAX}}));
    EXPECT_EQ(b.messages, (std::vector<Received>{{0x483, 1, 2}}));
}

TEST(AppMessage, OtherEventsAreNotAppMessages)
{
    QEvent other(QEvent::User);
    EXPECT_EQ(AsAppMessage(&other), nullptr);
    EXPECT_EQ(AsAppMessage(nullptr), nullptr);
    EXPECT_GE(AppMessageEvent::EventType(), QEvent::User);
}

TEST(AppMessage, AReceiverDeletedBeforeDeliveryGetsNothing)
{
    auto *gone = new Receiver;
    Receiver stays;
    PostAppMessage(gone, WM_SHOWTIPS);
    PostAppMessage(&stays, WM_SHOWTIPS);
    // Destroying a QObject drops its pending events, so the send below never reaches freed memory.
    delete gone;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(stays.messages.size(), 1u);
}
