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
    // The print dialog over `printer`; true when the user chose to print. While the printer has
    // no output file, the dialog offers defaultOutputFile for printing to a file.
    virtual bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile) = 0;
    // The printer set-up dialog over `printer`; true when accepted.
    virtual bool Setup(QWidget *parent, QPrinter &printer) = 0;
};

// QPrintDialog and QPageSetupDialog.
class QtPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;
};

// Dialogs for tests: they count their calls and answer Accept; an accepted print dialog points
// the printer at the PDF file PdfFile. OfferedFile is the output file the last print dialog
// offered: the printer's own, or the default it was given.
class ScriptedPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;

    QString PdfFile;
    QString OfferedFile;
    bool Accept = true;
    int PrintCalls = 0;
    int SetupCalls = 0;
};

PrintDialogs &AppPrintDialogs();
// Installs other dialogs and hands back the previous ones; null restores the real ones.
std::unique_ptr<PrintDialogs> SetAppPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);

// The printer the set-up command and the print commands share during a user's session.
QPrinter &AppPrinter();
// Forgets the printer and everything chosen in its dialogs (the output file above all); the
// next user starts from a fresh one.
void ResetAppPrinter();

} // namespace bv
