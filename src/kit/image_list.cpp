/*
 * Keeps pictures brought to one common size and draws them by index. Add normalises the format and
 * size once, so drawing only has to choose between the normal and the double picture by the
 * painter's density. Draw checks the index and passes on to the overridable DoDraw.
 */
#include "kit/image_list.h"

#include "platform/paint_surface.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace kit {

namespace {

// The picture in the list's format at ratio device pixels per pixel of a width x height picture.
QImage Fitted(const QImage &image, int width, int height, qreal ratio)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A 16 x 16 list at ratio 2.0 needs 32 x 32 pixels; the ratio set below makes them count as 16
    // x 16 again.
    const QSize pixels(qRound(width * ratio), qRound(height * ratio));
    if (picture.size() != pixels)
        picture = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

TImageList::TImageList(int width, int height) : FWidth(std::max(width, 1)), FHeight(std::max(height, 1)) {}

TImageList::~TImageList() = default;

int TImageList::Count() const
{
    return static_cast<int>(FImages.size());
}

int TImageList::Add(const QImage &image, const QImage &image2x)
{
    TPicture picture{Fitted(image, FWidth, FHeight, 1.0), QImage()};
    if (!image2x.isNull())
        picture.Double = Fitted(image2x, FWidth, FHeight, 2.0);
    FImages.append(picture);
    // Count is virtual, so an override also changes the index returned here and the bound that
    // Draw checks; ImageFor goes by FImages itself.
    return Count() - 1;
}

QImage TImageList::Image(int index) const
{
    return ImageFor(index, 1.0);
}

QImage TImageList::ImageFor(int index, qreal ratio) const
{
    if (index < 0 || index >= static_cast<int>(FImages.size()))
        return {};
    const TPicture &picture = FImages[index];
    // Any ratio above 1, even 1.25, takes the double picture, and the target rectangle in DoDraw
    // brings it to the list's size.
    return ratio > 1.0 && !picture.Double.isNull() ? picture.Double : picture.Normal;
}

void TImageList::Draw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    DoDraw(painter, x, y, index, enabled);
}

void TImageList::DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    const QImage picture = ImageFor(index, bv::platform::PaintSurfaceRatio(painter));
    if (picture.isNull())
        return;
    const QRect target(x, y, FWidth, FHeight);
    if (enabled) {
        painter.drawImage(target, picture);
        return;
    }
    QStyleOption option;
    option.palette = QApplication::palette();
    QPixmap greyed = QApplication::style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(picture), &option);
    painter.drawPixmap(target, greyed);
}

} // namespace kit
