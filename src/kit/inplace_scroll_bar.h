#pragma once

#include "kit/scroll_mirror.h"

#include <QScrollBar>
#include <functional>

class QAbstractScrollArea;

namespace kit {

class TRangeBar;

// Creates the range bar of an in-place bar, as a child of owner.
using TRangeBarFactory = std::function<TRangeBar *(QWidget *owner)>;

// A host's scroll bar shown as a kit range bar. It takes the place of the host's native scroll
// bar (QAbstractScrollArea::setVerticalScrollBar / setHorizontalScrollBar), so it keeps the
// host's scroll state as any scroll bar does; the range bar that covers it mirrors that state
// and, when the user moves it, sets the host's scroll position.
class TnoltInplaceScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // Without a factory a plain TRangeBar is created.
    TnoltInplaceScrollBar(Qt::Orientation orientation, TScrollHostKind hostKind, QAbstractScrollArea *host,
                          const TRangeBarFactory &factory = {});
    ~TnoltInplaceScrollBar() override;

    TRangeBar *Bar() const { return FBar; }
    QAbstractScrollArea *Host() const { return FHost; }
    TScrollHostKind HostKind() const { return FHostKind; }
    // False while the range bar itself moves the host, so that the host's whole-unit position
    // does not overwrite the bar's own.
    bool FollowHost() const { return FFollowHost; }
    bool Closing() const { return FClosing; }

    // The host's scroll state as the range bar shows it.
    TNativeScrollState NativeState() const;
    // Copies the host's state into the range bar, re-styling it first when the palette changed.
    void SyncWithHost();

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The kit's bars have no context menu.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BarChanged();
    THostUnits Units() const;

    bool FClosing = false;
    TRangeBar *FBar;
    QAbstractScrollArea *FHost;
    TScrollHostKind FHostKind;
    bool FFollowHost = true;
};

} // namespace kit
