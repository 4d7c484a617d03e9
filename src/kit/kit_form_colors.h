#pragma once

#include "base/color.h"

#include <QPalette>

class QWidget;

// How a form takes the kit palette: the form colour is the palette's face, its text the
// palette's window text, and the stock widgets on it draw from the matching palette slots.
namespace kit {

using bv::TColor;

// A widget palette built from the kit palette on top of base.
QPalette KitQPalette(const QPalette &base);

// Re-colours one form and everything on it; nothing when form is null.
void KitApplyColorsToForm(QWidget *form);

// The form that KitChangeBaseColor re-colours (the application's main window); held weakly.
void KitSetMainForm(QWidget *form);
QWidget *KitMainForm();

// KitSetBaseColor, then KitApplyColorsToForm on the main form.
void KitChangeBaseColor(TColor base);

} // namespace kit
