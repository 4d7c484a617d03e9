/*
 * Wraps a hidden print view and answers for its laid-out document: page count, page size in device
 * and screen pixels, and pages drawn into a rectangle. Colour mode and transparency are kept in
 * the view's main data, so their accessors pass straight through. The page size is the client area
 * plus the margins, and both preview drawing and the margin rectangle scale by it.
 */
#include "richtext/view/print/print_component.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/view/print/control_image.h"
#include "richtext/view/print/main_printable_data.h"
#include "richtext/view/print/print_view.h"

#include <QPainter>
#include <QWidget>

namespace dv {

TCustomDVPrint::TCustomDVPrint(QObject *owner, std::unique_ptr<TDVPrintView> printView)
    : QObject(owner), FPrintView(std::move(printView))
{
    if (!FPrintView)
        throw EDocViewError("A print component needs a print view");
    FPrintView->DVPrint = this;
    if (auto *parent = qobject_cast<QWidget *>(owner))
        FPrintView->setParent(parent);
    // Hiding the view explicitly keeps Qt from showing it along with the owner's other children
    // when the owner is shown.
    FPrintView->hide();
    MainData().ColorMode = dvcmPrinterColor;
}

TCustomDVPrint::~TCustomDVPrint() = default;

TCustomMainPtblDVData &TCustomDVPrint::MainData() const
{
    return FPrintView->MainData();
}

bool TCustomDVPrint::TransparentBackground() const
{
    return MainData().TransparentBackground;
}

void TCustomDVPrint::SetTransparentBackground(bool value)
{
    MainData().TransparentBackground = value;
}

TDVColorMode TCustomDVPrint::ColorMode() const
{
    return MainData().ColorMode;
}

void TCustomDVPrint::SetColorMode(TDVColorMode value)
{
    MainData().ColorMode = value;
}

int TCustomDVPrint::PagesCount() const
{
    return MainData().Pages.Count();
}

bool TCustomDVPrint::IsFormatted() const
{
    return MainData().Formatted;
}

int TCustomDVPrint::PageWidth() const
{
    const TCustomMainPtblDVData &data = MainData();
    return FPrintView->PageClientWidth + data.LeftCoord + data.RightCoord;
}

int TCustomDVPrint::PageHeight() const
{
    const TCustomMainPtblDVData &data = MainData();
    return FPrintView->PageClientHeight + data.TopCoord + data.BottomCoord;
}

int TCustomDVPrint::GetPreviewWidth() const
{
    const TDVDeviceResolution &res = MainData().Resolution;
    // A page 4800 device pixels wide at 600 pixels per inch is 8 inches, which makes 768 pixels on
    // a 96 ppi screen.
    return bv::MulDiv(PageWidth(), res.ScreenPpiX, res.DevicePpiX);
}

int TCustomDVPrint::GetPreviewHeight() const
{
    const TDVDeviceResolution &res = MainData().Resolution;
    return bv::MulDiv(PageHeight(), res.ScreenPpiY, res.DevicePpiY);
}

void TCustomDVPrint::DrawPreview(int pageNo, bv::platform::Canvas &canvas, const bv::platform::TRect &rect)
{
    canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
    canvas.Pen().Color = bv::clWhite;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
    canvas.Brush().Color = bv::clWhite;
    canvas.FillRect(rect);
    QPainter *painter = canvas.Painter();
    // The sheet is already white here, so a page without a size stays blank; the check also keeps
    // the scale below from dividing by zero.
    if (painter == nullptr || PageWidth() <= 0 || PageHeight() <= 0)
        return;
    // The page in device pixels mapped onto rect.
    painter->save();
    // Moving comes before scaling so that rect's corner is not scaled too. With a page 4800 wide
    // and a rect 480 wide the factor is 0.1, and page x 300 lands 30 right of rect.Left.
    painter->translate(rect.Left, rect.Top);
    painter->scale(static_cast<double>(rect.Width()) / PageWidth(), static_cast<double>(rect.Height()) / PageHeight());
    // Fonts are sized for the device the pages were laid out for.
    const int savedFontPpi = canvas.Font().PixelsPerInch;
    canvas.Font().PixelsPerInch = MainData().Resolution.DevicePpiY;
    try {
        MainData().DrawPage(pageNo, canvas, true, PreviewCorrection);
    } catch (...) {
        canvas.Font().PixelsPerInch = savedFontPpi;
        painter->restore();
        throw;
    }
    canvas.Font().PixelsPerInch = savedFontPpi;
    painter->restore();
}

void TCustomDVPrint::DrawMarginsRect(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int pageNo)
{
    TCustomMainPtblDVData &data = MainData();
    // The left coordinate is asked for per page while the width stays PageClientWidth, so both
    // vertical edges move together.
    const int left = data.GetLeftCoord(pageNo);
    canvas.Rectangle(rect.Left + bv::MulDiv(left, rect.Width(), PageWidth()),
                     rect.Top + bv::MulDiv(data.TopCoord, rect.Height(), PageHeight()),
                     rect.Left + bv::MulDiv(left + FPrintView->PageClientWidth, rect.Width(), PageWidth()),
                     rect.Top + bv::MulDiv(data.TopCoord + FPrintView->PageClientHeight, rect.Height(), PageHeight()));
}

std::unique_ptr<TGraphic> TCustomDVPrint::GetComponentImage(QObject *control, const QSize &size)
{
    std::unique_ptr<TGraphic> image;
    // An assigned handler has the last word: if it leaves image empty, null is returned and the
    // control's own image is not tried.
    if (OnPrintComponent) {
        OnPrintComponent(this, control, size, image);
        return image;
    }
    return GetControlImage(qobject_cast<QWidget *>(control), size);
}

} // namespace dv
