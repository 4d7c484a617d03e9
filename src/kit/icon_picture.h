#pragma once

#include <QIcon>
#include <QLabel>

namespace kit {

// A picture label that draws an icon, centred, at a fixed logical size and at the pixel density
// of the surface it is painted on, so that a 200 % screen gets the icon's larger picture rather
// than the small one enlarged.
class TIconPicture : public QLabel
{
public:
    TIconPicture(const QIcon &icon, int size, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon FIcon;
    int FSize;
};

} // namespace kit
