#pragma once

#include "base/color.h"
#include "kit/range_bar_model.h"

#include <QBrush>
#include <QRect>
#include <vector>

class QPainter;

// The two looks of the range bar, one routine per part. Directions are the kit's arrow
// directions (left, up, right, down); a part pointing left or up lies before the handle.
namespace kit {

using bv::TColor;

// The colour properties of a bar, with their defaults.
struct TRangeBarColors
{
    TColor Color = bv::clScrollBar;       // track
    TColor HandleColor = bv::clBtnShadow; // handle of the flat look
    TColor ButtonColor = bv::clBtnFace;   // button face
    TColor HighLightColor = bv::clBtnHighlight;
    TColor ShadowColor = bv::clBtnShadow;
    TColor BorderColor = bv::clWindowFrame; // outline of the flat look
};

// A brush of alternating pixels of the two colours; solid when they are equal.
QBrush KitCheckerBrush(TColor a, TColor b);
// A one-pixel bevel: first on the left column and the top row (up to the last column but
// one), second on the right column and the bottom row (from the second column).
void KitDrawBevel(QPainter &painter, const QRect &r, TColor first, TColor second);

// The ridges of the handle grip inside face: 2-pixel bars at centre - 5, - 2, + 1 and + 4
// along the bar; the outer two only when the handle (handleLength along the bar) is longer
// than 10.
std::vector<QRect> HandleGripRidges(const QRect &face, int handleLength, bool horizontal);

// The flat look.
void PaintFlatArrowButton(QPainter &painter, QRect r, int direction, bool pressed, bool enabled,
                          const TRangeBarColors &colors);
void PaintFlatTrack(QPainter &painter, QRect r, int direction, bool pressed, bool enabled, TRBBackgnd backgnd,
                    const TRangeBarColors &colors);
void PaintFlatHandle(QPainter &painter, QRect r, bool horizontal, bool pressed, bool grip,
                     const TRangeBarColors &colors);

// The default look: the classic raised buttons and handle in system colours.
void PaintClassicArrowButton(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled);
void PaintClassicTrack(QPainter &painter, const QRect &r, bool pressed, TColor color);
void PaintClassicHandle(QPainter &painter, const QRect &r);

} // namespace kit
