#pragma once

#include <QColor>
#include <QStringList>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// Pieces the program's small dialogs are built from.
namespace bv {

// The dialogs' font: "Verdana" 11 pixels high (DejaVu Sans where Verdana is missing).
void SetDialogFont(QWidget *dialog);

// A one-line edit of at most maxLength characters; masked shows "*" for each.
QLineEdit *NewTextEdit(QWidget *parent, const char *name, int maxLength, bool masked);

// A kit panel with a single border and no bevels: wrapped paragraphs on the given background.
QFrame *NewNotePanel(QWidget *parent, const char *name, const QStringList &paragraphs,
                     const QColor &background = QColor(0xFF, 0xFF, 0xFF));

// After a refused entry: the edit takes the focus with its whole text selected, so that what is
// typed next replaces the refused text instead of joining it.
void FocusForRetyping(QLineEdit *edit);

// A caption above its edit, added to layout; the caption's accelerator focuses the edit. Returns
// the caption.
QLabel *AddLabelledEdit(QBoxLayout *layout, const QString &caption, QWidget *edit);

} // namespace bv
