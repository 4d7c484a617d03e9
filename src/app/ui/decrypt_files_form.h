#pragma once

#include "app/ui/file_tool_form.h"

namespace bv {

// "Brimvane - Decrypt Files": secured files (".BSF") back into the files they were made from.
class TDecryptFilesForm : public TFileToolForm
{
    Q_OBJECT

public:
    explicit TDecryptFilesForm(const QString &userName, QWidget *owner = nullptr)
        : TFileToolForm(TFileCryptDirection::Decrypt, userName, owner)
    {
    }
};

} // namespace bv
