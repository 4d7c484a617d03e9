#pragma once

#include <QByteArray>
#include <QString>

namespace bv {

// The name of a vault that was never saved; only this bare name, without a folder, counts.
inline constexpr char UntitledFileName[] = "untitled.bvf";

// True when fileName, in lower case, is exactly "untitled.bvf".
bool IsUntitledFile(const QString &fileName);

// The file name without its folder.
QString FileNameOnly(const QString &fileName);

// Who is logged in and which vault is open: the state the main window's commands share.
struct TVaultSession
{
    QString FUserName;                    // the logged-in user; empty when none
    QString FFileName = UntitledFileName; // the open password file
    QByteArray FFilePassword;             // its password in scrambled form; empty for none
    bool FModified = false;               // the vault has unsaved changes
    bool FSaving = false;                 // a save is running

    bool LoggedIn() const { return !FUserName.isEmpty(); }
    bool Untitled() const { return IsUntitledFile(FFileName); }
    // Forgets the user and the vault (log off).
    void Reset() { *this = TVaultSession(); }
};

} // namespace bv
