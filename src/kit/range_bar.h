#pragma once

#include "kit/range_bar_look.h"
#include "kit/range_bar_model.h"
#include "kit/scoped_flag.h"

#include <QWidget>
#include <functional>

class QTimer;

// The kit's scroll bar: an arrow button at each end, a track and a draggable handle, keeping a
// floating-point position inside an integer range. TArrowBar paints, finds zones and runs the
// repeat timer; TCustomRangeBar adds range, window, position, dragging and paging; TRangeBar is
// the class to create.
namespace kit {

class TArrowBar : public QWidget
{
    Q_OBJECT

public:
    explicit TArrowBar(QWidget *parent = nullptr);

    TRBBackgnd Backgnd() const { return FBackgnd; }
    void SetBackgnd(TRBBackgnd value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    int ButtonSize() const { return FButtonSize; }
    void SetButtonSize(int value);
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind value);
    bool ShowArrows() const { return FShowArrows; }
    void SetShowArrows(bool value);
    bool ShowHandleGrip() const { return FShowHandleGrip; }
    void SetShowHandleGrip(bool value);
    TRBStyle Style() const { return FStyle; }
    void SetStyle(TRBStyle value);

    const TRangeBarColors &Colors() const { return FColors; }
    TColor Color() const { return FColors.Color; }
    void SetColor(TColor value);
    TColor HandleColor() const { return FColors.HandleColor; }
    void SetHandleColor(TColor value);
    TColor ButtonColor() const { return FColors.ButtonColor; }
    void SetButtonColor(TColor value);
    TColor HighLightColor() const { return FColors.HighLightColor; }
    void SetHighLightColor(TColor value);
    TColor ShadowColor() const { return FColors.ShadowColor; }
    void SetShadowColor(TColor value);
    TColor BorderColor() const { return FColors.BorderColor; }
    void SetBorderColor(TColor value);

    // Raised on every position change; OnUserChange follows when the user made the change.
    std::function<void(TArrowBar *)> OnChange;
    std::function<void(TArrowBar *)> OnUserChange;

    bool UserChanging() const { return FUserChanging; }
    TRBZone PressedZone() const { return FPressedZone; }
    TRBZone HoverZone() const { return FHoverZone; }
    QTimer *RepeatTimer() const { return FRepeatTimer; }
    // 0 idle, 1 first repeat pending, 2 repeating, 3 hover polling.
    int TimerPhase() const { return FTimerPhase; }
    // Client point of the last left press.
    QPoint PressPoint() const { return FPressPoint; }

    int FrameWidth() const { return FBorderStyle == bsSingle ? 1 : 0; }
    TArrowBarLayout Layout() const;
    int ArrowButtonSize() const { return Layout().ArrowButtonSize(); }
    QRect TrackBounds() const { return Layout().TrackBounds(); }
    // Zones in client coordinates (the widget less its frame).
    TRBZone ZoneAt(int x, int y) const;
    QRect ZoneBounds(TRBZone zone) const;

    virtual bool IsActive() const;
    virtual QRect HandleBounds() const;
    // One step of the repeat timer. Public so that a test can step the timer without waiting.
    virtual void TimerTick();

protected:
    virtual void NotifyChange();
    virtual void PaintArrowButton(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled,
                                  bool hot);
    virtual void PaintHandle(QPainter &painter, const QRect &r, bool horizontal, bool pressed, bool hot);
    virtual void PaintTrack(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled, bool hot);
    virtual void PaintFrame(QPainter &painter);
    virtual void HoverEnded();

    // The client area, in client coordinates.
    void Paint(QPainter &painter);
    void StartRepeat();
    void StopRepeat();
    void StartHoverPoll();
    void EndHover();
    // A widget point in client coordinates, and the cursor's.
    QPoint ClientPoint(const QPointF &widgetPoint) const;
    QPoint CursorClientPoint() const;
    void SetPressedZone(TRBZone zone);
    void SetPressPoint(QPoint point) { FPressPoint = point; }

    // Runs a change with UserChanging set, clearing it again even when the change throws.
    template <typename F> void AsUser(F &&change)
    {
        const TScopedFlag user(FUserChanging, true);
        change();
    }

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    template <typename T> void Store(T &field, T value);

    TRBBackgnd FBackgnd = bgPattern;
    TBorderStyle FBorderStyle = bsSingle;
    int FButtonSize = 0;
    TScrollBarKind FKind = sbHorizontal;
    bool FShowArrows = true;
    bool FShowHandleGrip = true;
    TRBStyle FStyle = rbsDefault;
    TRangeBarColors FColors;
    bool FUserChanging = false;
    TRBZone FPressedZone = rzNone;
    TRBZone FHoverZone = rzNone;
    QTimer *FRepeatTimer;
    int FTimerPhase = 0;
    QPoint FPressPoint;
};

class TCustomRangeBar : public TArrowBar
{
    Q_OBJECT

public:
    explicit TCustomRangeBar(QWidget *parent = nullptr);

    const TRangeBarModel &Model() const { return FModel; }
    int Increment() const { return FModel.Increment(); }
    void SetIncrement(int value) { FModel.SetIncrement(value); }
    // A second name for Increment.
    int LargeChange() const { return Increment(); }
    void SetLargeChange(int value) { SetIncrement(value); }
    float Position() const { return FModel.Position(); }
    // Clamps; repaints and notifies when the position moved.
    void SetPosition(double value);
    int Range() const { return FModel.Range(); }
    void SetRange(int value) { SetRangeAndWindow(value, Window()); }
    int Window() const { return FModel.Window(); }
    void SetWindow(int value) { SetRangeAndWindow(Range(), value); }
    int VisibleSpan() const { return FModel.VisibleSpan(); }
    // Stores both (negative values as 0) and clamps the position without raising a change.
    void SetRangeAndWindow(int range, int window);
    float DragStartPosition() const { return FDragStartPosition; }

    bool IsActive() const override;
    QRect HandleBounds() const override;
    void TimerTick() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Step();

    TRangeBarModel FModel;
    float FDragStartPosition = 0;
};

class TRangeBar : public TCustomRangeBar
{
    Q_OBJECT

public:
    using TCustomRangeBar::TCustomRangeBar;
};

} // namespace kit
