#pragma once

#include <QRect>
#include <QString>

class QHelpEvent;
class QWidget;

namespace bv {

// Answers a tool-tip request over a text that a view may show cut off: shows the text whole at
// the event's place when `drawn`, where the text goes at its full width, reaches past the left or
// right edge of `shown`, the part of the view in which it can be seen; otherwise hides any tool
// tip, so that a text shown whole gets none.
void ShowCutOffTextTip(const QHelpEvent &event, QWidget *view, const QRect &drawn, const QRect &shown,
                       const QString &text);

} // namespace bv
