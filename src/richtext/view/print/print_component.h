#pragma once

#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/graphic.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

namespace bv::platform {
class Canvas;
struct TRect;
} // namespace bv::platform

namespace dv {

class TCustomDocView;
class TCustomMainPtblDVData;
class TDVPrintView;

// A print job's component: owns the print view whose document is laid out for the printer, and draws
// its pages onto a printer or, scaled, into a preview rectangle.
class TCustomDVPrint : public QObject
{
public:
    // printView must not be null (EDocViewError otherwise); it becomes a child of owner's widget when
    // owner is a widget.
    TCustomDVPrint(QObject *owner, std::unique_ptr<TDVPrintView> printView);
    ~TCustomDVPrint() override;

    // Text widths of a preview follow the printer's.
    bool PreviewCorrection = true;
    // The picture of an embedded control to print, asked for at size: the device pixels the control covers
    // on the page. A picture of that size prints pixel for pixel; a picture of another size is taken as one
    // at the screen's resolution and scaled. Unassigned: the control's own image at size.
    std::function<void(TCustomDVPrint *sender, QObject *printMe, const QSize &size,
                       std::unique_ptr<TGraphic> &componentImage)>
        OnPrintComponent;
    // The view being printed; nullptr when none is attached.
    TCustomDocView *SourceView = nullptr;
    // Device pixels subtracted for page 1.
    int32_t FirstPageOffset = 0;
    // Changes whenever the pages are laid out again.
    int32_t FormatCounter = 0;

    TDVPrintView &PrintView() const { return *FPrintView; }
    TCustomMainPtblDVData &MainData() const;

    bool TransparentBackground() const;
    void SetTransparentBackground(bool value);
    TDVColorMode ColorMode() const;
    void SetColorMode(TDVColorMode value);

    int PagesCount() const;
    bool IsFormatted() const;
    // The full page size in device pixels: the printable area and the margins.
    int PageWidth() const;
    int PageHeight() const;
    // The page size in screen pixels.
    int GetPreviewWidth() const;
    int GetPreviewHeight() const;
    // Draws page pageNo scaled into rect of canvas over a white sheet.
    void DrawPreview(int pageNo, bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    // The printable area of page pageNo scaled into rect, with the canvas's pen and brush.
    void DrawMarginsRect(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int pageNo);

    // The picture of an embedded control for printing at size (device pixels): OnPrintComponent when
    // assigned, else the control's own image drawn at that size.
    std::unique_ptr<TGraphic> GetComponentImage(QObject *control, const QSize &size);

private:
    std::unique_ptr<TDVPrintView> FPrintView;
};

} // namespace dv
