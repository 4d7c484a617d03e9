#include "richtext/view/controls/dv_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace dv {

TDVScrollBar::TDVScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

TDVScrollBar::TLook TDVScrollBar::CurrentLook() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    TLook look;
    look.Thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    look.AtStart = option.sliderValue <= option.minimum;
    look.AtEnd = option.sliderValue >= option.maximum;
    return look;
}

void TDVScrollBar::sliderChange(SliderChange change)
{
    if (change != SliderRangeChange && change != SliderValueChange && change != SliderStepsChange) {
        QScrollBar::sliderChange(change);
        return;
    }
    // The look is compared once the calls that change the bar are done: a longer range, then the position
    // that follows it, passes through a look that neither the last paint nor the end shows.
    if (FCheckPosted)
        return;
    FCheckPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FCheckPosted = false;
            if (!FPainted || *FPainted != CurrentLook())
                update();
        },
        Qt::QueuedConnection);
}

void TDVScrollBar::paintEvent(QPaintEvent *event)
{
    FPainted = CurrentLook();
    QScrollBar::paintEvent(event);
}

} // namespace dv
