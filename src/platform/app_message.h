#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

namespace bv::platform {

// Messages the program posts to its own windows.
enum AppMessage : int {
    WM_DUPLICATENAME = 0x480,  // a folder was renamed to the name of a sibling
    WM_SHOWTIPS = 0x481,       // show the tips window after login
    WM_ALREADYRUNNING = 0x483, // another copy of the program was started
};

// A message posted to an object; receivers handle it in event().
class AppMessageEvent : public QEvent
{
public:
    AppMessageEvent(int msg, intptr_t wParam, intptr_t lParam);

    // The event type, registered with Qt once.
    static QEvent::Type EventType();

    int Msg() const { return FMsg; }
    intptr_t WParam() const { return FWParam; }
    intptr_t LParam() const { return FLParam; }

private:
    int FMsg;
    intptr_t FWParam;
    intptr_t FLParam;
};

// The event as an application message, or null when it is some other event.
const AppMessageEvent *AsAppMessage(const QEvent *event);

// Queues the message for the receiver; it arrives through the event loop after the events
// already queued, messages to one receiver in the order they were posted. Posting to null does
// nothing; a receiver deleted before delivery never sees the message.
void PostAppMessage(QObject *receiver, int msg, intptr_t wParam = 0, intptr_t lParam = 0);

} // namespace bv::platform
