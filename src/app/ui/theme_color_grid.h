#pragma once

#include "base/color.h"

#include <QWidget>

#include <functional>

namespace bv {

// The colour set of the theme drop-down: 6 x 6 cells, each showing one colour of
// ThemeColorSet(). The cell under the mouse is framed; the cell of the colour in force is
// marked. A click on a cell picks its colour.
class TThemeColorGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TThemeColorGrid(QWidget *parent = nullptr);

    // Runs when a cell is clicked, with the cell's colour.
    std::function<void(TColor)> OnColorPicked;

    // The cell at a point, -1 for none; the rectangle of a cell.
    int CellAt(const QPoint &pos) const;
    QRect CellRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void SetHot(int index);

    int FHot = -1;
};

} // namespace bv
