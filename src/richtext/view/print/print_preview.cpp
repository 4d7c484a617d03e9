/*
 * Shows one page of an attached print component, painted directly or through a cached page image.
 * Sizes and page count come from the component, and the palette mode is taken from its print view
 * whenever the component or the page number is set. Without a component, fixed fallback values are
 * answered and no contents are drawn.
 */
#include "richtext/view/print/print_preview.h"

#include "richtext/view/print/print_component.h"
#include "richtext/view/print/print_view.h"

#include <QPainter>

namespace dv {

TDVPrintPreview::TDVPrintPreview(QWidget *parent) : TCustomDVPrintPreview(parent) {}

TDVPrintPreview::~TDVPrintPreview() = default;

void TDVPrintPreview::SetDVPrint(TCustomDVPrint *value)
{
    FDVPrint = value;
    TakePaletteMode();
    UpdateZoom();
}

void TDVPrintPreview::TakePaletteMode()
{
    if (FDVPrint)
        SetDoInPaletteMode(FDVPrint->PrintView().DoInPaletteMode());
}

void TDVPrintPreview::SetPageNo(int32_t value)
{
    // The mode is read again before the base class changes the page, since it may have changed on
    // the print view after the last call.
    TakePaletteMode();
    TCustomDVPrintPreview::SetPageNo(value);
}

void TDVPrintPreview::Loaded()
{
    TCustomDVPrintPreview::Loaded();
    UpdatePaletteInfo();
}

bool TDVPrintPreview::CanDrawContents() const
{
    return FDVPrint && FDVPrint->SourceView != nullptr && FDVPrint->IsFormatted();
}

int TDVPrintPreview::GetPreviewWidth() const
{
    return FDVPrint ? FDVPrint->GetPreviewWidth() : -1;
}

int TDVPrintPreview::GetPreviewHeight() const
{
    return FDVPrint ? FDVPrint->GetPreviewHeight() : -1;
}

int TDVPrintPreview::GetPageCount() const
{
    return FDVPrint ? FDVPrint->PagesCount() : 1;
}

void TDVPrintPreview::DrawContents(bv::platform::Canvas &canvas, const bv::platform::TRect &rect)
{
    // The page number is the host's to set and the pages may have been laid out anew since: a page that
    // does not exist is left blank rather than raising an error on every paint.
    if (!FDVPrint || PageNo() < 1 || PageNo() > FDVPrint->PagesCount())
        return;
    if (!CachePageImage) {
        FDVPrint->DrawPreview(PageNo(), canvas, rect);
        return;
    }
    QPainter &painter = *canvas.Painter();
    // The image is made for the paint device's pixel ratio and drawn at rect's corner; if none
    // results, the page is left undrawn.
    FPageCache.MakeCachedImage(PageNo(), rect, painter.device()->devicePixelRatioF(), FDVPrint.data(),
                               PaintMetricsSource());
    if (const QImage *image = FPageCache.Image())
        painter.drawImage(rect.Left, rect.Top, *image);
}

void TDVPrintPreview::DrawMargins(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int pageNo)
{
    TCustomDVPrintPreview::DrawMargins(canvas, rect, pageNo);
    if (FDVPrint)
        FDVPrint->DrawMarginsRect(canvas, rect, pageNo);
}

bv::platform::TextMetricsSource TDVPrintPreview::PaintMetricsSource() const
{
    // This is the source Print gives its canvas too, so text is measured alike in the preview and
    // on paper.
    return FDVPrint ? FDVPrint->PrintView().GetCanvas().MetricsSource() : TCustomDVPrintPreview::PaintMetricsSource();
}

} // namespace dv
