#pragma once

#include "platform/message_service.h"

#include <QString>

// The program's three message-box routines. Each shows a modal box of the given kind through
// the platform message service and returns 6 for Yes and for OK, 7 for No, 2 for Cancel or the
// close box; callers test for 6.
namespace bv {

using platform::mkConfirmation;
using platform::mkError;
using platform::mkInformation;
using platform::mkWarning;
using platform::mrCancel;
using platform::mrNo;
using platform::mrOk;
using platform::mrYes;
using platform::TMessageKind;

// Yes and No.
int AskYesNo(TMessageKind kind, const QString &message, const QString &helpTopic = {});
// A single OK button.
int ShowMessageBox(TMessageKind kind, const QString &message, const QString &helpTopic = {});
// Yes, No and Cancel.
int AskYesNoCancel(TMessageKind kind, const QString &message, const QString &helpTopic = {});

} // namespace bv
