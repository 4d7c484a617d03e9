#pragma once

#include "kit/scroll_host.h"
#include "richtext/view/controls/doc_view.h"

namespace kit {

// The read-only rich-text view with kit scroll bars and a palette frame. Its inner frame is dark
// while the view fills its parent, as a pane's edge, and the face colour otherwise.
class TnoltDocView : public TKitScrollHost<dv::TDocView>
{
public:
    explicit TnoltDocView(QWidget *parent = nullptr);

protected:
    void PaintBorder(QPainter &painter, QRect r) override;
};

} // namespace kit
