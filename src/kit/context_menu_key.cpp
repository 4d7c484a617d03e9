#include "kit/context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kit {

namespace {

class TContextMenuKey : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier || !widget ||
            !widget->isEnabled())
            return false;
        // The request the Menu key makes: where the control's caret or current entry is, without
        // the modifier, so that the control cannot tell the two keys apart.
        const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), Qt::NoModifier);
        QApplication::sendEvent(widget, &request);
        return true;
    }
};

} // namespace

void KitInstallContextMenuKey()
{
    static TContextMenuKey *filter = nullptr;
    if (filter)
        return;
    filter = new TContextMenuKey;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace kit
