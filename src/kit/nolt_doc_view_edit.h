#pragma once

#include "kit/scroll_host.h"
#include "richtext/view/controls/doc_view_edit.h"

namespace kit {

// The rich-text editor with kit scroll bars and a palette frame whose inner ring is the face colour.
// It scrolls by single pixels: the step is 1 from construction on and stays 1 when the window is
// created (the view's own default would be replaced by ten pixels there).
class TnoltDocViewEdit : public TKitScrollHost<dv::TDocViewEdit>
{
public:
    explicit TnoltDocViewEdit(QWidget *parent = nullptr);

protected:
    void PaintBorder(QPainter &painter, QRect r) override;
    int32_t GetDefVSmallStep() const override;
};

} // namespace kit
