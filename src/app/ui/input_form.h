#pragma once

#include "kit/win_magnet_form.h"

#include <QByteArray>

class QLineEdit;
class QPushButton;

namespace bv {

class TFileNameLabel;

// The password prompt: "Please enter the required password to access this file." with one
// masked edit. The caption is the caller's.
class TInputForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TInputForm(QWidget *parent = nullptr);

    QLineEdit *ValueEdit;
    // Shows which file the password is for (hidden for an empty name).
    void SetFileName(const QString &fileName);

private:
    TFileNameLabel *FileLabel;
    QPushButton *OkButton;
    QPushButton *CancelButton;
    QPushButton *MMButton4;
};

// Shows the prompt modally with the given caption and the edit filled with password; a fileName
// is shown under the text, so that the person knows which file asks. On OK stores the typed text
// (8-bit) in password and returns true; on Cancel leaves it alone.
bool PromptForPassword(QByteArray &password, const QString &caption, QWidget *parent = nullptr,
                       const QString &fileName = {});

} // namespace bv
