/*
 * Borrows the items of a source view, lays them out for a paged device and works out where each
 * page starts. AssignSource must come first; FormatPages then stores the page size and margins,
 * formats the document and lets Paginate walk it line by line, with PlaceParts taking over for an
 * item cut across pages. Print repeats the layout for its own device before painting. A change of
 * source or layout clears the pages and raises FormatCounter.
 */
#include "richtext/view/print/print_job.h"

#include "platform/canvas.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/print/main_printable_data.h"
#include "richtext/view/print/print_view.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace dv {

TDVPrint::TDVPrint(QObject *owner) : TCustomDVPrint(owner, std::make_unique<TDVPrintView>()) {}

void TDVPrint::AssignSource(TCustomDocView &source)
{
    TDVPrintView &view = PrintView();
    TCustomMainPtblDVData &data = MainData();
    data.Clear();
    data.DrawItemList.Clear();
    data.Pages.Clear();
    data.Formatted = false;
    ++FormatCounter;
    SourceView = &source;
    // Without this, the end of a view assigned earlier would detach the current one.
    QObject::disconnect(FSourceGone);
    // The view's items are freed before its QObject part announces the end: only drop references here.
    FSourceGone = QObject::connect(&source, &QObject::destroyed, this, [this] { DetachSource(); });
    view.SetStyle(source.Style());
    view.Options = source.Options;
    view.LeftMargin = source.LeftMargin;
    view.RightMargin = source.RightMargin;
    view.TopMargin = source.TopMargin;
    view.BottomMargin = source.BottomMargin;
    view.MinTextWidth = source.MinTextWidth;
    view.MaxTextWidth = source.MaxTextWidth;
    view.SetColor(source.Color());
    view.SetBackgroundStyle(source.BackgroundStyle());
    view.SetBackgroundBitmap(source.Background().GetImage());
    data.ShareItemsFrom(&source.DVData());
}

void TDVPrint::DetachSource()
{
    TCustomMainPtblDVData &data = MainData();
    // Pages and draw items refer to items by number, so they go before the borrowed items do. With
    // SourceView null, FormatPages refuses until AssignSource runs again.
    data.Pages.Clear();
    data.DrawItemList.Clear();
    data.StopSharingItems();
    data.Formatted = false;
    ++FormatCounter;
    SourceView = nullptr;
}

bool TDVPrint::FormatPages(bv::platform::Canvas &device, int pageWidth, int pageHeight, const TDVPageMargins &margins)
{
    TDVPrintView &view = PrintView();
    TCustomMainPtblDVData &data = MainData();
    // The old pages go first, so each early return below leaves the job unformatted and without
    // pages.
    data.Pages.Clear();
    data.Formatted = false;
    ++FormatCounter;
    if (SourceView == nullptr || view.Style() == nullptr)
        return false;
    view.PageClientWidth = pageWidth - margins.Left - margins.Right;
    view.PageClientHeight = pageHeight - margins.Top - margins.Bottom;
    if (view.PageClientWidth <= 0 || view.PageClientHeight <= 0)
        return false;
    data.LeftCoord = margins.Left;
    data.TopCoord = margins.Top;
    data.RightCoord = margins.Right;
    data.BottomCoord = margins.Bottom;
    data.DeviceCanvas = &device;
    data.UpdateResolution();
    data.Format(false, true, true, 0, &device, false, false, false);
    Paginate();
    data.Formatted = true;
    return true;
}

void TDVPrint::Paginate()
{
    TCustomMainPtblDVData &data = MainData();
    const int pageHeight = PrintView().PageClientHeight - data.TopExtra - data.BottomExtra;
    const int count = data.DrawItemCount();
    int pageTop = 0;
    bool pageEmpty = true;
    for (int lineStart = 0; lineStart < count;) {
        int lineEnd = lineStart + 1;
        while (lineEnd < count && !data.DrawItem(lineEnd).FromNewLine)
            ++lineEnd;
        int top = data.DrawItem(lineStart).Top;
        int bottom = top;
        // Draw items on one line may differ in top and height, so the line reaches from the
        // highest top to the lowest bottom.
        for (int dNo = lineStart; dNo < lineEnd; ++dNo) {
            const TDVDrawLineInfo &drawItem = data.DrawItem(dNo);
            top = std::min(top, drawItem.Top);
            bottom = std::max(bottom, drawItem.Top + drawItem.Height + drawItem.ExtraSpaceBelow);
        }
        const bool forcedBreak =
            data.IsDrawItemParaStart(lineStart) && data.GetItem(data.DrawItem(lineStart).ItemNo)->GetPageBreakBefore();
        // One page in the list means the first page is being filled, the only one shortened by
        // FirstPageOffset.
        const int firstPageOffset = data.Pages.Count() == 1 ? FirstPageOffset : 0;
        auto *split =
            lineEnd == lineStart + 1 ? dynamic_cast<TDVMultiDrawItemInfo *>(&data.DrawItem(lineStart)) : nullptr;
        // With pageTop 0 and a page height of 1000, a line from 900 to 1200 does not fit, and the
        // next page starts at 900.
        const bool tooTall = bottom - pageTop > pageHeight - firstPageOffset;
        if (split != nullptr)
            split->PageHeight = pageHeight;
        // StartParts is called only for an item that overflows the page; one that fits stays
        // whole, and one that refuses is placed as an ordinary line below.
        if (split != nullptr && tooTall && split->StartParts()) {
            // An item cut over pages starts on this page when its first piece fits in the room left.
            if (data.Pages.Count() == 0 ||
                (!pageEmpty && (forcedBreak || !split->CanBreakAt(pageHeight - firstPageOffset - (top - pageTop))))) {
                // The page begins with the item's first part (drawn from the page's top offset, which puts it
                // where the whole item would stand); the items after it follow from startY as usual.
                const int startY = data.Pages.Count() == 0 ? 0 : top;
                // On a later page startY equals top, giving StartY 0 and StartY2 top. On the first
                // page with the item at 40, they are -40 and 0.
                StartPage(lineStart, 1, startY - top, startY);
                pageTop = startY;
            }
            pageTop = PlaceParts(*split, lineStart, pageTop, pageHeight);
            pageEmpty = false;
            lineStart = lineEnd;
            continue;
        }
        // Empty lines at the end of the document that do not fit stay off the paper, rather than making a
        // blank last page (the paragraph mark after a table that ends at the foot of a page).
        if (data.Pages.Count() > 0 && !pageEmpty && !forcedBreak && tooTall && PrintsNothingFrom(lineStart))
            break;
        if (data.Pages.Count() == 0 || (!pageEmpty && (forcedBreak || tooTall))) {
            const int startY = data.Pages.Count() == 0 ? 0 : top;
            StartPage(lineStart, 0, startY, startY);
            pageTop = startY;
        }
        pageEmpty = false;
        lineStart = lineEnd;
    }
}

bool TDVPrint::PrintsNothingFrom(int drawItemNo)
{
    TCustomMainPtblDVData &data = MainData();
    const TDVStyle &style = *PrintView().Style();
    for (int dNo = drawItemNo; dNo < data.DrawItemCount(); ++dNo) {
        const TCustomDVItemInfo &item = *data.GetItem(data.DrawItem(dNo).ItemNo);
        const TParaInfo &para = *style.ParaStyles().GetItem(item.ParaNo);
        // A negative StyleNo means a non-text item, which counts as visible whatever it holds; so
        // does text made of spaces alone, as only an empty string passes.
        if (item.StyleNo < 0 || !data.GetItemTextRaw(data.DrawItem(dNo).ItemNo).isEmpty() ||
            para.Border.Style != dvbNone || para.Background.Color != bv::clNone)
            return false;
    }
    return true;
}

void TDVPrint::StartPage(int drawItemNo, int part, int startY, int startY2)
{
    TDVPageInfo &page = MainData().Pages.Add();
    page.StartDrawItemNo = drawItemNo;
    page.StartPart = part;
    page.StartY = startY;
    page.StartY2 = startY2;
}

int TDVPrint::PlaceParts(TDVMultiDrawItemInfo &split, int drawItemNo, int pageTop, int pageHeight)
{
    TCustomMainPtblDVData &data = MainData();
    const TDVDrawLineInfo &drawItem = split;
    // This is the room below the item's top: with pageTop 0, the item at 700 and a page height of
    // 1000, 300 remain.
    int room = pageHeight - (data.Pages.Count() == 1 ? FirstPageOffset : 0) - (drawItem.Top - pageTop);
    // Each cut leaves the rest as the last part, which begins a page of its own.
    while (split.PartsList.Last()->Height > room && split.BreakLastPartAt(room)) {
        // Counted after the cut, this is the 1-based number of the last part. For an item at 700
        // with height 1500 and a last part of 200, StartY2 is 2000, so an item following at 2200
        // sits 200 below the page top, right under that part.
        const int part = split.PartsList.Count();
        // The part sits at the top of the page; the items after the item follow its last part.
        StartPage(drawItemNo, part, 0, drawItem.Top + drawItem.Height - split.PartsList.Last()->Height);
        // Later parts have a whole page. The loop ends when the rest fits or cannot be cut, and
        // then it stays one part even if it is too tall.
        room = pageHeight;
    }
    return data.Pages.Count() > 0 ? data.Pages.GetPage(data.Pages.Count() - 1).StartY2 : pageTop;
}

bool TDVPrint::Print(QPagedPaintDevice &device, const TDVPageMargins &margins, int firstPage, int lastPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bv::platform::Canvas canvas(&painter, PrintView().GetCanvas().MetricsSource());
    canvas.SetPixelsPerInch(device.logicalDpiX(), device.logicalDpiY());
    if (!FormatPages(canvas, device.width(), device.height(), margins)) {
        painter.end();
        return false;
    }
    const int first = std::max(firstPage, 1);
    // With five pages, a lastPage of 0 or 9 prints through page 5; a firstPage of 6 leaves nothing
    // to print and gives false.
    const int last = lastPage > 0 ? std::min(lastPage, PagesCount()) : PagesCount();
    if (first > last) {
        painter.end();
        return false;
    }
    for (int pageNo = first; pageNo <= last; ++pageNo) {
        // Starting the painter already opened the first page, so asking for one before it would
        // put out a blank sheet.
        if (pageNo > first)
            device.newPage();
        MainData().DrawPage(pageNo, canvas, false, false);
    }
    return painter.end();
}

} // namespace dv
