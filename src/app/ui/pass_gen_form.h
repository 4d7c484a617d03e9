#pragma once

#include "app/core/password_generator.h"
#include "kit/win_magnet_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace bv {

// "Brimvane - Password Generator": random passwords from the chosen character classes and
// lengths. Every change of a choice generates afresh; "&Copy to clipboard" copies the result.
// The choices and the position are kept per user under "PassGen"; nothing without a user.
class TPassGenForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // Loads the user's choices and generates once.
    explicit TPassGenForm(const QString &userName, QWidget *owner = nullptr);

    // The choices as the controls show them.
    TPassGenOptions Options() const;
    void SetOptions(const TPassGenOptions &options);

    // Replaces the result with a new password.
    void GeneratePassword();
    void CopyToClipboard();
    void LoadPassGenOptions();
    void SavePassGenOptions();

    QRadioButton *RzRadioButton1; // upper case
    QRadioButton *RzRadioButton2; // lower case
    QRadioButton *RzRadioButton3; // mixed
    QCheckBox *RzCheckBox1;       // letters
    QCheckBox *RzCheckBox2;       // digits
    QCheckBox *RzCheckBox4;       // symbols
    QCheckBox *RzCheckBox3;       // spaces
    QSpinBox *RzMultiEdit1;       // minimum length
    QSpinBox *RzMultiEdit2;       // maximum length
    QLineEdit *RzMultiEdit3;      // the password
    QPushButton *HelpButton;
    QPushButton *GenerateButton;
    QPushButton *CopyButton;
    QPushButton *CloseButton;

protected:
    void done(int result) override;

private:
    QWidget *BuildCaseGroup();
    QWidget *BuildClassGroup();
    QWidget *BuildSizeGroup();
    QWidget *BuildResultGroup();
    QString SettingsKey() const;
    // Takes the text typed into the length boxes as their values, keeping min <= max.
    void CommitLengths();
    void MinLengthChanged(int value);
    void MaxLengthChanged(int value);

    QString FUserName;
    bool FChangingLengths = false;
};

// The command "Password Generator" (F7): the dialog for one use, shown modally and freed.
void ShowPassGenForm(QWidget *owner, const QString &userName);

} // namespace bv
