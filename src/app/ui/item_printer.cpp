#include "app/ui/item_printer.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/printed_pages.h"
#include "app/ui/app_printer.h"
#include "platform/print_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

QFont ListingFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

// The wait cursor while the listing goes to the printer.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A printout to a file holds the items' passwords: the file is made readable by its owner only
// before the printer writes into it (the printer keeps the mode of the file it truncates). False
// when the file cannot be made so.
bool MakeOutputFileOwnerOnly(const QString &fileName)
{
    QFile file(fileName);
    if (file.exists())
        return file.setPermissions(OwnerOnly);
    return file.open(QIODevice::WriteOnly, OwnerOnly);
}

// Printers leave a border of the paper unprinted, a quarter of an inch on common ones; the
// printer's page layout may name less (a file printer's default is 10 points).
constexpr qreal ListingMinimumMarginPt = 18;

// Widens the printer's margins to the printer's own unprintable border and at least the listing's
// minimum, so that no line starts where the paper cannot take ink.
void KeepListingInsidePrintableArea(QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF margins = layout.margins();
    const QMarginsF least = layout.minimumMargins();
    auto side = [](qreal margin, qreal minimum) { return std::max({margin, minimum, ListingMinimumMarginPt}); };
    const QMarginsF kept(side(margins.left(), least.left()), side(margins.top(), least.top()),
                         side(margins.right(), least.right()), side(margins.bottom(), least.bottom()));
    if (kept != margins) {
        layout.setMargins(kept);
        printer.setPageLayout(layout);
    }
}

// The listing laid out on the printer's pages in the listing's font, inside its printable area.
struct TListingPages
{
    TListingPages(QPrinter &printer, const QStringList &lines) : Font(ListingFont(), &printer), Metrics(Font, &printer)
    {
        KeepListingInsidePrintableArea(printer);
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const int columns = int(std::floor(page.width() / Metrics.horizontalAdvance(QLatin1Char('M'))));
        const int linesPerPage = int(std::floor(page.height() / Metrics.lineSpacing()));
        Pages = PaginateListing(lines, columns, linesPerPage);
    }

    QFont Font;
    QFontMetricsF Metrics;
    std::vector<QStringList> Pages;
};

// The pages and copies chosen in the print dialog. A printer that makes copies itself (a print
// queue) is given each page once; for one that does not (a file) the pages are repeated.
TPrintRequest ChosenPages(const QPrinter &printer)
{
    TPrintRequest request;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        request.FromPage = printer.fromPage();
        request.ToPage = printer.toPage();
    }
    request.Copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    request.Collate = printer.collateCopies();
    return request;
}

} // namespace

bool PrintListingLines(QPrinter &printer, const QStringList &lines)
{
    if (!printer.outputFileName().isEmpty() && !MakeOutputFileOwnerOnly(printer.outputFileName()))
        return false;
    const TListingPages listing(printer, lines);
    const std::vector<int> order = PrintedPageOrder(int(listing.Pages.size()), ChosenPages(printer));
    if (order.empty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(listing.Font);
    const QFontMetricsF &metrics = listing.Metrics;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        const QStringList &page = listing.Pages[size_t(order[i])];
        for (int row = 0; row < page.size(); ++row)
            painter.drawText(QPointF(0, metrics.ascent() + row * metrics.lineSpacing()), page[row]);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool PrintItems(QWidget *parent, const std::vector<TListedItem> &nodes, TPrintScope scope, int dateStyle,
                const QString &defaultOutputFile)
{
    const std::vector<const TItem *> items = ItemsToPrint(nodes, scope);
    if (scope == TPrintScope::Selected && items.empty())
        return false;
    QPrinter &printer = AppPrinter();
    const QStringList lines = BuildItemListing(items, dateStyle, Date());
    // The dialog offers the pages the listing takes on the printer as it is set up now.
    const int pageCount = int(TListingPages(printer, lines).Pages.size());
    if (!platform::AppPrintDialogs().Print(parent, printer, defaultOutputFile, pageCount))
        return false;
    bool printed = false;
    {
        WaitCursor wait;
        printed = PrintListingLines(printer, lines);
    }
    if (!printed)
        ShowMessageBox(mkWarning, QStringLiteral("Error Printing, please check your printer setup."),
                       QLatin1String(HelpTopics::PrintingProblem));
    return printed;
}

void PrinterSetup(QWidget *parent)
{
    platform::AppPrintDialogs().Setup(parent, AppPrinter());
}

} // namespace bv
