#pragma once

class QLabel;
class QWidget;

namespace bv {

// Ties a caption to the control it names: the caption's accelerator focuses the control, and
// assistive technology names the control by the caption's text, wherever the two sit in the window
// (a control in a row with its button, or in a group box, is not found from its label otherwise).
void NameByLabel(QLabel *label, QWidget *control);

} // namespace bv
