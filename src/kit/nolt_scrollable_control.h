#pragma once

#include "kit/nolt_control.h"

namespace kit {

class TKitCornerPanel;

// A TnoltControl whose bars sit inside its contents rectangle, each shown only while its
// content needs it, with the palette's face in the corner where both meet.
class TnoltScrollableControl : public TnoltControl
{
    Q_OBJECT

public:
    explicit TnoltScrollableControl(QWidget *parent = nullptr);

    TKitCornerPanel *CornerPanel() const { return FCornerPanel; }
    QRect GetScrollArea() const override;

    // Shows or hides a bar and lays the bars out again.
    void SetScrollBarVisible(TScrollBarWhich which, bool visible);

protected:
    // Fits a bar to content of `range` pixels scrolled to `offset`: shows it with that range
    // while the client area is smaller (or always with alwaysVisible), hides it and zeroes it
    // otherwise. Gives the offset as the bar clamped it.
    int UpdateScrollBar(TScrollBarWhich which, int range, int offset, bool alwaysVisible = false);

    void RecreateScrollBars() override;
    void LayoutScrollBars() override;

private:
    // Each bar is shortened by the other only while the other is shown.
    void LayoutBars();

    TKitCornerPanel *FCornerPanel;
};

} // namespace kit
