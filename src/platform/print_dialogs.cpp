#include "platform/print_dialogs.h"

#include "platform/service_slot.h"

#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace bv::platform {

bool QtPrintDialogs::Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile, int pageCount)
{
    QPrintDialog dialog(&printer, parent);
    // Without an output file the dialog would propose one in the working folder, which every
    // user of the program shares.
    if (printer.outputFileName().isEmpty() && !defaultOutputFile.isEmpty())
        if (auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            fileName->setText(defaultOutputFile);
    if (pageCount > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, pageCount);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::Setup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ScriptedPrintDialogs::Print(QWidget *, QPrinter &printer, const QString &defaultOutputFile, int pageCount)
{
    ++PrintCalls;
    OfferedFile = printer.outputFileName().isEmpty() ? defaultOutputFile : printer.outputFileName();
    OfferedPages = pageCount;
    OfferedLayout = printer.pageLayout();
    if (Accept) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFile);
        printer.setCopyCount(Copies);
        printer.setCollateCopies(Collate);
        if (PageLayout)
            printer.setPageLayout(*PageLayout);
        if (FromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(FromPage, ToPage);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
            printer.setFromTo(0, 0);
        }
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
    return DefaultServiceSlot<PrintDialogs, QtPrintDialogs>().Get();
}

std::unique_ptr<PrintDialogs> SetAppPrintDialogs(std::unique_ptr<PrintDialogs> dialogs)
{
    return DefaultServiceSlot<PrintDialogs, QtPrintDialogs>().Set(std::move(dialogs));
}

} // namespace bv::platform
