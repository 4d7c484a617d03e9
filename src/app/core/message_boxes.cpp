#include "app/core/message_boxes.h"

namespace bv {

namespace {

int Show(TMessageKind kind, platform::TMessageButtons buttons, const QString &message, const QString &helpTopic)
{
    return platform::Messages().Show({kind, buttons, message, helpTopic});
}

} // namespace

int AskYesNo(TMessageKind kind, const QString &message, const QString &helpTopic)
{
    return Show(kind, platform::TMessageButtons::YesNo, message, helpTopic);
}

int ShowMessageBox(TMessageKind kind, const QString &message, const QString &helpTopic)
{
    return Show(kind, platform::TMessageButtons::Ok, message, helpTopic);
}

int AskYesNoCancel(TMessageKind kind, const QString &message, const QString &helpTopic)
{
    return Show(kind, platform::TMessageButtons::YesNoCancel, message, helpTopic);
}

} // namespace bv
