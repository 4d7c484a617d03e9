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
    // A paint that is still to come shows the new state anyway; one that came shows it already when the look
    // is the same.
    const bool unseen = change == SliderRangeChange || change == SliderValueChange || change == SliderStepsChange;
    if (unseen && FPainted && *FPainted == CurrentLook())
        return;
    QScrollBar::sliderChange(change);
}

void TDVScrollBar::paintEvent(QPaintEvent *event)
{
    FPainted = CurrentLook();
    QScrollBar::paintEvent(event);
}

} // namespace dv
