/*
 * Carries a number and two pointer-sized values through Qt's event queue: posting allocates the
 * event, the queue then owns and deletes it, and the receiver checks its type before reading it.
 */
#include "platform/app_message.h"

#include <QCoreApplication>

namespace bv::platform {

AppMessageEvent::AppMessageEvent(int msg, intptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), FMsg(msg), FWParam(wParam), FLParam(lParam)
{
}

QEvent::Type AppMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

const AppMessageEvent *AsAppMessage(const QEvent *event)
{
    // The type number is registered for this class alone, which makes the static_cast valid.
    return event && event->type() == AppMessageEvent::EventType() ? static_cast<const AppMessageEvent *>(event)
                                                                  : nullptr;
}

void PostAppMessage(QObject *receiver, int msg, intptr_t wParam, intptr_t lParam)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new AppMessageEvent(msg, wParam, lParam));
}

} // namespace bv::platform
