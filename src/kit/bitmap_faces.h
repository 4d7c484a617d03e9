#pragma once

#include "base/color.h"

#include <QImage>
#include <QPoint>
#include <QSize>

// Picture helpers of the bitmap button, free of widgets.
namespace kit {

using bv::TColor;

// Where a picture or caption sits in the button.
enum TMMButtonElementPosition : int { bgpCentre, bgpLeft, bgpRight, bgpTop, bgpBottom };

// The top-left corner of an element of the given size in a button of the given size; offset is
// the distance from the edge the element sits at (divisions truncate toward zero).
QPoint PlaceElement(TMMButtonElementPosition position, QSize element, QSize button, int offset);

// The greyed picture of a disabled button: pixels of the transparent colour stay as they are,
// every other pixel becomes the grey (77 R + 150 G + 29 B) div 256 of its channels clamped to
// 100 .. 200, so greys stay between 100 and 200.
QImage BuildDisabledBitmap(const QImage &up, TColor transparentColor);

// The picture with every pixel of the transparent colour left out (fully transparent).
QImage MaskTransparentColor(const QImage &image, TColor transparentColor);

} // namespace kit
