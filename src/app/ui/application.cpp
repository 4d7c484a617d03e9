/*
 * Hands events to Qt's own delivery and turns an escaped std::exception into a report and a false
 * result.
 */
#include "app/ui/application.h"

#include "app/ui/error_report.h"

namespace bv {

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportException(error);
        return false;
    }
}

} // namespace bv
