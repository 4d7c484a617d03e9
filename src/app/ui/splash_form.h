#pragma once

#include "app/core/users_file.h"
#include "kit/win_magnet_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {
class TnoltComboBox;
}

namespace bv {

// The login window "Nolt - Brimvane / Master Login": the stored user names in a drop-down list,
// the master password, and "&New User" to create a user. Accepted when a user has logged in:
// "LastUser" then names him and his login time is in the users file.
class TSplashForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *parent = nullptr);

    // The user who logged in; empty until then.
    const QString &UserName() const { return FUserName; }
    const TUserTable &Users() const { return FUsers; }

    void OkButtonClick();
    void NewUserClick();

    // Closing the window, with a login or without, closes the help windows it opened.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Escape does nothing here: the window is the program's way in, and closing it ends the
    // program, which one stray key must not do. An open user list takes Escape itself and closes.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Fills the table and the user list from the users file; remembers what to tell about a
    // file that did not read cleanly.
    void LoadUsers();
    void SelectUser(const QString &name);

    QLabel *Image1;
    kit::TnoltComboBox *RzComboBox1;
    QLineEdit *RzMultiEdit1;
    QPushButton *MMButton4;
    QPushButton *MMButton1;
    QPushButton *OkButton;
    QPushButton *CancelButton;

    TUserTable FUsers;
    QString FUsersFile;
    QString FUsersProblem;
    QString FUserName;
    bool FShownOnce = false;
};

} // namespace bv
