#pragma once

#include <QDialog>

namespace kit {

// The small modal tool window that holds a control while it is used as a pop-up (the month
// calendar's date picker): no owner and no frame or title bar from the window system (the caption
// names the window for screen readers only), a one-pixel window-frame border of its own around the
// control, the window exactly as large as the control and its border, so that keeping it inside
// the screen keeps all of it there.
class TPopupForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 1;

    explicit TPopupForm(const QString &caption);

    // Puts content inside the border and sizes the window to it.
    void Hold(QWidget *content);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Moves the window, frame included, inside the screen it is shown on.
    void showEvent(QShowEvent *event) override;
};

} // namespace kit
