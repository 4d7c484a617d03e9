/*
 * Gives the memo the kit's edit border and leaves Alt accelerators ignored, so that Qt offers the
 * key to the parent widget.
 */
#include "kit/nolt_memo.h"

#include "kit/kit_keys.h"

#include <QKeyEvent>

namespace kit {

TnoltMemo::TnoltMemo(QWidget *parent) : TKitScrollHost(TScrollHostKind::Memo, kcWindow, parent) {}

void TnoltMemo::PaintBorder(QPainter &painter, QRect r)
{
    KitDrawEditBorder(painter, r);
}

void TnoltMemo::keyPressEvent(QKeyEvent *event)
{
    if (KitIsAltKey(*event)) {
        event->ignore();
        return;
    }
    TKitScrollHost::keyPressEvent(event);
}

} // namespace kit
