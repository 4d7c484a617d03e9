#pragma once

#include "richtext/view/print/print_component.h"
#include "richtext/view/print/print_preview_base.h"
#include "richtext/view/print/print_preview_page_cache.h"

#include <QPointer>

namespace dv {

// The print preview of a print component: shows the component's pages once it has laid them out for a
// view. The component is not owned; the preview forgets it when it is destroyed.
class TDVPrintPreview : public TCustomDVPrintPreview
{
public:
    explicit TDVPrintPreview(QWidget *parent = nullptr);
    ~TDVPrintPreview() override;

    TCustomDVPrint *DVPrint() const { return FDVPrint.data(); }
    // Binds the preview to value (nullptr: none), takes its palette mode and zooms by the mode.
    void SetDVPrint(TCustomDVPrint *value);
    // The page is recorded once per page, size and layout and replayed on later paints.
    bool CachePageImage = false;

    // Takes the print component's palette mode, then stores the page number.
    void SetPageNo(int32_t value) override;
    void Loaded() override;

    // True once the print component has laid out the pages of a view.
    bool CanDrawContents() const override;
    int GetPreviewWidth() const override;
    int GetPreviewHeight() const override;
    int GetPageCount() const override;

protected:
    // Draws page PageNo into rect; a page number the print component does not have draws nothing.
    void DrawContents(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) override;
    void DrawMargins(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int pageNo) override;
    // Text is measured as the print component's view measures it.
    bv::platform::TextMetricsSource PaintMetricsSource() const override;

private:
    void TakePaletteMode();

    QPointer<TCustomDVPrint> FDVPrint;
    TDVPreviewPageCache FPageCache;
};

} // namespace dv
