#pragma once

#include "app/core/file_crypt_job.h"
#include "kit/win_magnet_form.h"

class QPushButton;

namespace bv {

// "Brimvane - Replace File": a file the encryption tool is about to write is already in the
// destination folder. Replace, Replace all, Skip or Cancel (also Escape and the close box).
class TReplaceFileForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    explicit TReplaceFileForm(const QString &target, QWidget *parent = nullptr);

    TReplaceAnswer Answer() const { return FAnswer; }

private:
    QPushButton *AnswerButton(const QString &caption, const char *name, TReplaceAnswer answer);

    TReplaceAnswer FAnswer = TReplaceAnswer::Cancel;
};

// Asks modally about target; Cancel when the dialog is closed.
TReplaceAnswer AskReplaceFile(const QString &target, QWidget *parent = nullptr);

} // namespace bv
