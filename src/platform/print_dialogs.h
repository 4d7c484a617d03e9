#pragma once

#include <QPageLayout>
#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace bv::platform {

// The print and printer set-up dialogs, replaceable so that tests can script them.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // The print dialog over `printer`; true when the user chose to print. While the printer has
    // no output file, the dialog offers defaultOutputFile for printing to a file. pageCount above 0
    // lets the user choose pages among 1 .. pageCount (the printer's from and to pages; 0 and 0 for
    // all of them).
    virtual bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile, int pageCount) = 0;
    // The printer set-up dialog over `printer`; true when accepted.
    virtual bool Setup(QWidget *parent, QPrinter &printer) = 0;
};

// QPrintDialog and QPageSetupDialog.
class QtPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile, int pageCount) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;
};

// Dialogs for tests: they count their calls and answer Accept; an accepted print dialog points
// the printer at the PDF file PdfFile, asks for Copies copies (collated or not), chooses the paper and
// margins of PageLayout when it is set and, when FromPage is above 0, chooses the pages FromPage ..
// ToPage. OfferedFile is the output file the last print dialog offered: the printer's own, or the
// default it was given; OfferedPages the page count it offered to choose from; OfferedLayout the
// paper, orientation and margins it showed.
class ScriptedPrintDialogs : public PrintDialogs
{
public:
    bool Print(QWidget *parent, QPrinter &printer, const QString &defaultOutputFile, int pageCount) override;
    bool Setup(QWidget *parent, QPrinter &printer) override;

    QString PdfFile;
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 1;
    bool Collate = true;
    QString OfferedFile;
    int OfferedPages = 0;
    std::optional<QPageLayout> PageLayout;
    QPageLayout OfferedLayout;
    bool Accept = true;
    int PrintCalls = 0;
    int SetupCalls = 0;
};

PrintDialogs &AppPrintDialogs();
// Installs other dialogs and hands back the previous ones; null restores the real ones.
std::unique_ptr<PrintDialogs> SetAppPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);

} // namespace bv::platform
