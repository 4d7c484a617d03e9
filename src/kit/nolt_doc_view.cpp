/*
 * Chooses the inner frame colour at each border paint by comparing the view's geometry with its
 * parent's contents rectangle, margins excluded.
 */
#include "kit/nolt_doc_view.h"

namespace kit {

TnoltDocView::TnoltDocView(QWidget *parent) : TKitScrollHost(TScrollHostKind::RichText, std::nullopt, parent) {}

void TnoltDocView::PaintBorder(QPainter &painter, QRect r)
{
    const QWidget *parent = parentWidget();
    const bool fillsParent = parent && geometry() == parent->contentsRect();
    PaintFrames(painter, r, fillsParent ? kc3DDkShadow : kcBtnFace);
}

} // namespace kit
