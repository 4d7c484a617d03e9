#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace bv {

// The core of the file-password prompt, without a window: the loader and the session guards ask
// through a TPasswordPrompt, which the main window answers with its modal prompt and tests answer
// from a script.

inline constexpr char EnterFilePasswordCaption[] = "Brimvane - Enter File Password";
inline constexpr char IncorrectPasswordMessage[] = "The password you entered was incorrect.";

// Shows the prompt with the given caption; answers the typed password in 8 bits (see
// PasswordFromTypedText), or nullopt when the prompt was cancelled or closed.
using TPasswordPrompt = std::function<std::optional<QByteArray>(const QString &caption)>;

// The 8-bit form of a password typed as text: Windows-1252, "?" for characters it lacks. The
// prompt stores what was typed this way, and so must every other way of giving a password.
QByteArray PasswordFromTypedText(const QString &typed);

enum class TFilePasswordCheck {
    NoPassword, // nothing to ask: the file has no password
    Accepted,   // the typed password matches
    Cancelled,  // the prompt was cancelled
    Wrong,      // the typed password differs
};

// Asks for the password of a file whose scrambled password is storedScrambled (empty: none, and
// nothing is asked) and compares the scrambled entry with it exactly. Shows no message: callers
// report Wrong with ShowIncorrectPassword.
TFilePasswordCheck CheckFilePassword(const QByteArray &storedScrambled, const TPasswordPrompt &prompt,
                                     const QString &caption = QString::fromLatin1(EnterFilePasswordCaption));

// The error box "The password you entered was incorrect." with its help page.
void ShowIncorrectPassword();

} // namespace bv
