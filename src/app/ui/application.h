#pragma once

#include <QApplication>

namespace bv {

// The program's application object. An exception that escapes an event handler is shown by the
// default error report and the program goes on, as every handler of the program expects.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace bv
