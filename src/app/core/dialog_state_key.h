#pragma once

#include <QString>

// Registry keys under which the dialogs keep their state between uses.
namespace bv {

// "Software\\Brimvane 1.90\\" + key: state shared by every user ("AppTipForm").
QString CommonDialogKey(const QString &key);

// "Software\\Brimvane 1.90\\" + the user name + "\\" + key ("EncryptFiles", "PassGen" ...). The user
// name is escaped so that it stays one key whatever characters it holds. Empty for an empty user
// name: no user is logged in, and dialogs then keep nothing.
QString UserDialogKey(const QString &userName, const QString &key);

} // namespace bv
