/*
 * Routes message boxes through one process-wide pointer. While the pointer is null, a fallback
 * logs the box and answers Cancel; the scripted service records requests and takes its answers
 * from a queue, oldest first.
 */
#include "platform/message_service.h"

#include <QtGlobal>

namespace bv::platform {

namespace {

class LoggingMessageService : public MessageService
{
public:
    int Show(const MessageRequest &request) override
    {
        qWarning("%s: %s (no message service installed; answered Cancel)", qUtf8Printable(MessageCaption(request.Kind)),
                 qUtf8Printable(request.Text));
        return mrCancel;
    }
};

LoggingMessageService gFallback;
// Not owned: a service must stay alive for as long as it is installed.
MessageService *gService = nullptr;

} // namespace

QString MessageCaption(TMessageKind kind)
{
    switch (kind) {
    case mkWarning:
    case mkError:
    case mkInformation:
    case mkConfirmation:
        return QStringLiteral("Brimvane - ") + MessageTitle(kind);
    }
    return QStringLiteral("Message");
}

QString MessageTitle(TMessageKind kind)
{
    switch (kind) {
    case mkWarning:
        return QStringLiteral("Warning");
    case mkError:
        return QStringLiteral("Error");
    case mkInformation:
        return QStringLiteral("Information");
    case mkConfirmation:
        break;
    }
    return QStringLiteral("Confirmation");
}

MessageService &Messages()
{
    return gService ? *gService : gFallback;
}

MessageService *SetMessageService(MessageService *service)
{
    MessageService *previous = gService;
    gService = service;
    // Null here stands for the fallback, so handing the result back to SetMessageService restores
    // the earlier state in either case.
    return previous;
}

int ScriptedMessageService::Show(const MessageRequest &request)
{
    // Recorded before an answer is looked for, so unanswered boxes are listed too.
    FShown.push_back(request);
    if (FAnswers.empty()) {
        ++FUnanswered;
        return DefaultAnswer;
    }
    const int answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}

} // namespace bv::platform
