#include "app/core/password_prompt.h"

#include "app/core/file_password.h"
#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "base/code_page.h"

namespace bv {

QByteArray PasswordFromTypedText(const QString &typed)
{
    return WideToAnsi(typed);
}

TFilePasswordCheck CheckFilePassword(const QByteArray &storedScrambled, const TPasswordPrompt &prompt,
                                     const QString &caption)
{
    if (storedScrambled.isEmpty())
        return TFilePasswordCheck::NoPassword;
    const std::optional<QByteArray> typed = prompt ? prompt(caption) : std::nullopt;
    if (!typed)
        return TFilePasswordCheck::Cancelled;
    return FilePasswordMatches(storedScrambled, *typed) ? TFilePasswordCheck::Accepted : TFilePasswordCheck::Wrong;
}

void ShowIncorrectPassword()
{
    ShowMessageBox(mkError, QString::fromLatin1(IncorrectPasswordMessage),
                   QLatin1String(HelpTopics::IncorrectPassword));
}

} // namespace bv
