/*
 * Fills its whole area with one colour and starts hidden, so its owner has to show it.
 */
#include "kit/corner_panel.h"

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"

#include <QPainter>

namespace kit {

TKitCornerPanel::TKitCornerPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CornerPanel"));
    // paintEvent covers every pixel, so Qt can skip erasing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void TKitCornerPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KitFillRect(painter, rect(), KitColor(kcBtnFace));
}

} // namespace kit
