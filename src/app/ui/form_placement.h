#pragma once

#include "app/core/form_placement_store.h"

class QWidget;

namespace bv {

// Puts a form where it stood: maximised when stored so, otherwise at each stored bound (a fixed
// size form keeps its size). Without a stored position the form is not moved at all.
void ApplyFormPlacement(QWidget *form, const TFormPlacement &placement);

// Where a form stands now: a maximised form only says so; otherwise its top and left (and, with
// withSize, its width and height) and that it is not maximised.
TFormPlacement CaptureFormPlacement(const QWidget *form, bool withSize);

} // namespace bv
