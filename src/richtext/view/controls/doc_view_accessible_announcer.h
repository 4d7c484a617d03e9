#pragma once

class QAccessibleEvent;
class QWidget;

namespace dv {

class TCustomDocView;

// True while assistive technology listens: the platform's accessibility is on (a screen reader or an automation
// tool is attached), or Qt was told that it is.
bool AccessibilityActive();
// Starts following whether assistive technology listens (once, by the first view made).
void WatchAccessibilityActivation();

// The text, the caret or the selection that widget's view shows may have changed. Once the current event is
// handled, assistive technology hears what did change, in that view and in every view that shows it in turn (a
// table cell's editor lies in the view of its table, whose text holds the cell's): the text inserted, removed or
// replaced, where the caret went, the new selection, each at the positions the view's accessible text uses.
// Several changes during one event are told as one. Nothing is done, read or kept while nobody listens.
void AnnounceAccessibleChange(QWidget &widget);
// Remembers what view reads now: the next announcement tells what changed after this.
void RememberAccessibleState(TCustomDocView &view);

// Where the announcements go: QAccessible::updateAccessibility, which hands them to the platform only while it
// listens. Replaceable, so that tests see them on a platform without accessibility; answers the previous one.
using TDVAccessibleEventSink = void (*)(QAccessibleEvent *event);
TDVAccessibleEventSink SetAccessibleEventSink(TDVAccessibleEventSink sink);

} // namespace dv
