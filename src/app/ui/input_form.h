#pragma once

#include "kit/win_magnet_form.h"

#include <QByteArray>

class QLineEdit;
class QPushButton;

namespace bv {

// The password prompt: "Please enter the required password to access this file." with one
// masked edit. The caption is the caller's.
class TInputForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TInputForm(QWidget *parent = nullptr);

    QLineEdit *ValueEdit;

private:
    QPushButton *OkButton;
    QPushButton *CancelButton;
    QPushButton *MMButton4;
};

// Shows the prompt modally with the given caption and the edit filled with password. On OK
// stores the typed text (8-bit) in password and returns true; on Cancel leaves it alone.
bool PromptForPassword(QByteArray &password, const QString &caption, QWidget *parent = nullptr);

} // namespace bv
