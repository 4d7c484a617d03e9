#include "app/ui/print_dialogs.h"

#include "platform/service_slot.h"

#include <QCoreApplication>
#include <QLineEdit>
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

bool QtPrintDialogs::Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile)
{
    QPrintDialog dialog(&printer, parent);
    // Without an output file the dialog would propose one in the working folder, which every
    // user of the program shares.
    if (printer.outputFileName().isEmpty() && !defaultOutputFile.isEmpty())
        if (auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            fileName->setText(defaultOutputFile);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::Setup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ScriptedPrintDialogs::Print(QWidget *, QPrinter &printer, const QString &defaultOutputFile)
{
    ++PrintCalls;
    OfferedFile = printer.outputFileName().isEmpty() ? defaultOutputFile : printer.outputFileName();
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

void ResetAppPrinter()
{
    if (!gPrinter)
        return;
    delete gPrinter;
    gPrinter = new QPrinter(QPrinter::HighResolution);
}

} // namespace bv
