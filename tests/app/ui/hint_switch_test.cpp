#include "app/ui/hint_switch.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Counts the tool-tip requests that reach it.
class HintTarget : public QWidget
{
public:
    int Requests = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++Requests;
        return QWidget::event(event);
    }
};

int RequestHint(HintTarget &target)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&target, &help);
    return target.Requests;
}

TEST(HintSwitch, HintsOffKeepTipsFromEveryWidgetUntilTurnedOnAgain)
{
    HintTarget target;
    target.setToolTip(QStringLiteral("tip"));
    EXPECT_TRUE(ShowHints());
    EXPECT_EQ(RequestHint(target), 1);

    SetShowHints(false);
    SetShowHints(false); // twice is still once
    EXPECT_FALSE(ShowHints());
    EXPECT_EQ(RequestHint(target), 1);

    SetShowHints(true);
    EXPECT_EQ(RequestHint(target), 2);
}

} // namespace
