#pragma once

#include "kit/scroll_host.h"
#include "richtext/view/print/print_preview.h"

namespace kit {

// The print preview with kit scroll bars and a palette frame whose inner ring is the face colour.
class TnoltDVPrintPreview : public TKitScrollHost<dv::TDVPrintPreview>
{
public:
    explicit TnoltDVPrintPreview(QWidget *parent = nullptr);

protected:
    void PaintBorder(QPainter &painter, QRect r) override;
};

} // namespace kit
