#pragma once

#include "richtext/model/draw/graphic.h"

#include <QRect>
#include <QSize>

#include <memory>

class QColor;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace dv {

// Pictures of embedded controls for printing, where a control cannot paint itself on the printer.
// Push buttons, line edits, plain-text memos and panels (plain QFrame containers) are drawn by hand
// in the classic look; any other widget renders itself.

// A new bitmap of size pixels (the control's own size when size is empty) with the control drawn over the
// whole of it, scaled from its own size: a printer's image is drawn at the printer's resolution, so that its
// lettering and lines are as sharp as the printed text beside it. nullptr for no control.
std::unique_ptr<TBitmap> GetControlImage(QWidget *control, QSize size = QSize());

// Draws the control with its top-left corner at (x, y) of canvas.
void DrawControlImage(QWidget *control, QPainter &canvas, int x, int y);

void DrawButtonImage(QPushButton *button, QPainter &canvas, int x, int y);
void DrawEditImage(QLineEdit *edit, QPainter &canvas, int x, int y);
void DrawMemoImage(QPlainTextEdit *memo, QPainter &canvas, int x, int y);
void DrawPanelImage(QWidget *panel, QPainter &canvas, int x, int y);

// Fills rect with color and draws the frame of an edit box; rect ends where the text may start.
void DrawEditFrame(QPainter &canvas, QRect &rect, const QColor &color, bool ctl3D, bool hasBorder);

// Makes the control and every child ready to paint while never shown: polished, with their
// layouts applied.
void CreateChildHandles(QWidget *control);

} // namespace dv
