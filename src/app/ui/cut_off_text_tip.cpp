/*
 * Decides by the horizontal edges alone: text drawn from 10 to 120 in a part shown from 10 to 109
 * gets a tip.
 */
#include "app/ui/cut_off_text_tip.h"

#include <QHelpEvent>
#include <QToolTip>

namespace bv {

void ShowCutOffTextTip(const QHelpEvent &event, QWidget *view, const QRect &drawn, const QRect &shown,
                       const QString &text)
{
    if (drawn.left() < shown.left() || drawn.right() > shown.right())
        QToolTip::showText(event.globalPos(), text, view);
    else
        QToolTip::hideText();
}

} // namespace bv
