/*
 * Fixes the vertical step and paints the same inner frame colour whether or not the editor fills
 * its parent.
 */
#include "kit/nolt_doc_view_edit.h"

namespace kit {

TnoltDocViewEdit::TnoltDocViewEdit(QWidget *parent) : TKitScrollHost(TScrollHostKind::RichText, std::nullopt, parent) {}

int32_t TnoltDocViewEdit::GetDefVSmallStep() const
{
    return 1;
}

void TnoltDocViewEdit::PaintBorder(QPainter &painter, QRect r)
{
    PaintFrames(painter, r, kcBtnFace);
}

} // namespace kit
