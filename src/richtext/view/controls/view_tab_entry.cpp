#include "richtext/view/controls/view_tab_entry.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>

#include <utility>

namespace dv {

TDVViewTabEntry::TDVViewTabEntry(QWidget &view, QWidget &viewport, std::function<bool()> takesTabs)
    : QObject(&view), FView(view), FViewport(viewport), FTakesTabs(std::move(takesTabs))
{
    FViewport.installEventFilter(this);
    for (QObject *child : FViewport.children())
        child->installEventFilter(this);
    // Reported once the focus events of a change are sent, with the widget that had the focus before it.
    connect(qApp, &QApplication::focusChanged, this, &TDVViewTabEntry::FocusChanged);
}

bool TDVViewTabEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &FViewport) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        else if (event->type() == QEvent::ChildRemoved)
            static_cast<QChildEvent *>(event)->child()->removeEventFilter(this);
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            FArrived = qobject_cast<QWidget *>(watched);
            FArrivalReason = reason;
        }
    }
    return false;
}

void TDVViewTabEntry::FocusChanged(QWidget *old, QWidget *now)
{
    QWidget *const arrived = std::exchange(FArrived, nullptr);
    if (arrived == nullptr || now != arrived)
        return;
    // From the view or from inside it, the view's own navigation moved the focus.
    if (old != nullptr && (old == &FView || FView.isAncestorOf(old)))
        return;
    if (FTakesTabs())
        FView.setFocus(FArrivalReason);
}

} // namespace dv
