/*
 * Draws the theme colours as a square of cells and turns mouse positions into cell indexes.
 * CellRect is the one source of geometry: painting and hit testing both use it, so they cannot
 * drift apart. Mouse moves and leaving the widget go through SetHot, which requests a repaint,
 * while a left-button release over a cell hands its colour to OnColorPicked. The grid itself
 * changes no theme colour; paintEvent reads the one in force on each paint.
 */
#include "app/ui/theme_color_grid.h"

#include "app/core/theme_color_store.h"
#include "app/ui/theme_color.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QMouseEvent>
#include <QPainter>

namespace bv {

namespace {

constexpr int kCell = 16;   // cell size with its frame
constexpr int kSpacing = 3; // space between cells
constexpr int kMargin = 4;  // space around the grid

} // namespace

TThemeColorGrid::TThemeColorGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cpThemeColor"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // light a cell.
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize TThemeColorGrid::sizeHint() const
{
    // With 6 cells a side this is 2 * 4 + 6 * 16 + 5 * 3 = 119 pixels.
    const int side = 2 * kMargin + ThemeColorGridSize * kCell + (ThemeColorGridSize - 1) * kSpacing;
    return {side, side};
}

QRect TThemeColorGrid::CellRect(int index) const
{
    const int row = index / ThemeColorGridSize;
    const int column = index % ThemeColorGridSize;
    // Cells run row by row: index 8 is row 1, column 2, so its corner is at x = 4 + 2 * 19 = 42, y
    // = 4 + 19 = 23.
    return {kMargin + column * (kCell + kSpacing), kMargin + row * (kCell + kSpacing), kCell, kCell};
}

int TThemeColorGrid::CellAt(const QPoint &pos) const
{
    // Each cell is grown by one pixel for the hit test. Of the 3 pixels between neighbours, the
    // middle one still belongs to no cell, so a point never matches two.
    for (int i = 0; i < static_cast<int>(ThemeColorSet().size()); ++i)
        if (CellRect(i).adjusted(-1, -1, 1, 1).contains(pos))
            return i;
    return -1;
}

void TThemeColorGrid::paintEvent(QPaintEvent *)
{
    using platform::ToQColor;
    QPainter painter(this);
    const TThemeColorSet &colors = ThemeColorSet();
    const TColor current = ThemeColor();
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const QRect cell = CellRect(i);
        // The hot cell sits on a highlight square, the current one inside a frame.
        const QRect outer = cell.adjusted(-2, -2, 1, 1);
        // The hot cell is tested first, so the current colour's cell loses its frame while the
        // mouse is on it.
        if (i == FHot) {
            const QColor highlight = ToQColor(kit::KitColor(kit::kcHighlight));
            painter.setPen(highlight);
            painter.setBrush(highlight.lighter(170));
            painter.drawRect(outer);
        } else if (colors[i] == current) {
            painter.setPen(ToQColor(kit::KitColor(kit::kcWindowText)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(outer);
        }
        painter.setPen(ToQColor(kit::KitColor(kit::kcBtnShadow)));
        painter.setBrush(ToQColor(colors[i]));
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
        // height; the shrink keeps the cell at 16.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void TThemeColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    SetHot(CellAt(event->position().toPoint()));
}

void TThemeColorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int cell = CellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || cell < 0)
        return;
    if (OnColorPicked)
        OnColorPicked(ThemeColorSet()[cell]);
}

void TThemeColorGrid::leaveEvent(QEvent *)
{
    SetHot(-1);
}

void TThemeColorGrid::SetHot(int index)
{
    if (index == FHot)
        return;
    FHot = index;
    update();
}

} // namespace bv
