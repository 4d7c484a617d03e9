#include "app/ui/print_dialogs.h"

#include "platform/service_slot.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace bv {

namespace {

QPrinter *gPrinter = nullptr;

// The printer goes with the application, before the printing system it talks to.
void DeletePrinter()
{
    delete gPrinter;
    gPrinter = nullptr;
}

} // namespace

bool QtPrintDialogs::Print(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::Setup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ScriptedPrintDialogs::Print(QWidget *, QPrinter &printer)
{
    ++PrintCalls;
    if (Accept) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFile);
    }
    return Accept;
}

bool ScriptedPrintDialogs::Setup(QWidget *, QPrinter &)
{
    ++SetupCalls;
    return Accept;
}

PrintDialogs &AppPrintDialogs()
{
    return platform::DefaultServiceSlot<PrintDialogs, QtPrintDialogs>().Get();
}

std::unique_ptr<PrintDialogs> SetAppPrintDialogs(std::unique_ptr<PrintDialogs> dialogs)
{
    return platform::DefaultServiceSlot<PrintDialogs, QtPrintDialogs>().Set(std::move(dialogs));
}

QPrinter &AppPrinter()
{
    if (!gPrinter) {
        gPrinter = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(DeletePrinter);
    }
    return *gPrinter;
}

} // namespace bv
