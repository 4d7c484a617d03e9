#pragma once

#include <QWidget>

// A custom-drawn control without native scroll bars: it owns kit range bars and answers the
// scroll-information calls of a scrolling control from them.
namespace kit {

class TRangeBar;
class TArrowBar;

// Which bar a scroll-information call is about.
enum TScrollBarWhich : int { SB_HORZ = 0, SB_VERT = 1 };
// The scroll code the control receives when the user moved a bar.
constexpr int SB_THUMBPOSITION = 4;

// Which bars a control has.
enum TScrollBarMode : int { sbmNone = 0, sbmHorizontal = 1, sbmVertical = 2, sbmBoth = 3 };

struct TScrollInfo
{
    int nMin = 0;
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
};

class TnoltControl : public QWidget
{
    Q_OBJECT

public:
    explicit TnoltControl(QWidget *parent = nullptr);

    TScrollBarMode ScrollBarMode() const { return FScrollBarMode; }
    // Creates the bars anew (range and position back to 0) when the mode changes.
    void SetScrollBars(TScrollBarMode mode);
    TRangeBar *HorzBar() const { return FHorzBar; }
    TRangeBar *VertBar() const { return FVertBar; }
    TRangeBar *ScrollBar(TScrollBarWhich which) const { return which == SB_HORZ ? FHorzBar : FVertBar; }

    // The size the bars are laid out for.
    int AreaWidth() const { return width(); }
    int AreaHeight() const { return height(); }
    // Where the bars are laid out.
    virtual QRect GetScrollArea() const;
    // The scroll area less the visible bars; the control paints and hit-tests inside it.
    QRect ClientRect() const;

    // The bar's position truncated; 0 without the bar.
    int GetScrollPos(TScrollBarWhich which) const;
    // nMin 0, nMax the range, nPage the increment, nPos the truncated position; false and info
    // untouched without the bar.
    bool GetScrollInfo(TScrollBarWhich which, TScrollInfo &info) const;
    // Range from nMax (clamping the position), increment 8, position from nPos; nMin and nPage
    // are ignored. With redraw the control repaints. Raises no scroll call back.
    void SetScrollInfo(TScrollBarWhich which, const TScrollInfo &info, bool redraw);

protected:
    virtual TRangeBar *CreateRangeBar();
    // The user moved a bar: code SB_THUMBPOSITION and the bar's truncated position. The
    // receiver reads the position back through GetScrollInfo.
    virtual void WMHScroll(int code, int position);
    virtual void WMVScroll(int code, int position);

    virtual void RecreateScrollBars();
    // Lays the bars along the bottom and right of the scroll area; re-styles bars left over
    // from an earlier base colour.
    virtual void LayoutScrollBars();

    void resizeEvent(QResizeEvent *event) override;
    // The wheel over the control turns its vertical bar, or the horizontal one for a sideways
    // turn or when only that bar is shown; without a shown bar the parent gets the wheel.
    void wheelEvent(QWheelEvent *event) override;

private:
    TRangeBar *NewBar(TScrollBarWhich which);
    TRangeBar *WheelBar(bool sideways) const;

    TRangeBar *FHorzBar = nullptr;
    TRangeBar *FVertBar = nullptr;
    TScrollBarMode FScrollBarMode = sbmNone;
};

} // namespace kit
