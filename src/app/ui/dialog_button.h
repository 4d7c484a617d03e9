#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace bv {

// A push button of a dialog with its component name. While it has the focus it is the dialog's
// default button, and Enter presses it; the default returns to the dialog's own once the focus
// leaves the buttons.
QPushButton *NewDialogButton(const QString &caption, const char *name, QWidget *parent);

// A row of buttons: those on the left (may be none), room, then those on the right.
QHBoxLayout *DialogButtonRow(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right);

} // namespace bv
