#pragma once

#include "richtext/view/controls/doc_view.h"

namespace dv {

class TCustomDVPrint;
class TCustomMainPtblDVData;

// The internal view of a print component: never shown, its document data is the printable document of the
// print job. Its client area is the printable area of a page in device pixels.
class TDVPrintView : public TCustomDocView
{
public:
    explicit TDVPrintView(QWidget *parent = nullptr);

    // The printable area of a page (device pixels): the width the document is laid out for and the height
    // of a page's text.
    int32_t PageClientWidth = 0;
    int32_t PageClientHeight = 0;
    // The print component that owns the view; nullptr for none.
    TCustomDVPrint *DVPrint = nullptr;

    TCustomMainPtblDVData &MainData() const;
};

} // namespace dv
