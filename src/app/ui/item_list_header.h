#pragma once

#include <QHeaderView>

#include <functional>

namespace kit {
class TMMButton;
}

namespace bv {

// The item list's header: flat sections 19 pixels high, resizable and movable, with sort glyphs,
// painted from the kit palette unless the palette is in Windows style, and the small column
// button ColButton at its right end.
class TItemListHeader : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int HeaderHeight = 19;

    explicit TItemListHeader(QWidget *parent = nullptr);

    kit::TMMButton *ColButton() const { return FColButton; }

    // Run when ColButton is clicked.
    std::function<void()> OnColButtonClick;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceColButton();

    kit::TMMButton *FColButton;
};

} // namespace bv
