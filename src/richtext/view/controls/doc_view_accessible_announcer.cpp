#include "richtext/view/controls/doc_view_accessible_announcer.h"

#include "richtext/view/controls/accessible_text_change.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_accessible.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <optional>
#include <utility>

namespace dv {

namespace {

TDVAccessibleEventSink Sink = &QAccessible::updateAccessibility;

// What one view last told assistive technology, and whether a look at it is due after the current event. A child
// object of the view, made when there is first something to tell.
class TAccessibleAnnouncer : public QObject
{
public:
    explicit TAccessibleAnnouncer(TCustomDocView &view) : QObject(&view), FView(view) {}

    static TAccessibleAnnouncer &Of(TCustomDocView &view)
    {
        for (QObject *child : view.children())
            if (auto *announcer = dynamic_cast<TAccessibleAnnouncer *>(child))
                return *announcer;
        return *new TAccessibleAnnouncer(view);
    }

    void Remember() { FLast = ReadAccessibleState(FView); }

    void AnnounceLater()
    {
        if (FPending)
            return;
        FPending = true;
        QMetaObject::invokeMethod(
            this, [this] { Announce(); }, Qt::QueuedConnection);
    }

private:
    void Announce()
    {
        FPending = false;
        if (!AccessibilityActive() || FView.IsDestroying()) {
            FLast.reset();
            return;
        }
        const TDVAccessibleState now = ReadAccessibleState(FView);
        if (FLast && FLast->Text != now.Text)
            AnnounceText(*FLast, now);
        if (FLast ? SelectionDiffers(*FLast, now) : now.SelStart != now.SelEnd) {
            QAccessibleTextSelectionEvent selection(&FView, now.SelStart, now.SelEnd);
            selection.setCursorPosition(now.Caret);
            Sink(&selection);
        }
        if (!FLast || FLast->Caret != now.Caret) {
            QAccessibleTextCursorEvent cursor(&FView, now.Caret);
            Sink(&cursor);
        }
        FLast = now;
    }

    // A selection that comes, goes or changes its ends; a caret moving without one is no selection change.
    static bool SelectionDiffers(const TDVAccessibleState &before, const TDVAccessibleState &now)
    {
        const bool had = before.SelStart != before.SelEnd;
        const bool has = now.SelStart != now.SelEnd;
        return had != has || (has && (before.SelStart != now.SelStart || before.SelEnd != now.SelEnd));
    }

    void AnnounceText(const TDVAccessibleState &before, const TDVAccessibleState &now)
    {
        // Typing, Backspace, Delete and a replaced selection all change the text where the caret or the selection
        // began, before or after the change.
        const int hint = std::min(before.SelStart, now.SelStart);
        const TDVTextChange change = TextChangeBetween(before.Text, now.Text, hint);
        if (change.Removed.isEmpty()) {
            QAccessibleTextInsertEvent inserted(&FView, change.Position, change.Inserted);
            Sink(&inserted);
        } else if (change.Inserted.isEmpty()) {
            QAccessibleTextRemoveEvent removed(&FView, change.Position, change.Removed);
            Sink(&removed);
        } else {
            QAccessibleTextUpdateEvent updated(&FView, change.Position, change.Removed, change.Inserted);
            Sink(&updated);
        }
    }

    TCustomDocView &FView;
    std::optional<TDVAccessibleState> FLast;
    bool FPending = false;
};

// Follows Qt's accessibility being switched on and off: a platform (or a test) that switches it tells its
// observers, and QAccessible::isActive answers only for the platform. Switched on, every view remembers what it
// shows, so that its next change is told as a change.
class TActivationWatcher : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        const bool switchedOn = active && !AccessibilityActive();
        Active = active;
        if (!switchedOn)
            return;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *view = dynamic_cast<TCustomDocView *>(widget))
                RememberAccessibleState(*view);
    }
    bool Active = false;
};

TActivationWatcher *Watcher = nullptr;

} // namespace

bool AccessibilityActive()
{
    return QAccessible::isActive() || (Watcher != nullptr && Watcher->Active);
}

void WatchAccessibilityActivation()
{
    if (Watcher != nullptr)
        return;
    // Kept for the life of the process: Qt holds on to its observers until it goes.
    Watcher = new TActivationWatcher;
    QAccessible::installActivationObserver(Watcher);
}

void AnnounceAccessibleChange(QWidget &widget)
{
    if (!AccessibilityActive())
        return;
    for (QWidget *shown = &widget; shown != nullptr; shown = shown->parentWidget())
        if (auto *view = dynamic_cast<TCustomDocView *>(shown))
            TAccessibleAnnouncer::Of(*view).AnnounceLater();
}

TDVAccessibleEventSink SetAccessibleEventSink(TDVAccessibleEventSink sink)
{
    return std::exchange(Sink, sink);
}

void RememberAccessibleState(TCustomDocView &view)
{
    if (AccessibilityActive())
        TAccessibleAnnouncer::Of(view).Remember();
}

} // namespace dv
