#pragma once

#include "kit/noltgray_paint.h"

#include <QWidget>

namespace kit {

// A dock: the strip of a window that holds toolbars, in the toolbar theme. Its background is its
// parent's; along the edges named by BoundLines (TNoltDockEdge bits) it draws the theme's bound
// lines, which separate it from what lies beside it and take one pixel each from its contents.
class TnoltDock : public QWidget
{
public:
    explicit TnoltDock(QWidget *parent = nullptr);

    int BoundLines() const { return FBoundLines; }
    void SetBoundLines(int edges);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FBoundLines = 0;
};

} // namespace kit
