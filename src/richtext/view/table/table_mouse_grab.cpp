// A widget that keeps the mouse from a press it did not receive itself (a press passed on to it) until the
// release.
#include "richtext/view/table/table_mouse_support.h"

#include <QEvent>
#include <QWidget>

namespace dv {

namespace {

// Lets the widget it watches go of the mouse at the first release, then goes away; the widget owns it, so it
// goes with the widget too.
class TDVReleaseWatcher : public QObject
{
public:
    explicit TDVReleaseWatcher(QWidget &widget) : QObject(&widget) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            static_cast<QWidget *>(watched)->releaseMouse();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void GrabMouseUntilRelease(QWidget &widget)
{
    widget.installEventFilter(new TDVReleaseWatcher(widget));
    widget.grabMouse();
}

} // namespace dv
