#include "richtext/view/print/print_view.h"

#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/print/main_printable_data.h"

namespace dv {

TDVPrintView::TDVPrintView(QWidget *parent)
    : TCustomDocView(parent, [](TCustomDocView &view) -> std::unique_ptr<TDocViewDVData> {
          return std::make_unique<TCustomMainPtblDVData>(static_cast<TDVPrintView &>(view));
      })
{
    // Printing draw items for a printer; no hyperlink areas and no embedded controls moved about.
    DocumentFlags = static_cast<uint16_t>((DVDefaultDocumentFlags & ~dvflUseJumps) | dvflNoControlPlacement |
                                          dvflPrinting | dvflPrinter);
}

TCustomMainPtblDVData &TDVPrintView::MainData() const
{
    return static_cast<TCustomMainPtblDVData &>(DVData());
}

} // namespace dv
