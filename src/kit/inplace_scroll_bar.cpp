/*
 * Puts a range bar over a native scroll bar and keeps the two in step both ways. Changes of the
 * native bar arrive through sliderChange and are copied to the range bar by SyncWithHost; moves by
 * the user arrive through OnUserChange and go to the native bar in BarChanged. FFollowHost breaks
 * the loop between the two directions.
 */
#include "kit/inplace_scroll_bar.h"

#include "kit/host_units.h"
#include "kit/range_bar.h"
#include "kit/range_bar_style.h"
#include "kit/scoped_flag.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>

namespace kit {

TnoltInplaceScrollBar::TnoltInplaceScrollBar(Qt::Orientation orientation, TScrollHostKind hostKind,
                                             QAbstractScrollArea *host, const TRangeBarFactory &factory)
    : QScrollBar(orientation), FBar(factory ? factory(this) : new TRangeBar(this)), FHost(host), FHostKind(hostKind)
{
    setObjectName(orientation == Qt::Vertical ? QStringLiteral("VertInplaceBar") : QStringLiteral("HorzInplaceBar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Changing a widget's parent hides it, so show() has to come after this.
    FBar->setParent(this);
    FBar->SetKind(orientation == Qt::Vertical ? sbVertical : sbHorizontal);
    KitStyleRangeBar(*FBar);
    FBar->OnUserChange = [this](TArrowBar *) { BarChanged(); };
    FBar->show();
}

TnoltInplaceScrollBar::~TnoltInplaceScrollBar()
{
    // From here on SyncWithHost returns at once and leaves FBar alone.
    FClosing = true;
}

TNativeScrollState TnoltInplaceScrollBar::NativeState() const
{
    return {minimum(), maximum(), pageStep(), singleStep(), value()};
}

THostUnits TnoltInplaceScrollBar::Units() const
{
    return FHost ? HostUnits(FHostKind, *FHost, orientation()) : THostUnits{};
}

void TnoltInplaceScrollBar::SyncWithHost()
{
    if (FClosing)
        return;
    if (KitRangeBarIsStale(*FBar))
        KitStyleRangeBar(*FBar);
    const TMirroredBar mirror = MirrorNativeBar(FHostKind, orientation() == Qt::Vertical, NativeState(), Units());
    FBar->SetRangeAndWindow(mirror.Range, mirror.Window);
    FBar->SetIncrement(mirror.Increment);
    // Range, window and increment are refreshed even while the user drives the bar; only the
    // position is held back.
    if (FFollowHost)
        FBar->SetPosition(mirror.Position);
}

void TnoltInplaceScrollBar::BarChanged()
{
    // setValue calls sliderChange, and so SyncWithHost, before it returns, so the flag must be
    // down first or the rounded host value would replace the position the user just set.
    const TScopedFlag driving(FFollowHost, false);
    setValue(NativeValueFor(FHostKind, orientation() == Qt::Vertical, NativeState(), FBar->Position(), Units()));
}

void TnoltInplaceScrollBar::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    SyncWithHost();
}

void TnoltInplaceScrollBar::resizeEvent(QResizeEvent *)
{
    FBar->setGeometry(rect());
    SyncWithHost();
}

void TnoltInplaceScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    // An accepted event does not travel on to the parent widget, which could otherwise open its
    // own menu.
    event->accept();
}

void TnoltInplaceScrollBar::paintEvent(QPaintEvent *)
{
    // The range bar covers the whole scroll bar.
}

} // namespace kit
