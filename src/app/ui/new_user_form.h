#pragma once

#include "app/core/users_file.h"
#include "kit/win_magnet_form.h"

class QLineEdit;
class QPushButton;

namespace bv {

// "Brimvane - New User": a user name and the master password entered twice. OK checks them
// against the users file and closes only for a name and password that can be created.
class TNewUserForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TNewUserForm(QWidget *parent = nullptr);

    // The trimmed texts, once accepted.
    QString UserName() const;
    QString Password() const;

    void OkButtonClick();

private:
    QLineEdit *RzMultiEdit1; // the user name
    QLineEdit *ValueEdit;    // the password
    QLineEdit *Edit1;        // the password again
    QPushButton *MMButton4;
    QPushButton *OkButton;
    QPushButton *CancelButton;

    TUserTable FUsers;
};

} // namespace bv
