#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QToolBar>

// The caption band of a floating toolbar: while the toolbar floats it keeps room for the band
// above its items and shows a close button at the band's right end that hides the toolbar. The
// theme paints the band with the toolbar's title and offers it as the toolbar's drag handle, so
// dragging the caption moves the floating toolbar, and docks it again over the main window's
// toolbar areas.
namespace kit {

class NoltFloatingCaption : public QObject
{
    Q_OBJECT

public:
    // Attaches to toolbar, which owns it; a toolbar has at most one.
    explicit NoltFloatingCaption(QToolBar *toolbar);
    ~NoltFloatingCaption() override;

    // The helper attached to widget, null when none is.
    static NoltFloatingCaption *Of(const QWidget *widget);
    // The caption band of a floating toolbar in its own coordinates; empty for anything else.
    static QRect BandRect(const QWidget *widget);

    QAbstractButton *CloseButton() const { return FClose; }
    // Gives the toolbar its plain margins back and removes the close button (before the helper goes).
    void Detach();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Margins and close button after the toolbar floated, docked, resized or changed style.
    void Update();

    QPointer<QToolBar> FToolbar;
    QPointer<QAbstractButton> FClose;
};

} // namespace kit
