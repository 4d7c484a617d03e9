#include "app/ui/hint_switch.h"

#include <QApplication>
#include <QEvent>

namespace bv {

namespace {

// Swallows the tool-tip requests of every widget while it is installed on the application.
class THintBlocker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

THintBlocker *Blocker()
{
    static THintBlocker *blocker = new THintBlocker(qApp);
    return blocker;
}

bool gShowHints = true;

} // namespace

void SetShowHints(bool show)
{
    if (show == gShowHints)
        return;
    gShowHints = show;
    if (show)
        qApp->removeEventFilter(Blocker());
    else
        qApp->installEventFilter(Blocker());
}

bool ShowHints()
{
    return gShowHints;
}

} // namespace bv
