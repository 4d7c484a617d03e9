// The library's scroll bar paints again only when what it shows changes, and always shows its state once the
// posted paint events ran.
#include "richtext/view/controls/dv_scroll_bar.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

// Counts the paint events of the bar.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

QRect ThumbOf(const QScrollBar &bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

// The bar's pixels as the screen holds them, and painted afresh.
QImage Shown(QScrollBar &bar)
{
    return bar.screen()
        ->grabWindow(bar.winId(), 0, 0, bar.width(), bar.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
QImage Fresh(QScrollBar &bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ScrollBar, PaintsAgainOnlyWhenTheThumbOrAnEndChanges)
{
    TDVScrollBar bar(Qt::Vertical);
    bar.resize(16, 200);
    bar.setRange(0, 100000);
    bar.setPageStep(10);
    bar.setValue(50000);
    bar.show();
    TPaintCounter counter;
    bar.installEventFilter(&counter);
    // A new window is painted when it is shown and again when it is exposed; a change is compared with the
    // last paint from the event queue, and painted with the round after that: run rounds until two in a row
    // paint nothing.
    const auto runEvents = [&counter] {
        for (int round = 0, quiet = 0; round < 10 && quiet < 2; ++round) {
            const int before = counter.Paints;
            QApplication::processEvents();
            quiet = counter.Paints == before ? quiet + 1 : 0;
        }
    };
    runEvents();

    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool thumbMoves; // the thumb's place or size, or the end the bar is at, changes
    };
    const Case cases[] = {
        {"a range a step longer", [&] { bar.setMaximum(100001); }, false},
        {"a position a step further", [&] { bar.setValue(50001); }, false},
        {"a page a step longer", [&] { bar.setPageStep(11); }, false},
        {"a position a fifth of the range further", [&] { bar.setValue(70000); }, true},
        {"the position at the end", [&] { bar.setValue(bar.maximum()); }, true},
        {"a range a step longer with the position following it to the end",
         [&] {
             bar.setMaximum(bar.maximum() + 1);
             bar.setValue(bar.maximum());
         },
         false},
        {"the range a step longer at the end", [&] { bar.setMaximum(bar.maximum() + 1); }, true},
        {"a range ten times shorter", [&] { bar.setMaximum(10000); }, true},
        {"a page half the range", [&] { bar.setPageStep(5000); }, true},
        {"the position at the start", [&] { bar.setValue(0); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect thumb = ThumbOf(bar);
        const bool atEnd = bar.value() == bar.maximum();
        counter.Paints = 0;
        c.change();
        ASSERT_EQ(ThumbOf(bar) != thumb || atEnd != (bar.value() == bar.maximum()), c.thumbMoves)
            << "the case does not change what it says";
        runEvents();
        EXPECT_EQ(counter.Paints > 0, c.thumbMoves);
        EXPECT_EQ(Shown(bar), Fresh(bar));
    }
}

} // namespace
} // namespace dv
