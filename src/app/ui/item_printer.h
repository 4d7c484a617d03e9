#pragma once

#include "app/core/item_listing.h"

#include <QStringList>

class QPrinter;
class QWidget;

namespace bv {

// Lays listing lines onto the printer's pages in a fixed-pitch font, 10 points, continuing lines
// wider than the page on the next line, and prints the pages chosen in the print dialog (its page
// range, and its copies where the printer makes none itself). False when the printer could not be
// started or failed, or when the range holds no page of the listing.
bool PrintListingLines(QPrinter &printer, const QStringList &lines);

// "Print selected items..." (scope Selected) and "Print all listed items..." (AllListed): the
// item list's nodes in list order, the date style "DataFormatOfDataGrid". Nothing happens for
// selected items when none is selected. Otherwise the print dialog comes first (cancel ends it),
// offering the pages the listing takes; then the listing (BuildItemListing) goes to the printer
// with the wait cursor shown. A printer that fails shows the warning "Error Printing, please check
// your printer setup.". True when the listing was printed. The print dialog offers
// defaultOutputFile (in the user's own folder) for printing to a file until the user has chosen one.
bool PrintItems(QWidget *parent, const std::vector<TListedItem> &nodes, TPrintScope scope, int dateStyle,
                const QString &defaultOutputFile);

// "Printer setup": the set-up dialog over the printer the print commands use.
void PrinterSetup(QWidget *parent);

} // namespace bv
