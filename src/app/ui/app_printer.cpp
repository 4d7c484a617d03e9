#include "app/ui/app_printer.h"

#include <QCoreApplication>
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
