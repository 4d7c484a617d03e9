#pragma once

#include <QString>

namespace kit {

// A caption as it reads: without its accelerator mark ("&Save" reads "Save", "&&" one ampersand)
// and without surrounding blanks (" Size of password " reads "Size of password"). Screen readers
// are given this as a control's name.
QString KitCaptionText(const QString &caption);

} // namespace kit
