#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace dv {

// Keeps a view in its window's tab order before and after the widgets embedded in it, so that the keyboard
// reaches them only through the view. The window's own Tab and Shift+Tab walk its focus chain, where the
// embedded widgets (children of the viewport) follow the view: Shift+Tab from a widget after the view (or
// wrapping around from the first one) would land on the last embedded widget and pass by the links after
// it. When the focus comes by Tab or Shift+Tab from outside the view to a widget on the viewport, it goes on
// to the view with the same reason, and the view's own navigation picks its first or last link or embedded
// control.
class TDVViewTabEntry : public QObject
{
public:
    // takesTabs: whether the view takes part in the tab order now (its tab navigation is on).
    TDVViewTabEntry(QWidget &view, QWidget &viewport, std::function<bool()> takesTabs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusChanged(QWidget *old, QWidget *now);

    QWidget &FView;
    QWidget &FViewport;
    std::function<bool()> FTakesTabs;
    // The widget on the viewport that the focus reached by Tab or Shift+Tab, until the change is reported.
    QPointer<QWidget> FArrived;
    Qt::FocusReason FArrivalReason = Qt::TabFocusReason;
};

} // namespace dv
