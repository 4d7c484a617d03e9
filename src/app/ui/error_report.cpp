#include "app/ui/error_report.h"

#include "app/core/message_boxes.h"

#include <QString>

namespace bv {

void ReportException(const std::exception &error)
{
    ShowMessageBox(mkError, QString::fromUtf8(error.what()));
}

} // namespace bv
