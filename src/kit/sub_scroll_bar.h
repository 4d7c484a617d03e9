#pragma once

#include "kit/inplace_scroll_bar.h"
#include "kit/pan_cursor.h"

#include <QCursor>
#include <QObject>
#include <QPoint>

class QAbstractScrollArea;
class QTimer;

namespace kit {

class TKitCornerPanel;

// The pair of in-place bars of one host: installs a vertical and a horizontal
// TnoltInplaceScrollBar in place of the host's native bars, keeps them in step with the host,
// fills the corner between them with the palette's face while both are shown, and pans the
// host's content while the middle button is held. The host deletes its pair first thing in its
// destructor, before its scroll bars and viewport go.
class TnoltSubScrollBar : public QObject
{
    Q_OBJECT

public:
    TnoltSubScrollBar(QAbstractScrollArea *host, TScrollHostKind hostKind, const TRangeBarFactory &factory = {});

    QAbstractScrollArea *Host() const { return FHost; }
    TnoltInplaceScrollBar *VertBar() const { return FVertBar; }
    TnoltInplaceScrollBar *HorzBar() const { return FHorzBar; }
    TKitCornerPanel *CornerPanel() const { return FCornerPanel; }

    bool Panning() const { return FPanning; }
    QPoint PanStart() const { return FPanStart; }
    QPoint PanPoint() const { return FPanPoint; }
    // The cursor shown while panning.
    TPanCursor PanCursor() const { return FPanCursor; }
    // Runs PanTimer every 100 ms while panning.
    QTimer *PanTicker() const { return FPanTicker; }
    // One panning step: the content moves by the pointer's offset from the pan start, in whole
    // units of each bar. Public so that a test can step it without waiting.
    void PanTimer();

    // Shows the corner panel where the bars meet when both are shown, hides it otherwise.
    void LayoutCorner();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SyncBars();
    // Middle-button panning on the host's viewport; true when the event is used up.
    bool PanEvent(QEvent *event);
    bool MiddleClickPastes() const;
    void StartPanning(QPoint point);
    void StopPanning();
    void UpdatePanCursor(QPoint point);
    // Pixels of content per unit of the host's bar in that direction.
    int UnitPixels(Qt::Orientation orientation) const;

    QAbstractScrollArea *FHost;
    TScrollHostKind FHostKind;
    TnoltInplaceScrollBar *FVertBar;
    TnoltInplaceScrollBar *FHorzBar;
    TKitCornerPanel *FCornerPanel;
    QWidget *FViewport;
    bool FPanning = false;
    QPoint FPanStart;
    QPoint FPanPoint;
    TPanCursor FPanCursor = pcMoveAll;
    QTimer *FPanTicker;
    // The viewport's own cursor, given back when panning ends.
    QCursor FSavedCursor;
    bool FHadCursor = false;
};

} // namespace kit
