#include "kit/nolt_memo.h"

namespace kit {

TnoltMemo::TnoltMemo(QWidget *parent) : TKitScrollHost(TScrollHostKind::Memo, kcWindow, parent) {}

void TnoltMemo::PaintBorder(QPainter &painter, QRect r)
{
    KitDrawEditBorder(painter, r);
}

} // namespace kit
