#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace bv {

// The print and printer set-up dialogs, replaceable so that tests can script them.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // The print dialog over `printer`; true when the user chose to print.
    virtual bool Print(QWidget *parent, QPrinter &printer) = 0;
    // The printer set-up dialog over `printer`; true when accepted.
    virtual bool Setup(QWidget *parent, QPrinter &printer) = 0;
};

// QPrintDialog and QPageSetupDialog.
class QtPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;
};

// Dialogs for tests: they count their calls and answer Accept; an accepted print dialog points
// the printer at the PDF file PdfFile.
class ScriptedPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;

    QString PdfFile;
    bool Accept = true;
    int PrintCalls = 0;
    int SetupCalls = 0;
};

PrintDialogs &AppPrintDialogs();
// Installs other dialogs and hands back the previous ones; null restores the real ones.
std::unique_ptr<PrintDialogs> SetAppPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);

// The printer the set-up command and the print commands share for the program's run.
QPrinter &AppPrinter();

} // namespace bv
