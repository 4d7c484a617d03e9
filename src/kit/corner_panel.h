#pragma once

#include <QWidget>

namespace kit {

// The square where a vertical and a horizontal kit scroll bar meet, filled with the
// palette's face colour as it stands when painted.
class TKitCornerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TKitCornerPanel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kit
