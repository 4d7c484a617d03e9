/*
 * Measures a scroll host for its bar: the viewport's extent along the bar, and how many pixels one
 * scroll unit takes for that kind of host.
 */
#include "kit/host_units.h"

#include "richtext/view/controls/dv_scroller.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>

#include <algorithm>

namespace kit {

THostUnits HostUnits(TScrollHostKind kind, const QAbstractScrollArea &host, Qt::Orientation orientation)
{
    THostUnits units;
    const QWidget *viewport = host.viewport();
    units.ClientExtent = orientation == Qt::Vertical ? viewport->height() : viewport->width();
    if (kind == TScrollHostKind::Memo) {
        units.Unit = host.fontMetrics().lineSpacing();
    } else if (kind == TScrollHostKind::RichText) {
        if (const auto *scroller = dynamic_cast<const dv::TDVScroller *>(&host))
            units.Unit = scroller->VSmallStep();
    }
    // A host kind without a branch, a failed cast or a zero step still leaves Unit at 1 or more.
    units.Unit = std::max(1, units.Unit);
    return units;
}

} // namespace kit
