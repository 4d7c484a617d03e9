#pragma once

#include <QClipboard>
#include <QObject>

#include <set>

namespace bv {

// What this program put on the system clipboard while the current user was logged in. At the
// end of the session the clipboard is emptied only where it still holds such a value, so that
// nothing the user copied (a password, an account number) can be pasted by the next user, while
// a value another program put there since stays. The clipboard and, where the system has one,
// the selection (the text that a middle click pastes) are watched.
class TSessionClipboard : public QObject
{
public:
    explicit TSessionClipboard(QObject *parent = nullptr);

    // A user has logged in: what the program copies from now on is the user's.
    void Begin();
    // The user's session ends: empties the clipboard and the selection where they still hold a
    // value the user copied. Nothing is the user's until the next Begin.
    void End();
    // True while mode holds a value the user copied.
    bool HoldsUserValue(QClipboard::Mode mode) const;

private:
    void Changed(QClipboard::Mode mode);
    // True when the value in mode was put there by this program.
    static bool OwnValue(QClipboard::Mode mode);

    bool FActive = false;
    std::set<QClipboard::Mode> FHeld; // the modes that hold a value the user copied
};

} // namespace bv
