/*
 * Hosts the print preview as a rich-text scroll host and draws its frame with the face colour.
 */
#include "kit/nolt_print_preview.h"

namespace kit {

TnoltDVPrintPreview::TnoltDVPrintPreview(QWidget *parent)
    : TKitScrollHost(TScrollHostKind::RichText, std::nullopt, parent)
{
}

void TnoltDVPrintPreview::PaintBorder(QPainter &painter, QRect r)
{
    PaintFrames(painter, r, kcBtnFace);
}

} // namespace kit
