#pragma once

#include "kit/win_magnet.h"

#include <QDialog>

namespace kit {

// The base of every window and dialog of the program: the palette's face colour, snapping to
// the work-area edges while the window is dragged, and optionally keeping it inside the work
// area. SnapThreshold, SnapToDesk, KeepInsideDesktop and WorkArea are public fields. A form opens
// wholly on its screen, shrunk to the screen's work area when it is larger.
// Escape closes a modal form (as a dialog's Cancel does) and does nothing in a modeless one. Enter
// presses the push button that has the focus; with the focus on any other control it presses the
// default button.
class TWinMagnetForm : public QDialog, public WinMagnet
{
    Q_OBJECT

public:
    explicit TWinMagnetForm(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // The form opens wholly on its screen (FitOntoScreen), whatever size and place it was given.
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kit
