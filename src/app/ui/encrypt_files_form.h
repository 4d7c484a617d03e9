#pragma once

#include "app/ui/file_tool_form.h"

namespace bv {

// "Brimvane - Encrypt Files": files into secured files (".BSF") with a chosen cipher.
class TEncryptFilesForm : public TFileToolForm
{
    Q_OBJECT

public:
    explicit TEncryptFilesForm(const QString &userName, QWidget *owner = nullptr)
        : TFileToolForm(TFileCryptDirection::Encrypt, userName, owner)
    {
    }
};

} // namespace bv
