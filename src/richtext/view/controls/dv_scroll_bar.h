#pragma once

#include <QRect>
#include <QScrollBar>

#include <optional>

namespace dv {

// The scroll bar of the library's controls. It paints again only when what it shows changes: new ranges,
// pages or positions that leave the thumb where it was, at the same size, and the bar at neither end or at
// the same end, once the calls that set them are done, are not painted; the comparison runs from the event
// queue, before the paint events. An edit that adds a line to a long document changes the range by a line,
// which moves the thumb by less than a pixel; painting the whole bar for it costs more than the line.
class TDVScrollBar : public QScrollBar
{
public:
    explicit TDVScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What a range, page or position change can alter in the bar's picture.
    struct TLook
    {
        QRect Thumb;
        bool AtStart = false;
        bool AtEnd = false;
        bool operator==(const TLook &) const = default;
    };
    TLook CurrentLook() const;

    // The look of the last paint; none before the first.
    std::optional<TLook> FPainted;
    // A comparison of the look with the last paint waits in the event queue.
    bool FCheckPosted = false;
};

} // namespace dv
