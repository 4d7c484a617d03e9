#pragma once

#include "kit/win_magnet_form.h"

#include <QByteArray>

#include <optional>

class QLineEdit;
class QPushButton;

namespace bv {

// "Brimvane - Change File Password": the old password (only when the file has one) and the new
// one twice. OK closes only when the old password is right and both new entries agree.
class TChangePassForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // current: the file's password in plain form; empty for none.
    explicit TChangePassForm(const QByteArray &current, QWidget *parent = nullptr);

    // The new password (8-bit) once accepted; empty removes the password, unless the new password
    // is required (a file saved under a new name for the first time): then OK refuses it.
    QByteArray NewPassword() const;
    void SetNewPasswordRequired(bool required) { FNewRequired = required; }

    void OkButtonClick();

private:
    QByteArray FCurrent;
    bool FNewRequired = false;
    QLineEdit *Edit2;     // the old password
    QLineEdit *ValueEdit; // the new password
    QLineEdit *Edit1;     // the new password again
    QPushButton *HelpButton;
    QPushButton *OkButton;
    QPushButton *CancelButton;
};

// Runs the dialog modally over the current plain password: the new one, or nullopt when
// cancelled. With newRequired an empty new password is refused.
std::optional<QByteArray> RunChangePassForm(const QByteArray &current, bool newRequired, QWidget *parent = nullptr);

} // namespace bv
