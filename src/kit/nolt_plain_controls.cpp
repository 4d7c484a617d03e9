/*
 * Gives the push button a second form, a small square with a down arrow. While ComboArrow is off,
 * size hints and painting go straight to QPushButton. While it is on, both hints are 15 by 15 and
 * the face comes from the kit or, failing that, from the current style.
 */
#include "kit/nolt_plain_controls.h"

#include "kit/kit_control_paint.h"
#include "kit/kit_theme_type.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace kit {

namespace {

constexpr int kArrowSize = 7;

} // namespace

QSize TnoltButton::sizeHint() const
{
    return FComboArrow ? QSize(ComboArrowSize, ComboArrowSize) : QPushButton::sizeHint();
}

QSize TnoltButton::minimumSizeHint() const
{
    return FComboArrow ? QSize(ComboArrowSize, ComboArrowSize) : QPushButton::minimumSizeHint();
}

void TnoltButton::paintEvent(QPaintEvent *event)
{
    if (!FComboArrow) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    if (KitPaintsControls()) {
        KitPaintButtonFace(painter, rect(), underMouse() && isEnabled(), pressed, true);
        return;
    }
    // The stock face with the stock arrow.
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The copy keeps the button's state and palette, so the arrow matches the face; only its
    // rectangle differs.
    QStyleOption arrow = option;
    arrow.rect = QRect(0, 0, kArrowSize, kArrowSize);
    arrow.rect.moveCenter(rect().center() + (pressed ? QPoint(1, 1) : QPoint()));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

} // namespace kit
