#pragma once

#include "richtext/view/print/print_component.h"

#include <QMetaObject>

class QPagedPaintDevice;

namespace dv {

class TDVMultiDrawItemInfo;

// Page margins of a print job in device pixels.
struct TDVPageMargins
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The print component of the library: prints the document of a view. FormatPages lays the view's items
// out for a device and splits the lines into pages; Print sends the pages to a paged device (a printer or
// a PDF writer).
class TDVPrint : public TCustomDVPrint
{
public:
    explicit TDVPrint(QObject *owner = nullptr);

    // Prints the items of source (shared, not copied) with its style sheet, margins, options, colour and
    // background. Drops the pages. When source is destroyed first, the job lets go of it and of its items.
    void AssignSource(TCustomDocView &source);
    // Lays the document out for device with pages of pageWidth x pageHeight device pixels and the margins,
    // and splits it into pages; false without a source or a style sheet, or when no text fits in a page.
    bool FormatPages(bv::platform::Canvas &device, int pageWidth, int pageHeight, const TDVPageMargins &margins);
    // Lays the pages out for device's page and paints pages firstPage .. lastPage (1-based; lastPage 0 for the
    // last page) on it; false when nothing was printed.
    bool Print(QPagedPaintDevice &device, const TDVPageMargins &margins, int firstPage = 1, int lastPage = 0);

private:
    // Drops the pages, the layout and the borrowed items, and forgets the source view.
    void DetachSource();
    // One page per run of lines that fits in the printable height; a page break before an item starts a
    // new page, and a line taller than a page gets a page of its own. An item that can be cut over pages
    // (a table) begins where its first piece fits and continues at the top of the following pages.
    void Paginate();
    // Every draw item from drawItemNo to the document's end is an empty text item in a paragraph without a
    // border or a background: nothing of it shows on paper.
    bool PrintsNothingFrom(int drawItemNo);
    // Adds a page beginning with draw item drawItemNo (at its 1-based part, 0 for the whole item).
    void StartPage(int drawItemNo, int part, int startY, int startY2);
    // Cuts split (draw item drawItemNo, on the page whose top is pageTop) into parts fitting the pages and
    // adds a page for each part after the first; answers the top of the last page for the items after it.
    int PlaceParts(TDVMultiDrawItemInfo &split, int drawItemNo, int pageTop, int pageHeight);

    QMetaObject::Connection FSourceGone;
};

} // namespace dv
