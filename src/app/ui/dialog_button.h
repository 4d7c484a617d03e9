#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace bv {

// A push button of a dialog with its component name; only the button made default reacts to
// Enter, so the others do not take the default role when they get the focus.
QPushButton *NewDialogButton(const QString &caption, const char *name, QWidget *parent);

// A row of buttons: those on the left (may be none), room, then those on the right.
QHBoxLayout *DialogButtonRow(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right);

} // namespace bv
